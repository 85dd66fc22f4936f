#include "dialogs/font_dialog.h"

#include "dialogs/color_swatch.h"
#include "dialogs/font_catalogue.h"
#include "dialogs/font_sample.h"
#include "widgets/accessible/announcement.h"
#include "widgets/font_cell.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace belmira {

using namespace font_catalogue;

namespace {

// Qt's font metrics overflow a little above 17,000 pixels, so sizes stop short of that.
constexpr int kLargestPixelSize = 16384;

// Takes ASCII digits and nothing else, whole: a text with any other character is refused.
class AsciiDigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const bool digits = std::all_of(input.cbegin(), input.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? Acceptable : Invalid;
    }
};

// The row whose text starts with what was typed, as a list follows its edit box.
int RowStartingWith(const QStringList& rows, const QString& typed)
{
    if (typed.isEmpty()) {
        return -1;
    }
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const QString& row) {
        return row.startsWith(typed, Qt::CaseInsensitive);
    });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

// The widest of `rows` as the list's delegate would draw it, plus the list's frame and
// vertical scroll bar: no row is cut and no horizontal scroll bar is needed.
int WidthForRows(const QListView* list, const QStringList& rows)
{
    QStringListModel measured(rows);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    int widest = 0;
    for (int row = 0; row < measured.rowCount(); ++row) {
        widest =
            std::max(widest, list->itemDelegate()->sizeHint(option, measured.index(row)).width());
    }
    return widest + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() +
           list->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, list);
}

// A list of the dialog. Qt 6.4 reports a new current row as the focus even in a list without
// the focus, as when a chosen face refills the styles and sizes: a screen reader then follows
// that list. A list without the focus moves its current row silently; Qt from 6.5 on does so
// itself.
class FontList : public QListView
{
protected:
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        if (hasFocus())
            QListView::selectionChanged(selected, deselected);
        else
            QAbstractItemView::selectionChanged(selected, deselected);
    }
#endif
    // Entering the list names its current row, which a screen reader then speaks after the
    // list: queued, as the list's own focus is reported after this.
    void focusInEvent(QFocusEvent* event) override
    {
        QListView::focusInEvent(event);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (QAccessible::isActive() && hasFocus() && currentIndex().isValid()) {
                    QAccessibleEvent focus(this, QAccessible::Focus);
                    focus.setChild(currentIndex().row());
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    }
};

// A label's text as a screen reader names what it labels: without the mnemonic marks.
QString WithoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x1f"));
    text.remove(u'&');
    text.replace(u'\x1f', u'&');
    return text;
}

