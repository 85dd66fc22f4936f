#include "window/tquen_number.h"

#include "belmira_config.h"
#include "generator/list_file.h"
#include "generator/next_number.h"
#include "generator/random_source.h"
#include "ui_tquen_number.h"
#include "widgets/accessibility.h"
#include "widgets/error_box.h"
#include "widgets/font_cell.h"
#include "widgets/font_dialog.h"
#include "widgets/save_list_dialog.h"
#include "widgets/style.h"
#include "window/frame_extents.h"
#include "window/window_definition.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr auto kTitle = "Belmira";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A path as the core's file calls take it: on Windows UTF-8 with the system's separators, as
// its wide calls take any name and its messages show backslashes; elsewhere the file system's
// own bytes, exactly as the dialog took them, which need not be UTF-8.
std::string SystemPath(const SaveListDialog& dialog)
{
#if defined(Q_OS_WIN)
    return Utf8(QDir::toNativeSeparators(dialog.fileName()));
#else
    return dialog.filePath().toStdString();
#endif
}

// A disabled mode panel takes no input, yet it and its controls keep their enabled look: their
// disabled colours are their enabled ones. Each widget gets its own palette, as Qt hands no
// palette down to children under an application style sheet.
void KeepEnabledLook(QWidget* panel)
{
    QList<QWidget*> widgets = panel->findChildren<QWidget*>();
    widgets.prepend(panel);
    for (QWidget* widget : widgets) {
        QPalette palette = widget->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
        }
        widget->setPalette(palette);
    }
}

} // namespace

TQuenNumber::TQuenNumber(belmira::RandomSource& random, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TQuenNumber>()), m_random(random)
{
    // A fixed border with minimise and close, and no maximise button; on Windows the thin frame
    // of a window that is not sized (no WS_THICKFRAME). Set before the controls are made: new
    // flags re-parent the window, which styles every control again.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window is made with its own font (tquen_number.ui: Tahoma, 11 pixels) as the
    // application's, so that none of its controls loads the desktop's face, which the window never
    // shows: a tenth of the start-up's work. Dialogs made later get the desktop's again.
    const QFont desktopFont = QApplication::font();
    QFont windowFont(WindowDefinition::FaceFor(QStringLiteral("Tahoma")));
    windowFont.setPixelSize(11);
    QApplication::setFont(windowFont);
    setFont(windowFont); // the window was made before, with the desktop's font
    ui->setupUi(this);
    m_definition = new WindowDefinition(this); // owned by the window, which it keeps laid out
    setFixedSize(size());
    ui->LinkLabel->setCaption(HomepageAddress());
    ui->LinkLabel->raise(); // it lies over the status bar
    KeepEnabledLook(ui->pRange);
    KeepEnabledLook(ui->pDigits);
    ShowNumberInItsColours();

    using belmira::Guarded;
    connect(ui->BGenerate, &QPushButton::clicked, this,
            Guarded(this, [this] { BGenerateClick(ui->BGenerate); }));
    connect(ui->BFile, &QPushButton::clicked, this,
            Guarded(this, [this] { BFileClick(ui->BFile); }));
    connect(ui->Button1, &QPushButton::clicked, this,
            Guarded(this, [this] { Button1Click(ui->Button1); }));
    for (QRadioButton* mode : {ui->rbRange, ui->rbDigits}) {
        mode->installEventFilter(this);
        // Only the checked radio button is a Tab stop; a click still focuses the other.
        mode->setFocusPolicy(mode->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(mode, &QRadioButton::toggled, this, Guarded(this, [this, mode](bool checked) {
                    mode->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
                    if (checked) {
                        rbDigitsClick(mode);
                    }
                }));
    }
    connect(ui->LinkLabel, &HyperlinkLabel::linkClicked, this,
            Guarded(this, [this](const QString& link, HyperlinkLabel::LinkType type) {
                LinkLabelLinkClick(ui->LinkLabel, link, type);
            }));
    QApplication::setFont(desktopFont);
    m_lookKept = true;
}

TQuenNumber::~TQuenNumber() = default;

QString TQuenNumber::HomepageAddress()
{
    return QStringLiteral(BELMIRA_HOMEPAGE);
}

void TQuenNumber::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
        CentreOnWorkArea();
        // The window handle exists from here on.
        connect(windowHandle(), &QWindow::screenChanged, this, &TQuenNumber::FollowWorkArea);
        FollowWorkArea(windowHandle()->screen());
    }
    QWidget::showEvent(event);
}

