#include "window/font_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Qt's font metrics overflow a little above 17,000 pixels, so the size stops short of that.
constexpr int kLargestPixelSize = 16384;

// Qt's font dialog used as a plain widget inside ours, which owns OK and Cancel: Enter and
// Escape go on to the dialog around it, and where Qt's dialog would close itself (Enter in
// its face or style list) it closes that dialog instead.
class EmbeddedFontDialog : public QFontDialog
{
public:
    explicit EmbeddedFontDialog(QDialog* outer) : QFontDialog(outer), m_outer(outer) {}

    void done(int result) override { m_outer->done(result); }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    QDialog* m_outer;
};

// fontconfig marks a symbol font "Symbol" and, as its glyphs sit on the ASCII codes, "Latin"
// too; a font that also serves any other script is a text font.
bool isSymbolFont(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Symbol) &&
           std::all_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem system) {
               return system == QFontDatabase::Symbol || system == QFontDatabase::Latin;
           });
}

// The face as the dialog's list spells it; one that is not installed becomes the face Qt
// draws in its place.
QString listedFamily(const QFont& font)
{
    const QStringList families = QFontDatabase::families();
    const auto listed = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return family.compare(font.family(), Qt::CaseInsensitive) == 0;
    });
    return listed != families.end() ? *listed : QFontInfo(font).family();
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent)
{
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_fonts = new EmbeddedFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setSizeGripEnabled(false);
    m_fonts->layout()->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(m_fonts->windowTitle());

    // QFontDialog has no accessors for its parts. These are its direct children in the order
    // it creates them: the face, style and size edits and lists, then the effects and sample
    // boxes and the writing-system combo.
    const auto direct = Qt::FindDirectChildrenOnly;
    const QList<QLineEdit*> edits = m_fonts->findChildren<QLineEdit*>(QString(), direct);
    const QList<QListView*> lists = m_fonts->findChildren<QListView*>(QString(), direct);
    const QList<QGroupBox*> boxes = m_fonts->findChildren<QGroupBox*>(QString(), direct);
    m_familyList = lists.value(0);
    m_styleList = lists.value(1);
    m_sizeEdit = edits.value(2);
    QGroupBox* effects = boxes.value(0);
    m_sample = boxes.size() > 1 ? boxes.at(1)->findChild<QLineEdit*>() : nullptr;
    m_writingSystems = m_fonts->findChild<QComboBox*>(QString(), direct);
    // Should another Qt build it differently, only what needs a missing part is left out.
    Q_ASSERT(m_familyList && m_styleList && m_sizeEdit && effects && m_sample && m_writingSystems);

    // A face or style can only be picked from its list, never typed.
    for (QLineEdit* edit : edits.mid(0, 2)) {
        edit->setReadOnly(true);
    }
    if (m_sizeEdit) {
        m_sizeEdit->setValidator(
            new QIntValidator(1, kLargestPixelSize * 72 / logicalDpiY(), m_sizeEdit));
        connect(m_sizeEdit, &QLineEdit::textChanged, this, &FontDialog::updateOkButton);
    }
    connect(m_fonts, &QFontDialog::currentFontChanged, this, &FontDialog::updateOkButton);
    // Qt's own handlers of both lists are connected first, so these run after them.
    if (m_familyList && m_styleList) {
        connect(m_familyList->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &FontDialog::keepStyleAcrossFaces);
        connect(m_styleList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            // A style picked within the face; Qt's refill of the list for a new face is not one.
            if (m_fonts->currentFont().family() == m_styleChoice.family()) {
                m_styleChoice = m_fonts->currentFont();
            }
        });
    }
    if (m_writingSystems) {
        // The combo's rows are the writing systems in enum order; Qt refills the face list on
        // "activated" before this connection runs.
        if (auto* items = qobject_cast<QStandardItemModel*>(m_writingSystems->model())) {
            if (QStandardItem* symbol = items->item(QFontDatabase::Symbol)) {
                symbol->setEnabled(false);
            }
        }
        connect(m_writingSystems, &QComboBox::activated, this, &FontDialog::leaveOutSymbolFonts);
    }

    m_colorButton = new QPushButton;
    m_colorButton->setAccessibleName(tr("Color"));
    const int swatchHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_colorButton->setIconSize(QSize(swatchHeight * 2, swatchHeight));
    connect(m_colorButton, &QPushButton::clicked, this, &FontDialog::chooseColor);
    auto* colorLabel = new QLabel(tr("&Color:"));
    colorLabel->setBuddy(m_colorButton);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    if (effects && qobject_cast<QBoxLayout*>(effects->layout())) {
        qobject_cast<QBoxLayout*>(effects->layout())->addLayout(colorRow);
    } else {
        layout->addLayout(colorRow);
    }
    layout->addWidget(m_buttons);

    loadGivenFont();
    setTextColor(palette().color(QPalette::Text));
}

void FontDialog::setCurrentFont(const QFont& font)
{
    m_givenFont = font;
    loadGivenFont();
}

