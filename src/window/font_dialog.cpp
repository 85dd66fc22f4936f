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
    explicit EmbeddedFontDialog(QDialog* outer) : QFontDialog(outer), outer_(outer) {}

    void done(int result) override { outer_->done(result); }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    QDialog* outer_;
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
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    fonts_ = new EmbeddedFontDialog(this);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setSizeGripEnabled(false);
    fonts_->layout()->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(fonts_->windowTitle());

    // QFontDialog has no accessors for its parts. These are its direct children in the order
    // it creates them: the face, style and size edits and lists, then the effects and sample
    // boxes and the writing-system combo.
    const auto direct = Qt::FindDirectChildrenOnly;
    const QList<QLineEdit*> edits = fonts_->findChildren<QLineEdit*>(QString(), direct);
    const QList<QListView*> lists = fonts_->findChildren<QListView*>(QString(), direct);
    const QList<QGroupBox*> boxes = fonts_->findChildren<QGroupBox*>(QString(), direct);
    familyList_ = lists.value(0);
    styleList_ = lists.value(1);
    sizeEdit_ = edits.value(2);
    QGroupBox* effects = boxes.value(0);
    sample_ = boxes.size() > 1 ? boxes.at(1)->findChild<QLineEdit*>() : nullptr;
    writingSystems_ = fonts_->findChild<QComboBox*>(QString(), direct);
    // Should another Qt build it differently, only what needs a missing part is left out.
    Q_ASSERT(familyList_ && styleList_ && sizeEdit_ && effects && sample_ && writingSystems_);

    // A face or style can only be picked from its list, never typed.
    for (QLineEdit* edit : edits.mid(0, 2)) {
        edit->setReadOnly(true);
    }
    if (sizeEdit_) {
        sizeEdit_->setValidator(
            new QIntValidator(1, kLargestPixelSize * 72 / logicalDpiY(), sizeEdit_));
        connect(sizeEdit_, &QLineEdit::textChanged, this, &FontDialog::updateOkButton);
    }
    connect(fonts_, &QFontDialog::currentFontChanged, this, &FontDialog::updateOkButton);
    // Qt's own handlers of both lists are connected first, so these run after them.
    if (familyList_ && styleList_) {
        connect(familyList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &FontDialog::keepStyleAcrossFaces);
        connect(styleList_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            // A style picked within the face; Qt's refill of the list for a new face is not one.
            if (fonts_->currentFont().family() == styleChoice_.family()) {
                styleChoice_ = fonts_->currentFont();
            }
        });
    }
    if (writingSystems_) {
        // The combo's rows are the writing systems in enum order; Qt refills the face list on
        // "activated" before this connection runs.
        if (auto* items = qobject_cast<QStandardItemModel*>(writingSystems_->model())) {
            if (QStandardItem* symbol = items->item(QFontDatabase::Symbol)) {
                symbol->setEnabled(false);
            }
        }
        connect(writingSystems_, &QComboBox::activated, this, &FontDialog::leaveOutSymbolFonts);
    }

    colorButton_ = new QPushButton;
    colorButton_->setAccessibleName(tr("Color"));
    const int swatchHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    colorButton_->setIconSize(QSize(swatchHeight * 2, swatchHeight));
    connect(colorButton_, &QPushButton::clicked, this, &FontDialog::chooseColor);
    auto* colorLabel = new QLabel(tr("&Color:"));
    colorLabel->setBuddy(colorButton_);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colorButton_);
    colorRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    if (effects && qobject_cast<QBoxLayout*>(effects->layout())) {
        qobject_cast<QBoxLayout*>(effects->layout())->addLayout(colorRow);
    } else {
        layout->addLayout(colorRow);
    }
    layout->addWidget(buttons_);

    loadGivenFont();
    setTextColor(palette().color(QPalette::Text));
}

void FontDialog::setCurrentFont(const QFont& font)
{
    givenFont_ = font;
    loadGivenFont();
}