bool TQuenNumber::eventFilter(QObject* watched, QEvent* event)
{
    // In the mode group Up and Down move as Left and Right do, checking the button they reach:
    // the two buttons lie side by side, where Qt looks only left and right.
    if (event->type() == QEvent::KeyPress && (watched == ui->rbRange || watched == ui->rbDigits)) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Up || press->key() == Qt::Key_Down) {
            const bool back =
                (press->key() == Qt::Key_Up) != (layoutDirection() == Qt::RightToLeft);
            QKeyEvent across(QEvent::KeyPress, back ? Qt::Key_Left : Qt::Key_Right,
                             press->modifiers(), press->text(), press->isAutoRepeat(),
                             press->count());
            QCoreApplication::sendEvent(watched, &across);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TQuenNumber::event(QEvent* event)
{
    // A change of the desktop's theme, of the style or of the application's palette polishes the
    // controls anew, which undoes their fonts and palettes; the window is put back as it would
    // start now, once every control has had the change.
    const QEvent::Type type = event->type();
    if (m_lookKept && !m_restoring &&
        (type == QEvent::ThemeChange || type == QEvent::StyleChange ||
         type == QEvent::ApplicationPaletteChange)) {
        m_themeChanged |= type == QEvent::ThemeChange;
        m_paletteSet |= type == QEvent::ApplicationPaletteChange;
        if (!m_restorePending) {
            m_restorePending = true;
            QTimer::singleShot(0, this, &TQuenNumber::RestoreLook);
        }
    }
    return QWidget::event(event);
}

void TQuenNumber::RestoreLook()
{
    m_restoring = true;
    // A theme that sets its palette as the application's (qt6ct) has told the desktop's colours;
    // others change only what they report.
    if (m_themeChanged && !m_paletteSet) {
        belmira::RefreshDesktopPalette();
    }
    m_restorePending = m_themeChanged = m_paletteSet = false;
    belmira::TakeBackDesktopPalettes(this);
    m_definition->restoreFonts();
    KeepEnabledLook(ui->pRange);
    KeepEnabledLook(ui->pDigits);
    ShowNumberInItsColours();
    m_restoring = false;
}

// The number box takes only its border from the program's style: it draws in the desktop's
// window and text colours, or in the text colour chosen for it.
void TQuenNumber::ShowNumberInItsColours()
{
    const QPalette desktop = belmira::DesktopPalette();
    QPalette palette = ui->TNumber->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, desktop.color(group, QPalette::Base));
        palette.setColor(group, QPalette::Text,
                         m_numberColour.value_or(desktop.color(group, QPalette::Text)));
    }
    ui->TNumber->setPalette(palette);
}

void TQuenNumber::FormShow(QObject* /*Sender*/)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    belmira::SetApplicationTitle(QString::fromLatin1(kTitle));
    // The link hands over the address exactly as it is set, and shows its host.
    ui->LinkLabel->setCaption(
        HyperlinkLabel::anchorMarkup(HomepageAddress(), QUrl(HomepageAddress()).host()));
    ui->LinkLabel->move((width() - ui->LinkLabel->width()) / 2, ui->LinkLabel->y());
}

void TQuenNumber::CentreOnWorkArea()
{
    // Centred by its outer edges, frame and title bar included. The frame is not drawn yet at
    // the first show, so it is asked for; a window manager that does not answer is waited for
    // until it sets the frame, and the window placed again then; with no window manager there
    // is none.
    const std::optional<QMargins> frame = FrameExtentsBeforeMap(this);
    if (!frame) {
        WhenFrameExtentsSet(this, [this](const QMargins& set) { CentreByFrame(set); });
    }
    CentreByFrame(frame.value_or(QMargins()));
}

void TQuenNumber::CentreByFrame(const QMargins& frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    // A window larger than the work area starts at its top left: its title bar and left edge
    // stay where they can be reached.
    const QPoint client(
        area.left() + std::max(0, (area.width() - outer.width()) / 2) + frame.left(),
        area.top() + std::max(0, (area.height() - outer.height()) / 2) + frame.top());
    setGeometry(QRect(client, size()));
}