QFont FontDialog::currentFont() const
{
    const QFont chosen = m_fonts->currentFont();
    QFont font = m_givenFont;
    const bool faceChanged = chosen.family() != m_openedFamily;
    if (faceChanged) {
        font.setFamily(chosen.family());
    }
    // A style belongs to its face, so a new face brings the style shown with it.
    if (faceChanged || chosen.weight() != m_openedChoice.weight() ||
        chosen.style() != m_openedChoice.style() ||
        chosen.styleName() != m_openedChoice.styleName()) {
        font.setWeight(chosen.weight());
        font.setStyle(chosen.style());
        font.setStyleName(chosen.styleName());
    }
    // Points are whole numbers in the dialog, so only a size the user changed is converted back;
    // an untouched one keeps its exact pixels.
    if (chosen.pointSize() != m_openedChoice.pointSize()) {
        font.setPixelSize(qRound(chosen.pointSize() * logicalDpiY() / 72.0));
    }
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}

void FontDialog::setTextColor(const QColor& color)
{
    m_givenColor = color;
    m_color = color;
    m_colorChanged = false;
    showColor();
}

void FontDialog::done(int result)
{
    if (result == Accepted && !canConfirm()) {
        return;
    }
    QDialog::done(result);
    if (result != Accepted) {
        loadGivenFont();
        setTextColor(m_givenColor);
    }
}

void FontDialog::loadGivenFont()
{
    // The embedded dialog only follows its writing-system combo when it is activated.
    if (m_writingSystems && m_writingSystems->currentIndex() != QFontDatabase::Any) {
        m_writingSystems->setCurrentIndex(QFontDatabase::Any);
        emit m_writingSystems->activated(QFontDatabase::Any);
    }
    m_openedFamily = listedFamily(m_givenFont);
    QFont shown = m_givenFont;
    shown.setFamily(m_openedFamily);
    if (m_givenFont.pixelSize() > 0) {
        shown.setPointSizeF(m_givenFont.pixelSize() * 72.0 / logicalDpiY());
    }
    // Qt's dialog matches a style by its name and falls back to the first in the list (often
    // an oblique one), so it is handed the name of the style Qt draws the font in.
    shown.setStyleName(QFontInfo(shown).styleName());
    m_loading = true;
    m_fonts->setCurrentFont(shown);
    leaveOutSymbolFonts();
    m_loading = false;
    m_openedChoice = m_fonts->currentFont();
    m_styleChoice = m_openedChoice;
}

void FontDialog::keepStyleAcrossFaces()
{
    const QModelIndex face = m_familyList->currentIndex();
    if (m_loading || !face.isValid()) {
        return;
    }
    // Qt keeps the style by its name and otherwise falls back to the first in the list, often
    // an italic one; where that lost the weight or slant, take the style Qt would draw instead.
    const QFont shown = m_fonts->currentFont();
    if (shown.weight() != m_styleChoice.weight() || shown.italic() != m_styleChoice.italic()) {
        QFont wanted = m_styleChoice;
        wanted.setFamily(face.data().toString());
        wanted.setStyleName(QString());
        const QModelIndexList nearest = m_styleList->model()->match(
            m_styleList->model()->index(0, 0), Qt::DisplayRole, QFontInfo(wanted).styleName(), 1,
            Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!nearest.isEmpty()) {
            m_styleList->setCurrentIndex(nearest.first());
        }
    }
    m_styleChoice = m_fonts->currentFont();
}

void FontDialog::leaveOutSymbolFonts()
{
    auto* model = m_familyList ? qobject_cast<QStringListModel*>(m_familyList->model()) : nullptr;
    if (!model) {
        return;
    }
    const QStringList families = model->stringList();
    QList<bool> symbol;
    symbol.reserve(families.size());
    for (const QString& family : families) {
        symbol.append(isSymbolFont(family));
    }
    // Step off a symbol font first, so that the selection lands on a text font on purpose
    // rather than on whichever row is next to go.
    const int current = m_familyList->currentIndex().row();
    if (current >= 0 && symbol.at(current)) {
        const qsizetype textFont = symbol.indexOf(false);
        if (textFont >= 0) {
            m_familyList->setCurrentIndex(model->index(int(textFont)));
        }
    }
    for (qsizetype row = families.size() - 1; row >= 0; --row) {
        if (symbol.at(row)) {
            model->removeRow(int(row));
        }
    }
    updateOkButton();
}

void FontDialog::chooseColor()
{
    const QColor picked = QColorDialog::getColor(m_color, this);
    if (!picked.isValid()) {
        return;
    }
    m_color = picked;
    m_colorChanged = picked.rgba() != m_givenColor.rgba();
    showColor();
}

void FontDialog::showColor()
{
    QPixmap swatch(m_colorButton->iconSize());
    swatch.fill(m_color);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    m_colorButton->setIcon(swatch);
    m_colorButton->setToolTip(m_color.name());

    if (m_sample) {
        QPalette samplePalette = m_sample->palette();
        samplePalette.setColor(QPalette::Text, m_color);
        m_sample->setPalette(samplePalette);
    }
}

bool FontDialog::canConfirm() const
{
    return m_familyList && m_familyList->currentIndex().isValid() && m_styleList &&
           m_styleList->currentIndex().isValid() && m_sizeEdit && m_sizeEdit->hasAcceptableInput();
}

void FontDialog::updateOkButton()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(canConfirm());
}
