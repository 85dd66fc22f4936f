/*
 * Tests the error box: the text it builds from an exception, the Guarded wrapper that turns a
 * thrown exception into a shown box and then returns, and what a box shows, copies, draws and
 * offers as details. The box is modal, so each test that opens one creates a ModalWatch first. The
 * watch's callback reads what the test needs into local variables and then closes the dialog,
 * which lets the call that opened it return. The assertions after that call check those variables.
 * Widget accessibility is installed once before any window exists, because the last test reads a
 * button through QAccessible.
 */
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "dialogs/message_view.h"
#include "generator/conversion_error.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

using belmira::MessageView;

// Each _data slot fills a QTest table, and QtTest runs the matching slot once for each of its
// rows.
class ErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void fullStopFollowsTheLastCharacter_data();
    void fullStopFollowsTheLastCharacter();
    void innermostNestedMessageIsShown();
    void guardedHandlerShowsItsFailureAndReturns();
    void copyGivesTheMessagesOwnText();
    void messageReadsLeftToRightWhateverItQuotes();
    void longMessageFitsTheScreen_data();
    void longMessageFitsTheScreen();
};

// Each row pairs a message with the text the box must show. A full stop follows a letter (ASCII or
// not), a digit, a slash, a colon or a question mark. It is withheld after a full stop,
// apostrophe, quotation mark, parenthesis, comma, hyphen, space or exclamation mark. An empty
// message stays empty.
void ErrorBoxTest::fullStopFollowsTheLastCharacter_data()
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
    // Only the last character decides: the doubled apostrophes inside do not matter, because the
    // message ends in a letter.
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

void ErrorBoxTest::fullStopFollowsTheLastCharacter()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The message passes through std::runtime_error as UTF-8 from toStdString, so the non-ASCII
    // row also checks that the box reads it back as the same letter.
    QCOMPARE(belmira::ErrorBoxText(std::runtime_error(message.toStdString())), shown);
}

void ErrorBoxTest::innermostNestedMessageIsShown()
{
    // Throws an outer exception with the inner one nested inside it, as std::throw_with_nested
    // does inside a catch block, and returns the box text built from the outer one.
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
        // Reached only if nothing is thrown; it lets every path return a QString.
        return {};
    };
    // The inner message is shown in place of the outer one.
    QCOMPARE(nested("disk full", "saving failed"), QStringLiteral("disk full."));
    // An empty inner message is passed over, so the outer message is shown; the full stop is added
    // either way.
    QCOMPARE(nested("", "saving failed"), QStringLiteral("saving failed."));
}

void ErrorBoxTest::guardedHandlerShowsItsFailureAndReturns()
{
    // The box takes its window title from this setting, which is compared below.
    belmira::SetApplicationTitle(QStringLiteral("Belmira"));
    int ranTo = 0;
    // The lambda stores its argument before throwing, so ranTo shows whether the wrapper passed
    // the call's argument through.
    const auto handler = belmira::Guarded(nullptr, [&ranTo](int step) {
        ranTo = step;
        throw std::runtime_error("bad input");
    });
    QString text;
    QString title;
    // The watch must exist before handler() runs: the box is modal, its callback is the only place
    // to read it while it is open, and closing it lets handler() return.
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<belmira::ErrorBox*>(modal)) {
            text = box->text();
            title = box->windowTitle();
        }
        modal->close();
    });
    handler(3); // must not throw
    // Checked first, so a box that never opened fails here and not as an empty text.
    QVERIFY(watch.opened());
    QCOMPARE(ranTo, 3);
    QCOMPARE(text, QStringLiteral("bad input."));
    QCOMPARE(title, QStringLiteral("Belmira"));
}

// The box shows a pasted text made visible and isolated; Ctrl+C copies the message's own text,
// with the text as it was typed.
void ErrorBoxTest::copyGivesTheMessagesOwnText()
{
    QString text;
    QString copied;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<belmira::ErrorBox*>(modal)) {
            text = box->text();
            // The Copy key sequence goes to the box itself, not to a child widget.
            QTest::keySequence(box, QKeySequence::Copy);
            copied = QGuiApplication::clipboard()->text();
        }
        modal->close();
    });
    // Cleared first, so text left on the clipboard from before cannot pass the comparison.
    QGuiApplication::clipboard()->clear();
    // Guarded(...)() wraps and calls in one step; the call returns only after the watch has closed
    // the box.
    belmira::Guarded(nullptr, [] {
        throw belmira::ConversionError(belmira::ConversionError::Kind::NotInteger, "12\n34");
    })();
    QVERIFY(watch.opened());
    QCOMPARE(text, QStringLiteral("''\u206812\u240A34\u2069'' is not a valid integer value."));
    QCOMPARE(copied, QStringLiteral("''12\n34'' is not a valid integer value."));
}