void TQuenNumber::FollowWorkArea(QScreen* screen)
{
    disconnect(m_workAreaWatch);
    if (screen) {
        m_workAreaWatch =
            connect(screen, &QScreen::availableGeometryChanged, this, &TQuenNumber::KeepOnWorkArea);
    }
}

belmira::NumberInputs TQuenNumber::ReadInputs() const
{
    belmira::NumberInputs inputs{};
    inputs.RangeMode = ui->rbRange->isChecked();
    if (inputs.RangeMode) {
        inputs.MaxText = Utf8(ui->TMax->text());
        inputs.MinText = Utf8(ui->Tmin->text());
    } else {
        inputs.DigitCount = ui->seDigits->value();
        inputs.DigitText = Utf8(ui->seDigits->text());
    }
    return inputs;
}

void TQuenNumber::BGenerateClick(QObject* /*Sender*/)
{
    m_random.Reseed();
    const belmira::NumberInputs inputs = ReadInputs();
    ui->TNumber->setText(QString::fromStdString(belmira::NextNumber(inputs, m_random)));
    // The focus stays on the button; a screen reader would not speak the box otherwise.
    AnnounceToScreenReader(ui->TNumber, ui->TNumber->text());
}

void TQuenNumber::BFileClick(QObject* /*Sender*/)
{
    SaveListDialog& dialog = SaveDialog();
    if (!dialog.execute()) {
        return;
    }

    const int count = ui->seEntries->value();
    std::vector<std::string> numbers;
    numbers.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int entry = 0; entry < count; ++entry) {
        numbers.push_back(belmira::NextNumber(ReadInputs(), m_random));
    }
    belmira::SaveNumberList(SystemPath(dialog), numbers);
}

void TQuenNumber::Button1Click(QObject* /*Sender*/)
{
    FontDialog& dialog = FontDialog1();
    dialog.setCurrentFont(ui->TNumber->font());
    dialog.setTextColor(ui->TNumber->palette().color(QPalette::Text));
    dialog.setTallestCell(TallestNumberCell());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int oldBoxHeight = ui->TNumber->height();
    m_definition->setFont(ui->TNumber, dialog.currentFont()); // the box's height follows at once
    if (dialog.textColorChanged()) {
        m_numberColour = dialog.textColor();
        ShowNumberInItsColours();
    }
    setFixedHeight(height() + ui->TNumber->height() - oldBoxHeight);
    KeepOnWorkArea();
}

int TQuenNumber::TallestNumberCell() const
{
    // The box may grow until the window, frame included, is as tall as the work area; a box
    // already taller (the window was laid out on a smaller screen) may keep its height.
    const QRect area = screen()->availableGeometry();
    const int box = ui->TNumber->height();
    const int room = area.height() - (frameGeometry().height() - box);
    return std::max(room, box) - (box - CellHeight(ui->TNumber->font()));
}

void TQuenNumber::KeepOnWorkArea()
{
    // A window past the right or bottom edge of the work area (it has grown, or the screen has
    // shrunk) moves left or up, never beyond the left or top edge; one beyond those moves back.
    const QRect area = screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const QPoint place(
        std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
        std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    if (place != outer.topLeft()) {
        move(place);
    }
}

void TQuenNumber::rbDigitsClick(QObject* /*Sender*/)
{
    ui->pRange->setEnabled(ui->rbRange->isChecked());
    ui->pDigits->setEnabled(ui->rbDigits->isChecked());
}

void TQuenNumber::LinkLabelLinkClick(QObject* /*Sender*/, const QString& Link,
                                     HyperlinkLabel::LinkType /*LinkType*/)
{
    // Whatever the desktop's opener makes of it is its own affair: nothing is reported.
    QDesktopServices::openUrl(QUrl(Link));
}

SaveListDialog& TQuenNumber::SaveDialog()
{
    if (!m_saveDialog) {
        m_saveDialog = new SaveListDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("SaveDialog"));
        m_saveDialog->setFileName(tr("Random Numbers"));
    }
    return *m_saveDialog;
}

FontDialog& TQuenNumber::FontDialog1()
{
    if (!m_fontDialog) {
        m_fontDialog = new FontDialog(this);
        m_fontDialog->setObjectName(QStringLiteral("FontDialog1"));
    }
    return *m_fontDialog;
}
