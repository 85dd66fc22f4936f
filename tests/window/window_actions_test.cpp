#include "app/style.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "window/font_dialog.h"
#include "window/hyperlink_label.h"
#include "window/spin_edit.h"
#include "window/text_box.h"
#include "window/tquen_number.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// The window with its mode handler's runs counted.
class CountingWindow : public TQuenNumber
{
public:
    using TQuenNumber::TQuenNumber;
    void rbDigitsClick(QObject* Sender) override
    {
        ++modeRuns;
        TQuenNumber::rbDigitsClick(Sender);
    }
    int modeRuns = 0;
};

// Catches what the program hands the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

} // namespace

class WindowActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeSwitchesThePanelsBothWays();
    void disabledPanelTakesNoInputButLooksEnabled();
    void fontChangeMovesTheWindowBottomByTheBoxChange_data();
    void fontChangeMovesTheWindowBottomByTheBoxChange();
    void cancelledFontChangesNothing();
    void nextOpeningShowsTheLastFont();
    void chosenColourShowsInTheBox();
    void linkOpensTheAddressNotTheHostName();
    void linkWithAnIdHandsOverTheId();

private:
    template <typename T = QWidget> T* control(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks "Font Style" and lets `choose` act in the dialog; returns whether it opened.
    bool chooseFont(const std::function<void(FontDialog*)>& choose);
    static void confirm(FontDialog* dialog)
    {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    belmira::RandomSource m_source;
    std::unique_ptr<CountingWindow> m_window;
};

void WindowActionsTest::initTestCase()
{
    // The program's own look, so that colours and sizes are those a person sees.
    QVERIFY(belmira::ApplyStyle(QStringLiteral("Slate Classico")));
}

void WindowActionsTest::init()
{
    m_window = std::make_unique<CountingWindow>(m_source);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void WindowActionsTest::cleanup()
{
    m_window.reset();
}

bool WindowActionsTest::chooseFont(const std::function<void(FontDialog*)>& choose)
{
    ModalWatch watch([&](QWidget* modal) { choose(static_cast<FontDialog*>(modal)); }, 5000,
                     [](QWidget* modal) { return qobject_cast<FontDialog*>(modal) != nullptr; });
    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    return watch.opened();
}

void WindowActionsTest::modeSwitchesThePanelsBothWays()
{
    auto* range = control<QRadioButton>("rbRange");
    auto* digits = control<QRadioButton>("rbDigits");
    control<TextBox>("Tmin")->setText(QStringLiteral("-5"));
    control<SpinEdit>("seDigits")->setText(QStringLiteral("7"));

    QTest::mouseClick(digits, Qt::LeftButton);
    QCOMPARE(m_window->modeRuns, 1);
    QVERIFY(digits->isChecked() && !range->isChecked());
    QVERIFY(control("pDigits")->isEnabled() && !control("pRange")->isEnabled());

    QTest::mouseClick(digits, Qt::LeftButton); // already checked: runs nothing
    QCOMPARE(m_window->modeRuns, 1);
    QVERIFY(control("pDigits")->isEnabled() && !control("pRange")->isEnabled());

    QTest::keyClick(digits, Qt::Key_Left); // the keyboard moves the check within the group
    QCOMPARE(m_window->modeRuns, 2);
    QVERIFY(range->isChecked());
    QVERIFY(control("pRange")->isEnabled() && !control("pDigits")->isEnabled());

    QCOMPARE(control<TextBox>("Tmin")->text(), QStringLiteral("-5"));
    QCOMPARE(control<SpinEdit>("seDigits")->text(), QStringLiteral("7"));
    QVERIFY(control("Tmin")->isEnabled()); // the controls keep their own enabled state
}

void WindowActionsTest::disabledPanelTakesNoInputButLooksEnabled()
{
    QWidget* panel = control("pRange");
    const QImage enabled = panel->grab().toImage();
    QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    QVERIFY(!panel->isEnabled());
    QCOMPARE(panel->grab().toImage(), enabled);

    auto* min = control<TextBox>("Tmin");
    QTest::mouseClick(min, Qt::LeftButton);
    QTest::keyClicks(min, QStringLiteral("12"));
    QVERIFY(!min->hasFocus());
    QCOMPARE(min->text(), QStringLiteral("0"));
}

void WindowActionsTest::fontChangeMovesTheWindowBottomByTheBoxChange_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("larger") << 96;
    QTest::newRow("smaller") << 20;
    QTest::newRow("the same") << 0;
}

void WindowActionsTest::fontChangeMovesTheWindowBottomByTheBoxChange()
{
    QFETCH(int, pixelSize);
    const QStringList below{"Label1", "Label6", "seEntries", "BFile", "LinkLabel"};
    const QStringList above{"TNumber", "BGenerate", "Button1", "Label5", "rbRange", "pRange"};
    QHash<QString, QPoint> before;
    for (const QString& name : below + above) {
        before[name] = m_window->findChild<QWidget*>(name)->pos();
    }
    const int windowHeight = m_window->height();
    const int boxHeight = control("TNumber")->height();

    QVERIFY(chooseFont([pixelSize](FontDialog* dialog) {
        if (pixelSize > 0) {
            QFont font = dialog->findChild<QFontDialog*>()->currentFont();
            font.setPointSizeF(pixelSize * 72.0 / dialog->logicalDpiY());
            dialog->findChild<QFontDialog*>()->setCurrentFont(font);
        }
        confirm(dialog);
    }));

    const int change = control("TNumber")->height() - boxHeight;
    if (pixelSize == 0) {
        QCOMPARE(change, 0);
    } else {
        QCOMPARE(control("TNumber")->font().pixelSize(), pixelSize);
        QVERIFY(pixelSize > 64 ? change > 0 : change < 0);
    }
    QCOMPARE(m_window->height(), windowHeight + change);
    for (const QString& name : below) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name] + QPoint(0, change));
    }
    for (const QString& name : above) {
        QCOMPARE(m_window->findChild<QWidget*>(name)->pos(), before[name]);
    }
    QCOMPARE(control("StatusBar1")->geometry().bottom(), m_window->height() - 1);
}