// A quoted text that begins with a right-to-left letter does not turn the box's paragraph around:
// the box draws the message as it draws it after a left-to-right mark.
void ErrorBoxTest::messageReadsLeftToRightWhateverItQuotes()
{
    const QString message = QStringLiteral(
        "''\u2068\u05D0\u05D1 12\u2068\u2069\u202E34 \u0627\u0644\u202C\u2069'' is not a "
        "valid integer value.");
    // Renders an unshown box into an image; adjustSize sizes each box from its own text before the
    // grab.
    const auto drawn = [](const QString& text) {
        belmira::ErrorBox box(text, nullptr);
        box.adjustSize();
        return box.grab().toImage();
    };
    // The two messages differ only by the leading mark, so any difference in size or pixels comes
    // from the direction the box gave the paragraph.
    QCOMPARE(drawn(message), drawn(QChar(0x200E) + message));
}

// shortened says whether the box must show less than the whole message and hold the whole of it in
// its details.
void ErrorBoxTest::longMessageFitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shortened");
    const auto invalid = [](const QString& text) {
        // Wraps the input in the sentence a conversion error gives, so every long row ends with
        // the same known words.
        return "''" + text + "'' is not a valid integer value.";
    };
    QTest::newRow("short") << invalid(QStringLiteral("12 ")) << false;
    QTest::newRow("long path") << QStringLiteral("Cannot create file \"/home/someone/Documents/"
                                                 "Lists/Random Numbers.txt\". Permission denied.")
                               << false;
    // "1234 " is five characters, so 20000 repeats make 100000, with spaces where lines may break.
    QTest::newRow("100 KB with spaces") << invalid(QStringLiteral("1234 ").repeated(20000)) << true;
    // No spaces, so the text can only be cut or broken mid-word.
    QTest::newRow("100 KB without spaces") << invalid(QString(100000, u'7')) << true;
    // 500 line feeds make the message too tall rather than too wide.
    QTest::newRow("many lines") << invalid(QStringLiteral("12\n").repeated(500)) << true;
    // Whole, but wider than the box may be: broken into lines, and whole in the details.
    QTest::newRow("one wide word") << invalid(QString(150, u'7')) << true;
    // Laid out whole, each would take minutes: the box lays out its two ends alone.
    QTest::newRow("1 M without spaces") << invalid(QString(1000000, u'1')) << true;
    // Each emoji is a surrogate pair, so 500000 of them are 1000000 UTF-16 units; this row is the
    // one where a cut could split a pair.
    QTest::newRow("1 M emoji") << invalid(QStringLiteral("\U0001F600").repeated(500000)) << true;
}