QListView* MakeList(QStringListModel* model, const QString& name)
{
    QListView* list = new FontList;
    list->setAccessibleName(WithoutMnemonic(name));
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Font"));

    m_families = new QStringListModel(this);
    m_styles = new QStringListModel(this);
    m_sizes = new QStringListModel(this);
    m_familyEdit = new QLineEdit;
    m_styleEdit = new QLineEdit;
    m_sizeEdit = new QLineEdit;
    // ASCII digits alone, as OK reads them: a locale's validator would take the locale's own
    // digits too. No more digits than the largest size that may ever be chosen: typed leading
    // zeros, too, stop there.
    const int largest = kLargestPixelSize * 72 / logicalDpiY();
    m_sizeEdit->setValidator(new AsciiDigitsValidator(m_sizeEdit));
    m_sizeEdit->setMaxLength(int(QString::number(largest).size()));
    const QString familyLabel = tr("&Font");
    const QString styleLabel = tr("Font st&yle");
    const QString sizeLabel = tr("&Size");
    m_familyList = MakeList(m_families, familyLabel);
    m_styleList = MakeList(m_styles, styleLabel);
    m_sizeList = MakeList(m_sizes, sizeLabel);

    // The buddy first: Qt 6.8 reports a label's name as its text is set, with the mnemonic's
    // "&" unless it has a buddy, and screen readers keep the name so reported.
    const auto label = [](const QString& text, QWidget* buddy) {
        auto* accel = new QLabel;
        accel->setBuddy(buddy);
        accel->setText(text);
        return accel;
    };

    m_strikeOut = new QCheckBox(tr("Stri&keout"));
    m_underline = new QCheckBox(tr("&Underline"));
    m_colorButton = new QPushButton;
    m_colorButton->setAccessibleName(tr("Color"));
    const int swatch = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_colorButton->setIconSize(QSize(swatch * 2, swatch));
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(label(tr("&Color"), m_colorButton));
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    auto* effects = new QGroupBox(tr("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addLayout(colorRow);

    m_sample = new FontSample;
    auto* sample = new QGroupBox(tr("Sample"));
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(m_sample);

    m_writingSystem = new QComboBox;
    m_writingSystem->addItem(QFontDatabase::writingSystemName(QFontDatabase::Any),
                             int(QFontDatabase::Any));
    for (const QFontDatabase::WritingSystem system : QFontDatabase::writingSystems()) {
        // Symbol fonts are left out, so no face would be listed under it.
        if (system != QFontDatabase::Any && system != QFontDatabase::Symbol) {
            m_writingSystem->addItem(QFontDatabase::writingSystemName(system), int(system));
        }
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Before Qt 6.5 neither the box nor its list tells assistive technology which item is
    // chosen (there is no selection interface yet), so a screen reader speaks the box without its
    // value: the description carries it.
    const auto describeChoice = [this] {
        m_writingSystem->setAccessibleDescription(m_writingSystem->currentText());
    };
    describeChoice();
    connect(m_writingSystem, &QComboBox::currentIndexChanged, this, describeChoice);
    // A new choice from the keyboard is announced as well: Qt 6.4 reports the new description
    // without its text, and Orca takes a combo box's new name for noise.
    connect(m_writingSystem, &QComboBox::activated, this, [this] {
        if (m_writingSystem->hasFocus())
            AnnounceToScreenReader(m_writingSystem, m_writingSystem->currentText());
    });
#endif

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    grid->setColumnMinimumWidth(1, std::max(gap, 6));
    grid->setColumnMinimumWidth(3, std::max(gap, 6));
    grid->addWidget(label(familyLabel, m_familyEdit), 0, 0);
    grid->addWidget(label(styleLabel, m_styleEdit), 0, 2);
    grid->addWidget(label(sizeLabel, m_sizeEdit), 0, 4);
    grid->addWidget(m_familyEdit, 1, 0);
    grid->addWidget(m_styleEdit, 1, 2);
    grid->addWidget(m_sizeEdit, 1, 4);
    grid->addWidget(m_familyList, 2, 0);
    grid->addWidget(m_styleList, 2, 2);
    grid->addWidget(m_sizeList, 2, 4);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sample, 3, 2, 2, 3);
    grid->addWidget(label(tr("Wr&iting System"), m_writingSystem), 4, 0, Qt::AlignBottom);
    grid->addWidget(m_writingSystem, 5, 0);
    grid->addWidget(m_buttons, 6, 0, 1, 5);
    // Enter in any field confirms. Made default only now that the dialog holds the button, so
    // that the dialog takes it for its own default rather than the first button it finds.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 1);

    // Each edit box, then its list, as in Qt's own dialog; OK and Cancel come last.
    QWidget* previous = m_familyEdit;
    for (QWidget* next : std::initializer_list<QWidget*>{
             m_familyList, m_styleEdit, m_styleList, m_sizeEdit, m_sizeList, m_strikeOut,
             m_underline, m_colorButton, m_writingSystem}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* edit : {m_familyEdit, m_styleEdit, m_sizeEdit}) {
        edit->installEventFilter(this);
    }

    connect(m_familyList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontDialog::familyChosen);
    connect(m_styleList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontDialog::styleChosen);
    connect(m_sizeList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontDialog::sizeChosen);
    connect(m_familyEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { followTyping(m_familyEdit, m_familyList, text); });
    connect(m_styleEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { followTyping(m_styleEdit, m_styleList, text); });
    connect(m_sizeEdit, &QLineEdit::textEdited, this, &FontDialog::sizeTyped);
    connect(m_strikeOut, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_colorButton, &QPushButton::clicked, this, &FontDialog::chooseColor);
    connect(m_writingSystem, &QComboBox::activated, this, &FontDialog::writingSystemChosen);

    // Installed or removed fonts are listed at the next opening.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { m_familiesStale = true; });

    fitListsToText();
    m_givenFont = font();
    setTextColor(palette().color(QPalette::Text));
    loadGivenFont();
}

FontDialog::~FontDialog() = default;

void FontDialog::setCurrentFont(const QFont& font)
{
    m_givenFont = font;
    loadGivenFont();
}

QFont FontDialog::currentFont() const
{
    QFont font = m_givenFont;
    const QString family = chosenFamily();
    const QString style = chosenStyle();
    if (family.isEmpty() || style.isEmpty()) {
        return font;
    }
    const QString face = FaceOf(family);
    const bool faceChanged = family != m_openedFamily;
    if (faceChanged) {
        font.setFamily(face);
    }
    // A style belongs to its face, so a new face brings the style shown with it.
    if (faceChanged || style != m_openedStyle) {
        const QFont styled = QFontDatabase::font(face, style, 12);
        font.setWeight(styled.weight());
        font.setStyle(styled.style());
        font.setStyleName(style);
    }
    // Points are whole numbers here, so only a size the user changed is converted back; an
    // untouched one keeps its exact pixels.
    if (m_sizeEdit->text() != m_openedSize && chosenPoints() > 0) {
        font.setPixelSize(PixelsFor(face, style, chosenPoints(), logicalDpiY()));
    }
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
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
    if (result == Accepted) {
        if (chosenFamily().isEmpty()) {
            refuse(m_familyEdit, tr("There is no font with that name.\nChoose a font from the "
                                    "list of fonts."));
            return;
        }
        if (chosenStyle().isEmpty()) {
            refuse(m_styleEdit, tr("This font is not available in that style.\nChoose a style "
                                   "from the list of styles."));
            return;
        }
        // A bitmap face is drawn only in the sizes it has.
        const QString face = FaceOf(chosenFamily());
        const int points = chosenPoints();
        if (!QFontDatabase::isSmoothlyScalable(face, chosenStyle()) &&
            !PointSizes(face, chosenStyle()).contains(points)) {
            refuse(m_sizeEdit, tr("This font is not available in that size.\nChoose a size "
                                  "from the list of sizes."));
            return;
        }
        // The typed size itself is compared with the limit: a huge size's cell cannot be
        // measured.
        const int largest = largestPointsThatFit();
        if (points < 1 || points > largest) {
            refuse(m_sizeEdit, tr("Size must be between 1 and %1 points.").arg(largest));
            return;
        }
    }
    QDialog::done(result);
    if (result != Accepted) {
        loadGivenFont();
        setTextColor(m_givenColor);
    }
}

void FontDialog::showEvent(QShowEvent* event)
{
    // On a small or strongly scaled screen the lists give up rows, so that the whole dialog,
    // frame included, stays on the screen; elsewhere it opens at its natural size.
    if (const QScreen* shownOn = screen()) {
        const QRect area = shownOn->availableGeometry();
        QSize frame = frameGeometry().size() - size();
        if (frame.isEmpty()) {
            const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
            frame = QSize(title / 2, title * 2);
        }
        const QSize room = area.size() - frame;
        // Qt would keep a new window to two thirds of a small screen; the lists may use it all.
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
    QDialog::showEvent(event);
    if (focusWidget() == m_familyEdit) {
        m_familyEdit->selectAll();
    }
}

bool FontDialog::eventFilter(QObject* watched, QEvent* event)
{
    // As in Qt's own dialog, the arrow and page keys in an edit box move through its list.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown;
        QListView* list = watched == m_familyEdit  ? m_familyList
                          : watched == m_styleEdit ? m_styleList
                          : watched == m_sizeEdit  ? m_sizeList
                                                   : nullptr;
        if (moves && list) {
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
            QCoreApplication::sendEvent(list, &copy);
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                edit->selectAll();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontDialog::fillFamilies()
{
    const auto system =
        static_cast<QFontDatabase::WritingSystem>(m_writingSystem->currentData().toInt());
    m_families->setStringList(ListedFamilies(system));
}

void FontDialog::selectFamily(const QString& family)
{
    const int row = RowOf(m_families->stringList(), family);
    const QModelIndex index = m_families->index(row < 0 ? 0 : row);
    if (index.isValid() && index != m_familyList->currentIndex()) {
        m_familyList->setCurrentIndex(index); // runs familyChosen
    } else {
        familyChosen();
    }
    m_familyList->scrollTo(m_familyList->currentIndex());
}

void FontDialog::familyChosen()
{
    const QString family = m_familyList->currentIndex().data().toString();
    if (m_typingIn != m_familyEdit) {
        m_familyEdit->setText(family);
    }
    const QString face = FaceOf(family);
    const QStringList styles = family.isEmpty() ? QStringList() : SortedStyles(face);
    m_styles->setStringList(styles);
    const QString style = NearestStyle(face, styles, m_styleName, m_styleWeight, m_styleSlanted);
    m_refilling = true;
    const int row = ExactRow(styles, style);
    if (row >= 0) {
        m_styleList->setCurrentIndex(m_styles->index(row)); // runs styleChosen
    } else {
        styleChosen();
    }
    m_refilling = false;
}

void FontDialog::styleChosen()
{
    const QString face = FaceOf(m_familyList->currentIndex().data().toString());
    const QString style = m_styleList->currentIndex().data().toString();
    if (m_typingIn != m_styleEdit) {
        m_styleEdit->setText(style);
    }
    // Only a style the user picks is kept for the next face.
    if (!m_refilling && !style.isEmpty()) {
        m_styleName = style;
        m_styleWeight = QFontDatabase::weight(face, style);
        m_styleSlanted = Slanted(face, style);
    }
    QStringList sizes;
    if (!style.isEmpty()) {
        for (const int size : PointSizes(face, style)) {
            sizes << QString::number(size);
        }
    }
    m_sizes->setStringList(sizes);
    sizeTyped(m_sizeEdit->text());
}

void FontDialog::sizeChosen()
{
    const QString size = m_sizeList->currentIndex().data().toString();
    if (m_typingIn != m_sizeEdit && !size.isEmpty()) {
        m_sizeEdit->setText(size);
    }
    showSample();
}

void FontDialog::followTyping(QLineEdit* edit, QListView* list, const QString& text)
{
    m_typingIn = edit;
    auto* rows = static_cast<QStringListModel*>(list->model());
    const int row = RowStartingWith(rows->stringList(), text);
    if (row >= 0) {
        list->setCurrentIndex(rows->index(row));
        list->scrollTo(list->currentIndex());
    }
    m_typingIn = nullptr;
}

void FontDialog::sizeTyped(const QString& text)
{
    m_typingIn = m_sizeEdit;
    const int row = ExactRow(m_sizes->stringList(), text);
    if (row >= 0) {
        m_sizeList->setCurrentIndex(m_sizes->index(row));
        m_sizeList->scrollTo(m_sizeList->currentIndex());
    } else {
        m_sizeList->selectionModel()->clear();
    }
    m_typingIn = nullptr;
    showSample();
}

void FontDialog::writingSystemChosen()
{
    const QString family = m_familyList->currentIndex().data().toString();
    fillFamilies();
    if (m_families->rowCount() == 0) {
        familyChosen(); // nothing left to choose: the boxes empty
        return;
    }
    selectFamily(family);
}

void FontDialog::loadGivenFont()
{
    if (m_writingSystem->currentIndex() != 0 || m_families->rowCount() == 0 || m_familiesStale) {
        m_familiesStale = false;
        m_writingSystem->setCurrentIndex(0);
        fillFamilies();
    }
    const QStringList families = m_families->stringList();
    int row = RowOf(families, m_givenFont.family());
    // An installed face that is not the one shown (a symbol font the lists leave out, another
    // foundry's face of a listed family) does not stay, so OK hands back the shown one; a face
    // that is not installed stays, drawn as Qt draws it.
    const bool standsForGiven =
        (row >= 0 &&
         FaceOf(families.at(row)).compare(m_givenFont.family(), Qt::CaseInsensitive) == 0) ||
        !QFontDatabase::hasFamily(m_givenFont.family());
    if (row < 0) {
        row = RowOf(families, QFontInfo(m_givenFont).family());
    }
    const QString shownFamily = row >= 0 ? families.at(row) : families.value(0);
    m_openedFamily = standsForGiven ? shownFamily : QString();

    // The style Qt draws the font in, so that a font without a style name opens on its own.
    QFont shown = m_givenFont;
    shown.setFamily(FaceOf(shownFamily));
    m_styleName =
        m_givenFont.styleName().isEmpty() ? QFontInfo(shown).styleName() : m_givenFont.styleName();
    m_styleWeight = m_givenFont.weight();
    m_styleSlanted = m_givenFont.style() != QFont::StyleNormal;

    const double points = m_givenFont.pixelSize() > 0
                              ? m_givenFont.pixelSize() * 72.0 / logicalDpiY()
                              : m_givenFont.pointSizeF();
    m_openedSize = QString::number(std::max(1, qRound(points)));
    m_sizeEdit->setText(m_openedSize);
    m_strikeOut->setChecked(m_givenFont.strikeOut());
    m_underline->setChecked(m_givenFont.underline());
    selectFamily(shownFamily);
    m_openedStyle = chosenStyle();
    m_familyEdit->setFocus(Qt::OtherFocusReason);
    // Selected when the dialog shows, not while it is hidden: a screen reader would speak the
    // selection before the dialog opens, and the old family as Cancel closes it.
    if (isVisible()) {
        m_familyEdit->selectAll();
    }
}

void FontDialog::fitListsToText()
{
    const QStringList families = ListedFamilies(QFontDatabase::Any);
    QStringList sizes;
    for (const int size : QFontDatabase::standardSizes()) {
        sizes << QString::number(size);
    }
    sizes << QString(m_sizeEdit->maxLength(), u'0'); // the longest size the edit box takes
    m_familyList->setMinimumWidth(WidthForRows(m_familyList, families));
    m_styleList->setMinimumWidth(WidthForRows(m_styleList, AllStyles()));
    // The size column is as narrow as its numbers; the other two share what is left.
    m_sizeList->setFixedWidth(WidthForRows(m_sizeList, sizes));
    m_sizeEdit->setFixedWidth(m_sizeList->width());
    // Several rows at the least, more where the screen has room.
    const int rowHeight = m_familyList->fontMetrics().height() + 2;
    for (QListView* list : {m_familyList, m_styleList, m_sizeList}) {
        list->setMinimumHeight(rowHeight * 4 + 2 * list->frameWidth());
    }
}

QString FontDialog::chosenFamily() const
{
    const int row = ExactRow(m_families->stringList(), m_familyEdit->text());
    return row < 0 ? QString() : m_families->stringList().at(row);
}

QString FontDialog::chosenStyle() const
{
    const int row = ExactRow(m_styles->stringList(), m_styleEdit->text());
    return row < 0 || chosenFamily().isEmpty() ? QString() : m_styles->stringList().at(row);
}

int FontDialog::chosenPoints() const
{
    bool ok = false;
    const int points = m_sizeEdit->text().toInt(&ok);
    return ok ? points : 0;
}

void FontDialog::refuse(QLineEdit* edit, const QString& message)
{
    QMessageBox::warning(this, windowTitle(), message);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

int FontDialog::largestPointsThatFit() const
{
    const int dpi = logicalDpiY();
    const int largest = kLargestPixelSize * 72 / dpi;
    if (m_tallestCell <= 0) {
        return largest;
    }
    QFont font = currentFont();
    const auto cellAt = [&](int points) {
        font.setPixelSize(qRound(points * dpi / 72.0));
        return CellHeight(font);
    };
    // A cell grows nearly in proportion to the size: start from that estimate and step to the
    // exact limit.
    int points = std::clamp(100 * m_tallestCell / std::max(1, cellAt(100)), 1, largest);
    while (points < largest && cellAt(points + 1) <= m_tallestCell) {
        ++points;
    }
    while (points > 1 && cellAt(points) > m_tallestCell) {
        --points;
    }
    return points;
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
    m_colorButton->setIcon(ColorSwatch(m_color, palette().color(QPalette::Shadow)));
    m_colorButton->setToolTip(m_color.name());
    m_colorButton->setAccessibleDescription(colorName(m_color));
    showSample();
}

QString FontDialog::colorName(const QColor& color)
{
    // The nearest of a few colours everyone names, for those who do not see the swatch.
    static const struct
    {
        QRgb rgb;
        const char* name;
    } kNamed[] = {
        {0x000000, QT_TR_NOOP("black")},     {0x404040, QT_TR_NOOP("dark grey")},
        {0x808080, QT_TR_NOOP("grey")},      {0xc0c0c0, QT_TR_NOOP("light grey")},
        {0xffffff, QT_TR_NOOP("white")},     {0xff0000, QT_TR_NOOP("red")},
        {0x800000, QT_TR_NOOP("dark red")},  {0xffa500, QT_TR_NOOP("orange")},
        {0xa0522d, QT_TR_NOOP("brown")},     {0xffff00, QT_TR_NOOP("yellow")},
        {0x808000, QT_TR_NOOP("olive")},     {0x00ff00, QT_TR_NOOP("bright green")},
        {0x008000, QT_TR_NOOP("green")},     {0x00ffff, QT_TR_NOOP("cyan")},
        {0x008080, QT_TR_NOOP("teal")},      {0x0000ff, QT_TR_NOOP("blue")},
        {0x000080, QT_TR_NOOP("dark blue")}, {0x800080, QT_TR_NOOP("purple")},
        {0xff00ff, QT_TR_NOOP("magenta")},   {0xffc0cb, QT_TR_NOOP("pink")},
    };
    // Red, green and blue weighted as the eye weighs them ("redmean").
    const auto distance = [&](QRgb named) {
        const double meanRed = (color.red() + qRed(named)) / 2.0;
        const double dr = color.red() - qRed(named);
        const double dg = color.green() - qGreen(named);
        const double db = color.blue() - qBlue(named);
        return (2 + meanRed / 256) * dr * dr + 4 * dg * dg + (2 + (255 - meanRed) / 256) * db * db;
    };
    const auto* nearest =
        std::min_element(std::begin(kNamed), std::end(kNamed), [&](const auto& a, const auto& b) {
            return distance(a.rgb) < distance(b.rgb);
        });
    return tr(nearest->name);
}

void FontDialog::showSample()
{
    const QString face = FaceOf(m_familyList->currentIndex().data().toString());
    const QString style = m_styleList->currentIndex().data().toString();
    const bool listed = !face.isEmpty() && !style.isEmpty();
    QFont font = listed ? QFontDatabase::font(face, style, 12) : m_givenFont;
    if (chosenPoints() > 0) {
        font.setPixelSize(listed ? PixelsFor(face, style, chosenPoints(), logicalDpiY())
                                 : qRound(chosenPoints() * logicalDpiY() / 72.0));
    } else if (m_givenFont.pixelSize() > 0) {
        font.setPixelSize(m_givenFont.pixelSize());
    }
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    const auto system =
        static_cast<QFontDatabase::WritingSystem>(m_writingSystem->currentData().toInt());
    m_sample->showFont(font, m_color, SampleText(system));
}

} // namespace belmira
