#include "dialogs/font_dialog.h"
#include "font_dialog_parts.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/style.h"
#include "widgets/text_box.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

using belmira::FontDialog;
using belmira::TQuenNumber;
using belmira::TextBox;

namespace {

// A dark desktop scheme, far from the style's colours and from the offscreen theme's.
QPalette DarkScheme()
{
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    // Every colour given, as a qt6ct scheme gives them.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            dark.setColor(group, r, dark.color(group, r));
        }
    }
    return dark;
}

// Every widget polished anew, as qt6ct has them after it has applied a change; qt6ct 0.7 then
// gives each its scheme's palette too.
void SendThemeChangeToAll(const QPalette* scheme = nullptr)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent change(QEvent::ThemeChange);
        QApplication::sendEvent(widget, &change);
        if (scheme) {
            widget->setPalette(*scheme);
        }
    }
}

// The window as a person sees it, active, after queued work has run.
QImage Seen(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return {};
    }
    QTest::qWait(20);
    return window->grab().toImage();
}

qint64 DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return qint64(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
    }
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

} // namespace

class ThemeChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void liveChangeLooksAsAFreshStart_data();
    void liveChangeLooksAsAFreshStart();
    void chosenNumberFontOutlivesAThemeChange();

private:
    belmira::RandomSource m_source{[] {
        return std::uint64_t{1};
    }};
    QPalette m_desktopPalette;
    QFont m_desktopFont;
};

void ThemeChangeTest::initTestCase()
{
    // As the program does at start-up, before any window is made.
    belmira::InstallWidgetAccessibility();
    m_desktopPalette = QApplication::palette();
    m_desktopFont = QApplication::font();
    QVERIFY(belmira::ApplyStyle(QStringLiteral("Slate Classico")));
}

void ThemeChangeTest::cleanup()
{
    QApplication::setFont(m_desktopFont);
    QApplication::setPalette(m_desktopPalette); // taken as the desktop's again
    QVERIFY(belmira::ApplyStyle(QStringLiteral("Slate Classico")));
}

using Change = std::function<void()>;
Q_DECLARE_METATYPE(Change)

void ThemeChangeTest::liveChangeLooksAsAFreshStart_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("darkNumberBox");

    // What qt6ct does when its colour scheme is switched: it sets its font and its scheme as the
    // application's, and tells every widget that the theme has changed.
    QTest::newRow("colour scheme") << Change([] {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QApplication::setPalette(DarkScheme());
        SendThemeChangeToAll();
    }) << true;
    QTest::newRow("colour scheme, given to every widget") << Change([] {
        const QPalette scheme = DarkScheme();
        QApplication::setPalette(scheme);
        SendThemeChangeToAll(&scheme);
    }) << true;
    QTest::newRow("palette alone")
        << Change([] { QApplication::setPalette(DarkScheme()); }) << true;
    QTest::newRow("theme, nothing else") << Change([] { SendThemeChangeToAll(); }) << false;
    QTest::newRow("font") << Change([] {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold));
    }) << false;
    QTest::newRow("style object") << Change([] {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }) << false;
}

// The window that lived through a change looks, pixel for pixel, as one made after it, in the
// range mode and in the digits mode, whose range panel is disabled yet keeps its look.
void ThemeChangeTest::liveChangeLooksAsAFreshStart()
{
    QFETCH(Change, change);
    QFETCH(bool, darkNumberBox);
    const auto style = belmira::FindStyle(QStringLiteral("Slate Classico"));
    QVERIFY(style);

    auto live = std::make_unique<TQuenNumber>(m_source);
    live->show();
    QVERIFY(QTest::qWaitForWindowExposed(live.get()));
    change();
    QTest::qWait(20);

    auto fresh = std::make_unique<TQuenNumber>(m_source);
    fresh->move(live->pos() + QPoint(40, 40));
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));

    QCOMPARE(QApplication::palette(), style->palette); // the program's look stays its own
    const QColor box =
        live->findChild<TextBox*>(QStringLiteral("TNumber"))->palette().color(QPalette::Base);
    QCOMPARE(box == DarkScheme().color(QPalette::Base), darkNumberBox);

    for (const char* mode : {"rbRange", "rbDigits"}) {
        for (TQuenNumber* window : {live.get(), fresh.get()}) {
            QTest::mouseClick(window->findChild<QRadioButton*>(QString::fromLatin1(mode)),
                              Qt::LeftButton);
        }
        const QImage seenLive = Seen(live.get());
        const QImage seenFresh = Seen(fresh.get());
        QVERIFY(!seenLive.isNull() && !seenFresh.isNull());
        QVERIFY2(seenLive == seenFresh, qPrintable(QStringLiteral("%1: %2 pixels differ")
                                                       .arg(QString::fromLatin1(mode))
                                                       .arg(DifferingPixels(seenLive, seenFresh))));
    }
}

// The style sheet would set the number box back to the font it was first polished with.
void ThemeChangeTest::chosenNumberFontOutlivesAThemeChange()
{
    TQuenNumber window(m_source);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<TextBox*>(QStringLiteral("TNumber"));
    ModalWatch watch(
        [](QWidget* modal) {
            auto* dialog = static_cast<FontDialog*>(modal);
            font_dialog_parts::typeInto(dialog, QStringLiteral("Size"),
                                        QString::number(96 * 72 / dialog->logicalDpiY()));
            font_dialog_parts::buttonOf(dialog, QDialogButtonBox::Ok)->click();
        },
        5000, [](QWidget* modal) { return qobject_cast<FontDialog*>(modal) != nullptr; });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(watch.opened());
    const QFont chosen = box->font();
    QCOMPARE(chosen.pixelSize(), 96);
    const int boxHeight = box->height();
    const int windowHeight = window.height();

    SendThemeChangeToAll();
    QTest::qWait(20);
    QCOMPARE(box->font(), chosen);
    QCOMPARE(box->height(), boxHeight);
    QCOMPARE(window.height(), windowHeight);
}

QTEST_MAIN(ThemeChangeTest)
#include "theme_change_test.moc"