// The box never outgrows the screen's work area and its OK button stays on it; a shortened
// message keeps its beginning and its end, and the details hold it whole, laying out no more
// than they show. A copy gives the whole message.
void ErrorBoxTest::longMessageFitsTheScreen()
{
    QFETCH(QString, message);
    QFETCH(bool, shortened);
    belmira::SetApplicationTitle(QStringLiteral("Belmira"));
    // An active window with a focused line edit, so the end of the test can check that focus comes
    // back to it after the box closes.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QGuiApplication::clipboard()->clear();

    QString text;
    QString details;
    QString copied;
    QString detailsCopied;
    QString hideLabel;
    QString detailsName;
    // The details button's accessible state before and after the click.
    QAccessible::State shut;
    QAccessible::State open;
    // laidOut adds the lengths of the details' blocks that have laid-out lines; longestBlock is
    // the longest block. Both bound how much text the details view lays out.
    qsizetype laidOut = 0;
    qsizetype longestBlock = 0;
    QRect area;
    QRect box;
    QRect ok;
    bool sawBox = false;
    // Everything is read inside the callback, because the modal box is gone once ShowErrorBox
    // returns.
    ModalWatch watch([&](QWidget* modal) {
        auto* errorBox = qobject_cast<belmira::ErrorBox*>(modal);
        // Any other modal is closed without being read, so it cannot block the test.
        if (!errorBox) {
            modal->close();
            return;
        }
        sawBox = true;
        text = errorBox->text();
        area = errorBox->screen()->availableGeometry();
        box = errorBox->frameGeometry();
        const QPushButton* button =
            errorBox->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The OK button's rectangle in global coordinates, to compare with the screen's work area.
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        QTest::keySequence(errorBox, QKeySequence::Copy);
        copied = QGuiApplication::clipboard()->text();
        // The details may be opened too: the box must still fit.
        if (QPushButton* more = errorBox->detailsButton()) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(more);
            shut = read->state();
            // Clicking opens the details and can grow the box; the grown frame is united with the
            // first one, so the fit check covers both.
            more->click();
            open = read->state();
            QVERIFY(QTest::qWaitForWindowExposed(errorBox->details()));
            // Lets pending layout and resize events run, so frameGeometry and the view's blocks
            // reflect the open details.
            QCoreApplication::processEvents();
            box = box.united(errorBox->frameGeometry());
            MessageView* view = errorBox->details();
            details = view->message();
            detailsName = QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name);
            hideLabel = more->text();
            // A block counts towards laidOut only when its layout has lines; blocks that were
            // never laid out add nothing.
            for (QTextBlock block = view->document()->begin(); block.isValid();
                 block = block.next()) {
                longestBlock = std::max<qsizetype>(longestBlock, block.length());
                laidOut += block.layout()->lineCount() > 0 ? block.length() : 0;
            }
            // Selecting all and copying takes the view's whole document, which must equal the
            // whole message even though only part of it is laid out.
            view->selectAll();
            view->copy();
            detailsCopied = QGuiApplication::clipboard()->text();
        }
        modal->close();
    });
    belmira::ShowErrorBox(message);
    QVERIFY(sawBox);
    // On failure, the message gives the box's size and position and the work area's size.
    QVERIFY2(area.contains(box), qPrintable(QStringLiteral("box %1x%2 at %3,%4 on %5x%6")
                                                .arg(box.width())
                                                .arg(box.height())
                                                .arg(box.x())
                                                .arg(box.y())
                                                .arg(area.width())
                                                .arg(area.height())));
    QVERIFY(area.contains(ok));
    // A copy from the box gives the whole message in every row, shortened or not.
    QCOMPARE(copied, message);
    if (!shortened) {
        QCOMPARE(text, message);
        QVERIFY(details.isEmpty());
    } else {
        QCOMPARE(details, message);
        QCOMPARE(detailsCopied, message);
        QCOMPARE(hideLabel, QStringLiteral("Hide Details…"));
        // A screen reader reads the button as collapsed, then expanded, and the view by name.
        QVERIFY(shut.expandable && shut.collapsed && !shut.expanded);
        QVERIFY(open.expandable && open.expanded && !open.collapsed);
        QCOMPARE(detailsName, QStringLiteral("Details"));
        QVERIFY(text != message);
        QVERIFY(text.size() < 2000);
        // Whatever the message length, at most four blocks' worth of text gets laid out.
        QVERIFY2(laidOut <= 4 * MessageView::kBlockLength, qPrintable(QString::number(laidOut)));
        // A block may run up to 8 characters past kBlockLength, but no further.
        QVERIFY(longestBlock <= MessageView::kBlockLength + 8);
        // Line breaks may fall anywhere in what is shown.
        const auto joined = [](QString lines) {
            return lines.remove(u'\n').remove(u' ');
        };
        // The first six joined characters are the opening quotes and the start of the input.
        QCOMPARE(joined(text).left(6), joined(message).left(6));
        QVERIFY(joined(text).endsWith(QStringLiteral("isnotavalidintegervalue.")));
        // No character as the user sees it is cut in two.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A high surrogate must be followed by a low one, and a low one must be preceded by a
            // high one.
            QVERIFY(!text[i].isSurrogate() ||
                    (text[i].isHighSurrogate() && i + 1 < text.size() &&
                     text[i + 1].isLowSurrogate()) ||
                    (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()));
        }
    }
    // QTRY_COMPARE retries while events are processed, since focus may reach the line edit only
    // after the box has closed.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
