#include "window/tquen_number.h"

#include "belmira_config.h"
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "dialogs/font_dialog.h"
#include "dialogs/save_list_dialog.h"
#include "generator/list_file.h"
#include "generator/next_number.h"
#include "generator/random_source.h"
#include "ui_tquen_number.h"
#include "widgets/accessible/announcement.h"
#include "widgets/font_cell.h"
#include "window/window_definition.h"
#include "window/window_placement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

namespace belmira {
namespace {

constexpr auto kTitle = "Belmira";

// The program keeps nothing between runs, but Qt's dialogs would keep the file dialog's folder
// history and the colour dialog's custom colours in the user's QtProject.conf: before the first
// of the window's dialogs is made, Qt's per-user settings go where nothing can be written or
// read. Not at start-up, which has no other use for Qt's settings.
void KeepNoQtSettings()
{
    static const bool kept = [] {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        }
        return true;
    }();
    static_cast<void>(kept);
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

TQuenNumber::TQuenNumber(RandomSource& random, QWidget* parent)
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
    QFont windowFont(WindowDefinition::faceFor(QStringLiteral("Tahoma")));
    windowFont.setPixelSize(11);
    QApplication::setFont(windowFont);
    setFont(windowFont); // the window was made before, with the desktop's font
    ui->setupUi(this);
    m_definition = new WindowDefinition(this); // owned by the window, which it keeps laid out
    m_placement = new WindowPlacement(this);
    setFixedSize(size());
    m_placement->askFrameEarly(); // its size and decorations are final from here
    ui->LinkLabel->setCaption(homepageAddress());
    ui->LinkLabel->raise(); // it lies over the status bar
    m_definition->keepEnabledLook(ui->pRange);
    m_definition->keepEnabledLook(ui->pDigits);
    // The number box takes only its border from the program's style.
    m_definition->showInDesktopColors(ui->TNumber);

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
    m_definition->keepLook();
}

TQuenNumber::~TQuenNumber() = default;

QString TQuenNumber::homepageAddress()
{
    return QStringLiteral(BELMIRA_HOMEPAGE);
}

void TQuenNumber::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
        m_placement->placeAtFirstShow();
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
                             static_cast<quint16>(press->count()));
            QCoreApplication::sendEvent(watched, &across);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TQuenNumber::FormShow(QObject* /*Sender*/)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    SetApplicationTitle(QString::fromLatin1(kTitle));
    // The link hands over the address exactly as it is set, and shows its host.
    ui->LinkLabel->setCaption(
        HyperlinkLabel::anchorMarkup(homepageAddress(), QUrl(homepageAddress()).host()));
    ui->LinkLabel->move((width() - ui->LinkLabel->width()) / 2, ui->LinkLabel->y());
}

NumberInputs TQuenNumber::readInputs() const
{
    NumberInputs inputs{};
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
    const NumberInputs inputs = readInputs();
    ui->TNumber->setText(QString::fromStdString(NextNumber(inputs, m_random)));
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
        numbers.push_back(NextNumber(readInputs(), m_random));
    }
    SaveNumberList(dialog.systemPath(), numbers);
}

void TQuenNumber::Button1Click(QObject* /*Sender*/)
{
    FontDialog& dialog = FontDialog1();
    dialog.setCurrentFont(ui->TNumber->font());
    dialog.setTextColor(ui->TNumber->palette().color(QPalette::Text));
    dialog.setTallestCell(tallestNumberCell());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int oldBoxHeight = ui->TNumber->height();
    m_definition->setFont(ui->TNumber, dialog.currentFont()); // the box's height follows at once
    if (dialog.textColorChanged()) {
        m_definition->showInDesktopColors(ui->TNumber, dialog.textColor());
    }
    setFixedHeight(height() + ui->TNumber->height() - oldBoxHeight);
    m_placement->keepOnWorkArea();
}

int TQuenNumber::tallestNumberCell() const
{
    // The box may grow until the window, frame included, is as tall as the work area; a box
    // already taller (the window was laid out on a smaller screen) may keep its height.
    const QRect area = screen()->availableGeometry();
    const int box = ui->TNumber->height();
    const int room = area.height() - (frameGeometry().height() - box);
    return std::max(room, box) - (box - CellHeight(ui->TNumber->font()));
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
        KeepNoQtSettings();
        m_saveDialog = new SaveListDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("SaveDialog"));
        m_saveDialog->setFileName(tr("Random Numbers"));
    }
    return *m_saveDialog;
}

FontDialog& TQuenNumber::FontDialog1()
{
    if (!m_fontDialog) {
        KeepNoQtSettings();
        m_fontDialog = new FontDialog(this);
        m_fontDialog->setObjectName(QStringLiteral("FontDialog1"));
    }
    return *m_fontDialog;
}

} // namespace belmira
