/*
 * Checks how exceptions become on-screen text, how a guarded handler reports its failure in a
 * message box, and how styles are found and applied by name. Each dialog is modal, so a test first
 * arms a ModalWatch that reads the open box and closes it, then makes the call under test. The
 * style tests run in declaration order, so the last one first clears the style sheet that the one
 * before it left applied.
 */
#include "app/error_box.h"
#include "app/style.h"
#include "modal_watch.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <stdexcept>

class AppTest : public QObject
{
    Q_OBJECT

private slots:
    void fullStopFollowsTheLastCharacter_data();
    void fullStopFollowsTheLastCharacter();
    void innermostNestedMessageIsShown();
    void guardedHandlerShowsItsFailureAndReturns();
    void styleIsFoundWhateverTheCase();
    void missingStyleShowsTheErrorDialog();
};

// Each row pairs an exception message with the expected text. A full stop is added after a letter
// (non-ASCII included), digit, slash, colon or question mark. None is added after a full stop,
// quote, parenthesis, comma, hyphen, space or exclamation mark, and an empty message stays empty.
void AppTest::fullStopFollowsTheLastCharacter_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Stream write error"
                            << "Stream write error.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("slash") << "a/b/"
                           << "a/b/.";
    QTest::newRow("colon") << "reason:"
                           << "reason:.";
    QTest::newRow("question mark") << "really?"
                                   << "really?.";
    QTest::newRow("full stop") << "done."
                               << "done.";
    // Only the last character decides: the doubled apostrophes come earlier, so the final 't'
    // still gets its full stop.
    QTest::newRow("closing apostrophes") << "''x'' is not"
                                         << "''x'' is not.";
    QTest::newRow("apostrophe") << "'1ea'"
                                << "'1ea'";
    QTest::newRow("quotation mark") << "said \"no\""
                                    << "said \"no\"";
    QTest::newRow("parenthesis") << "(none)"
                                 << "(none)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("space") << "a "
                           << "a ";
    QTest::newRow("exclamation mark") << "stop!"
                                      << "stop!";
    QTest::newRow("non-ASCII letter")
        << QString::fromUtf8("caf\u00e9") << QString::fromUtf8("caf\u00e9.");
    QTest::newRow("empty") << ""
                           << "";
}

void AppTest::fullStopFollowsTheLastCharacter()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The message passes through toStdString and std::runtime_error, so the non-ASCII row also
    // checks that its UTF-8 bytes come back as the same letter.
    QCOMPARE(belmira::ErrorBoxText(std::runtime_error(message.toStdString())), shown);
}

void AppTest::innermostNestedMessageIsShown()
{
    // Throws `outer` with `inner` nested in it and returns what ErrorBoxText makes of the outer
    // exception; the empty return after the try is reached only if nothing was thrown.
    const auto nested = [](const char* inner, const char* outer) -> QString {
        try {
            try {
                throw std::runtime_error(inner);
            } catch (...) {
                std::throw_with_nested(std::runtime_error(outer));
            }
        } catch (const std::exception& failure) {
            return belmira::ErrorBoxText(failure);
        }
        return {};
    };
    QCOMPARE(nested("disk full", "saving failed"), QStringLiteral("disk full."));
    // An empty innermost message is passed over in favour of the one wrapping it.
    QCOMPARE(nested("", "saving failed"), QStringLiteral("saving failed."));
}

void AppTest::guardedHandlerShowsItsFailureAndReturns()
{
    // The box title is expected to be the application display name, so a known one is set first.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Belmira"));
    int ranTo = 0;
    const auto handler = belmira::Guarded([&ranTo](int step) {
        ranTo = step;
        throw std::runtime_error("bad input");
    });
    QString text;
    QString title;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            title = box->windowTitle();
        }
        modal->close();
    });
    // The wrapper is expected to catch the exception, show the box and return normally; the
    // watcher reads and closes the box while it is shown, so text and title are ready to compare
    // afterwards.
    handler(3); // must not throw
    QVERIFY(watch.opened());
    // The wrapped callable received the argument given to the wrapper before it threw.
    QCOMPARE(ranTo, 3);
    QCOMPARE(text, QStringLiteral("bad input."));
    QCOMPARE(title, QStringLiteral("Belmira"));
}

void AppTest::styleIsFoundWhateverTheCase()
{
    // Lookup ignores case but returns the style under its own spelling; a mere prefix of a name
    // finds nothing.
    for (const QString& name :
         {QStringLiteral("Slate Classico"), QStringLiteral("SLATE classico")}) {
        const auto style = belmira::FindStyle(name);
        QVERIFY(style);
        QCOMPARE(style->name, QStringLiteral("Slate Classico"));
    }
    QVERIFY(!belmira::FindStyle(QStringLiteral("Slate")));

    // Applying by name marks the application style sheet with the canonical style name and
    // installs that style's palette on the application.
    QVERIFY(belmira::ApplyStyle(QStringLiteral("slate CLASSICO")));
    QVERIFY(qApp->styleSheet().contains(u"Style: Slate Classico"));
    const auto style = belmira::FindStyle(QStringLiteral("Slate Classico"));
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window),
             style->palette.color(QPalette::Active, QPalette::Window));
}

void AppTest::missingStyleShowsTheErrorDialog()
{
    // The previous test left a style applied; clearing it lets the final emptiness check show that
    // a failed ApplyStyle changes nothing.
    qApp->setStyleSheet(QString());
    QString text;
    QString title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
        }
        modal->close();
    });
    QVERIFY(!belmira::ApplyStyle(QStringLiteral("Slate Moderno")));
    QVERIFY(watch.opened());
    QCOMPARE(text, QStringLiteral("Style 'Slate Moderno' not found"));
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    // Exactly one button, labelled Close with its mnemonic marker.
    QCOMPARE(buttons, QStringList{QStringLiteral("&Close")});
    QVERIFY(qApp->styleSheet().isEmpty()); // the default look stays
}

QTEST_MAIN(AppTest)
#include "app_test.moc"