void WindowActionsTest::cancelledFontChangesNothing()
{
    const QFont font = control("TNumber")->font();
    const int height = m_window->height();
    QVERIFY(chooseFont([](FontDialog* dialog) {
        QFont bigger = dialog->findChild<QFontDialog*>()->currentFont();
        bigger.setPointSize(90);
        bigger.setUnderline(true);
        dialog->findChild<QFontDialog*>()->setCurrentFont(bigger);
        dialog->reject();
    }));
    QCOMPARE(control("TNumber")->font(), font);
    QCOMPARE(m_window->height(), height);
}

void WindowActionsTest::nextOpeningShowsTheLastFont()
{
    QVERIFY(chooseFont([](FontDialog* dialog) {
        QFont font = dialog->findChild<QFontDialog*>()->currentFont();
        font.setPointSize(30);
        dialog->findChild<QFontDialog*>()->setCurrentFont(font);
        confirm(dialog);
    }));
    QCOMPARE(control("TNumber")->font().pixelSize(),
             qRound(30 * control("TNumber")->logicalDpiY() / 72.0));

    QFont shown;
    QVERIFY(chooseFont([&shown](FontDialog* dialog) {
        shown = dialog->findChild<QFontDialog*>()->currentFont();
        dialog->reject();
    }));
    QCOMPARE(shown.pointSize(), 30);
    QCOMPARE(QFontInfo(shown).family(), QFontInfo(control("TNumber")->font()).family());
}

void WindowActionsTest::chosenColourShowsInTheBox()
{
    const QColor systemText = control("TNumber")->palette().color(QPalette::Text);
    QVERIFY(chooseFont([](FontDialog* dialog) { confirm(dialog); }));
    QCOMPARE(control("TNumber")->palette().color(QPalette::Text), systemText);

    const QColor red(200, 30, 40);
    QVERIFY(chooseFont([&red](FontDialog* dialog) {
        ModalWatch colours(
            [&red](QWidget* modal) {
                auto* picker = static_cast<QColorDialog*>(modal);
                picker->setCurrentColor(red);
                picker->accept();
            },
            3000, [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->parent() != dialog->findChild<QDialogButtonBox*>()) {
                QTest::mouseClick(button, Qt::LeftButton); // the colour swatch
                break;
            }
        }
        confirm(dialog);
    }));
    QCOMPARE(control("TNumber")->palette().color(QPalette::Text), red);
}

void WindowActionsTest::linkOpensTheAddressNotTheHostName()
{
    OpenedUrls opened;
    const QUrl address(TQuenNumber::HomepageAddress());
    QDesktopServices::setUrlHandler(address.scheme(), &opened, "open");
    auto* link = control<HyperlinkLabel>("LinkLabel");
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    QDesktopServices::unsetUrlHandler(address.scheme());
    QCOMPARE(opened.urls, QList<QUrl>{address});
}

void WindowActionsTest::linkWithAnIdHandsOverTheId()
{
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("belmira-test"), &opened, "open");
    auto* link = control<HyperlinkLabel>("LinkLabel");
    link->setCaption(
        QStringLiteral("<a id=\"belmira-test:home\" href=\"https://x.example/\">home</a>"));
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    QDesktopServices::unsetUrlHandler(QStringLiteral("belmira-test"));
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("belmira-test:home"))});
}

QTEST_MAIN(WindowActionsTest)
#include "window_actions_test.moc"