QFont FontDialog::currentFont() const
{
    const QFont chosen = fonts_->currentFont();
    QFont font = givenFont_;
    const bool faceChanged = chosen.family() != openedFamily_;
    if (faceChanged) {
        font.setFamily(chosen.family());
    }
    // A style belongs to its face, so a new face brings the style shown with it.
    if (faceChanged || chosen.weight() != openedChoice_.weight() ||
        chosen.style() != openedChoice_.style() ||
        chosen.styleName() != openedChoice_.styleName()) {
        font.setWeight(chosen.weight());
        font.setStyle(chosen.style());
        font.setStyleName(chosen.styleName());
    }
    // Points are whole numbers in the dialog, so only a size the user changed is converted back;
    // an untouched one keeps its exact pixels.
    if (chosen.pointSize() != openedChoice_.pointSize()) {
        font.setPixelSize(qRound(chosen.pointSize() * logicalDpiY() / 72.0));
    }
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}

void FontDialog::setTextColor(const QColor& color)
{
    givenColor_ = color;
    color_ = color;
    colorChanged_ = false;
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
        setTextColor(givenColor_);
    }
}

void FontDialog::loadGivenFont()
{
    // The embedded dialog only follows its writing-system combo when it is activated.
    if (writingSystems_ && writingSystems_->currentIndex() != QFontDatabase::Any) {
        writingSystems_->setCurrentIndex(QFontDatabase::Any);
        emit writingSystems_->activated(QFontDatabase::Any);
    }
    openedFamily_ = listedFamily(givenFont_);
    QFont shown = givenFont_;
    shown.setFamily(openedFamily_);
    if (givenFont_.pixelSize() > 0) {
        shown.setPointSizeF(givenFont_.pixelSize() * 72.0 / logicalDpiY());
    }
    // Qt's dialog matches a style by its name and falls back to the first in the list (often
    // an oblique one), so it is handed the name of the style Qt draws the font in.
    shown.setStyleName(QFontInfo(shown).styleName());
    loading_ = true;
    fonts_->setCurrentFont(shown);
    leaveOutSymbolFonts();
    loading_ = false;
    openedChoice_ = fonts_->currentFont();
    styleChoice_ = openedChoice_;
}

void FontDialog::keepStyleAcrossFaces()
{
    const QModelIndex face = familyList_->currentIndex();
    if (loading_ || !face.isValid()) {
        return;
    }
    // Qt keeps the style by its name and otherwise falls back to the first in the list, often
    // an italic one; where that lost the weight or slant, take the style Qt would draw instead.
    const QFont shown = fonts_->currentFont();
    if (shown.weight() != styleChoice_.weight() || shown.italic() != styleChoice_.italic()) {
        QFont wanted = styleChoice_;
        wanted.setFamily(face.data().toString());
        wanted.setStyleName(QString());
        const QModelIndexList nearest = styleList_->model()->match(
            styleList_->model()->index(0, 0), Qt::DisplayRole, QFontInfo(wanted).styleName(), 1,
            Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!nearest.isEmpty()) {
            styleList_->setCurrentIndex(nearest.first());
        }
    }
    styleChoice_ = fonts_->currentFont();
}

void FontDialog::leaveOutSymbolFonts()
{
    auto* model = familyList_ ? qobject_cast<QStringListModel*>(familyList_->model()) : nullptr;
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
    const int current = familyList_->currentIndex().row();
    if (current >= 0 && symbol.at(current)) {
        const qsizetype textFont = symbol.indexOf(false);
        if (textFont >= 0) {
            familyList_->setCurrentIndex(model->index(int(textFont)));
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
    const QColor picked = QColorDialog::getColor(color_, this);
    if (!picked.isValid()) {
        return;
    }
    color_ = picked;
    colorChanged_ = picked.rgba() != givenColor_.rgba();
    showColor();
}

void FontDialog::showColor()
{
    QPixmap swatch(colorButton_->iconSize());
    swatch.fill(color_);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    colorButton_->setIcon(swatch);
    colorButton_->setToolTip(color_.name());

    if (sample_) {
        QPalette samplePalette = sample_->palette();
        samplePalette.setColor(QPalette::Text, color_);
        sample_->setPalette(samplePalette);
    }
}

bool FontDialog::canConfirm() const
{
    return familyList_ && familyList_->currentIndex().isValid() && styleList_ &&
           styleList_->currentIndex().isValid() && sizeEdit_ && sizeEdit_->hasAcceptableInput();
}

void FontDialog::updateOkButton()
{
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(canConfirm());
}
