/*
 * Exercises the main window's export of a number list to a text file. A click on the BFile button
 * opens a SaveListDialog that the test answers, and the written bytes are compared with numbers
 * drawn from a twin of the window's random source. init seeds both sources alike and shows a fresh
 * window. exportWith arms watchers for the save dialog and for an error box, so each dialog is
 * answered inside its own event loop. Tests also check that cancelling or bad input draws and
 * writes nothing, where the error box sits, and how missing, existing or locked files are handled.
 */
#include "dialogs/error_box.h"
#include "dialogs/save_list_dialog.h"
#include "generator/next_number.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/spin_edit.h"
#include "widgets/text_box.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <fcntl.h>
#include <langinfo.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <unistd.h>

using belmira::SaveListDialog;
using belmira::SpinEdit;
using belmira::TQuenNumber;
using belmira::TextBox;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes a list of these numbers is written as in this locale.
QByteArray ListBytes(const QStringList& numbers)
{
    // A three-byte prefix starts the file only when the locale's codeset is UTF-8.
    QByteArray bytes = std::string(nl_langinfo(CODESET)) == "UTF-8" ? "\xEF\xBB\xBF" : "";
    for (const QString& number : numbers) {
        // Each number ends in CR LF, so "7" and "42" give 7 CR LF 4 2 CR LF after any prefix.
        bytes += number.toLatin1() + "\r\n";
    }
    return bytes;
}

} // namespace

class ListExportTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void init();
    void cleanup();

    void cancelTouchesNothing();
    void defaultExportWritesTenNumbers();
    void exportsContinueTheSequenceWithoutReseeding();
    void digitsModeEntriesHaveTheirDigitCount();
    void badInputCreatesNoFileAndKeepsAnExistingOne();
    void secondExportStartsFromTheLastPathAndReplacesTheFile();
    void errorBoxAfterTheDialogBelongsToTheWindow();
    void nameInAMissingFolderIsRefused();
    void fileHeldByAnotherProgramIsReported();

private:
    template <typename T = QWidget> T* control(const char* name) const
    {
        // Looks up a window child by object name; null when no child of type T has that name.
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks "Save list as text file" and answers its dialog with `answer`; returns what the
    // error box said, if one opened.
    QString exportWith(const std::function<void(SaveListDialog*)>& answer);
    // Chooses `path` and confirms; says Yes should the dialog ask to replace the file.
    static void choose(SaveListDialog* dialog, const QString& path);
    static QLineEdit* nameField(SaveListDialog* dialog);
    static void typeName(SaveListDialog* dialog, const QString& path);
    QStringList sequence(int count, const belmira::NumberInputs& inputs);

    // The last error box's owner, the window it was transient for, and its centre.
    QWidget* m_boxOwner = nullptr;
    QWindow* m_boxTransientFor = nullptr;
    QPoint m_boxCentre;

    QTemporaryDir m_folder;
    belmira::RandomSource m_source;
    belmira::RandomSource m_twin; // follows m_source draw for draw, for the expected numbers
    std::unique_ptr<TQuenNumber> m_window;
};

void ListExportTest::init()
{
    QVERIFY(m_folder.isValid());
    // A fixed seed provider, so every test starts from the same draws.
    m_source = belmira::RandomSource([] { return std::uint64_t{0xC0FFEE}; });
    m_source.Reseed();
    // Copied after reseeding, so the twin yields the window's values for as long as both have
    // drawn the same number of times.
    m_twin = m_source;
    m_window = std::make_unique<TQuenNumber>(m_source);
    m_window->show();
    // Waiting until the window is exposed lets the later mouse clicks reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ListExportTest::cleanup()
{
    // Destroying the window between tests leaves the next init with nothing left over.
    m_window.reset();
}

QString ListExportTest::exportWith(const std::function<void(SaveListDialog*)>& answer)
{
    bool sawDialog = false;
    // A limit of 5000 and a filter that lets only a SaveListDialog reach the answer; the error
    // watcher below filters for ErrorBox the same way.
    ModalWatch dialogWatch(
        [&](QWidget* modal) {
            sawDialog = true;
            answer(static_cast<SaveListDialog*>(modal));
        },
        5000, [](QWidget* modal) { return qobject_cast<SaveListDialog*>(modal) != nullptr; });
    // The window's error box, not a question the file dialog asks.
    QString errorText;
    ModalWatch errorWatch(
        [&](QWidget* modal) {
            errorText = static_cast<belmira::ErrorBox*>(modal)->text();
            m_boxOwner = modal->parentWidget();
            m_boxTransientFor = modal->windowHandle()->transientParent();
            // Owner, transient parent and frame centre go into members, so the placement test can
            // check them after the box has closed.
            m_boxCentre = modal->frameGeometry().center();
            modal->close();
        },
        5000, [](QWidget* modal) { return qobject_cast<belmira::ErrorBox*>(modal) != nullptr; });
    QTest::mouseClick(control("BFile"), Qt::LeftButton);
    // qFail is called directly because QVERIFY returns without a value, which a function returning
    // QString cannot do.
    if (!sawDialog) {
        QTest::qFail("the save dialog did not open", __FILE__, __LINE__);
    }
    return errorText;
}

void ListExportTest::choose(SaveListDialog* dialog, const QString& path)
{
    typeName(dialog, path);
    // Made on the heap and parented to the dialog, so it outlives this helper and is deleted along
    // with the dialog.
    auto* replace = new ModalWatch(
        [](QWidget* modal) {
            auto* box = static_cast<QMessageBox*>(modal);
            // Yes when the box offers it, as for the replace question; any other box is just
            // closed.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                box->close();
            }
        },
        2000,
        [dialog](QWidget* modal) {
            // Only message boxes owned by this save dialog, so the window's error box stays with
            // exportWith's watcher.
            return qobject_cast<QMessageBox*>(modal) && modal->parentWidget() == dialog;
        });
    replace->setParent(dialog);
    dialog->accept(); // what the Save button does
}

QLineEdit* ListExportTest::nameField(SaveListDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void ListExportTest::typeName(SaveListDialog* dialog, const QString& path)
{
    QLineEdit* field = nameField(dialog);
    QVERIFY(field);
    // The dialog is pointed at the folder and given the name alone, as a person who goes there
    // first would type it.
    QString name = path;
    // For m_folder/missing/list.txt the walk stops at m_folder, and the name typed is
    // missing/list.txt.
    if (QDir::isAbsolutePath(path)) {
        QString folder = QFileInfo(path).absolutePath();
        while (!QFileInfo(folder).isDir()) {
            folder = QFileInfo(folder).absolutePath();
        }
        dialog->setDirectory(folder);
        name = QDir(folder).relativeFilePath(path);
    }
    field->selectAll();
    QTest::keyClicks(field, name);
    // A field that dropped or altered characters fails here.
    QCOMPARE(field->text(), name);
}

QStringList ListExportTest::sequence(int count, const belmira::NumberInputs& inputs)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i) {
        // Each call advances the twin, so successive calls continue the same sequence the window
        // drew.
        numbers << QString::fromStdString(belmira::NextNumber(inputs, m_twin));
    }
    return numbers;
}

void ListExportTest::cancelTouchesNothing()
{
    QString shownName;
    exportWith([&](SaveListDialog* dialog) {
        shownName = nameField(dialog)->text();
        // One file type, "Text Files", that lists *.txt.
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Text Files (*.txt)")});
        const auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(type);
        QCOMPARE(type->count(), 1);
        QCOMPARE(type->currentText(), QStringLiteral("Text Files"));
        // The reject throws this name away; the second export checks it is not offered again.
        typeName(dialog, QStringLiteral("not kept"));
        dialog->reject();
    });
    QCOMPARE(shownName, QStringLiteral("Random Numbers"));
    // Equal draws show the window's source has not moved since init, just as the twin has not.
    QCOMPARE(m_source.Draw(0xFFFFFFFFu), m_twin.Draw(0xFFFFFFFFu)); // nothing was drawn
    // Cancelling leaves the folder empty.
    QVERIFY(QDir(m_folder.path()).isEmpty());

    exportWith([&](SaveListDialog* dialog) {
        shownName = nameField(dialog)->text();
        dialog->reject();
    });
    QCOMPARE(shownName, QStringLiteral("Random Numbers"));
}

void ListExportTest::defaultExportWritesTenNumbers()
{
    const QString shown = control<TextBox>("TNumber")->text();
    // A name without extension gets ".txt".
    const QString error = exportWith([&](SaveListDialog* dialog) {
        choose(dialog, m_folder.filePath(QStringLiteral("numbers")));
    });
    QCOMPARE(error, QString());

    const QByteArray bytes = ReadAll(m_folder.filePath(QStringLiteral("numbers.txt")));
    // Ten draws with these inputs are the expected file content.
    const QStringList expected = sequence(10, {true, "1000", "0", 1, "1"});
    QCOMPARE(bytes, ListBytes(expected));
    for (const QString& number : expected) {
        QVERIFY(number.toInt() >= 0 && number.toInt() <= 1000);
    }
    QCOMPARE(control<TextBox>("TNumber")->text(), shown); // the window is left as it was
}

void ListExportTest::exportsContinueTheSequenceWithoutReseeding()
{
    control<SpinEdit>("seEntries")->setText(QStringLiteral("3"));
    exportWith([&](SaveListDialog* dialog) { choose(dialog, m_folder.filePath("first.txt")); });
    control<SpinEdit>("seEntries")->setText(QStringLiteral("2"));
    exportWith([&](SaveListDialog* dialog) { choose(dialog, m_folder.filePath("second.txt")); });

    // One run of five draws, split three and two: the second file continuing at the fourth draw
    // shows no reseed happened between exports.
    const QStringList five = sequence(5, {true, "1000", "0", 1, "1"});
    QCOMPARE(ReadAll(m_folder.filePath("first.txt")), ListBytes(five.mid(0, 3)));
    QCOMPARE(ReadAll(m_folder.filePath("second.txt")), ListBytes(five.mid(3, 2)));
}

void ListExportTest::digitsModeEntriesHaveTheirDigitCount()
{
    QTest::mouseClick(control("rbDigits"), Qt::LeftButton);
    control<SpinEdit>("seDigits")->setText(QStringLiteral("4"));
    control<SpinEdit>("seEntries")->setText(QStringLiteral("999"));
    exportWith([&](SaveListDialog* dialog) { choose(dialog, m_folder.filePath("digits.txt")); });

    const QByteArray bytes = ReadAll(m_folder.filePath("digits.txt"));
    QCOMPARE(bytes, ListBytes(sequence(999, {false, "", "", 4, "4"})));
    QCOMPARE(bytes.count("\r\n"), 999);
}

void ListExportTest::badInputCreatesNoFileAndKeepsAnExistingOne()
{
    const QString existing = m_folder.filePath("kept.txt");
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old content\r\n");
    }
    // An empty maximum makes the inputs invalid before any number is drawn.
    control<TextBox>("TMax")->setText(QString());

    QString error = exportWith([&](SaveListDialog* dialog) { choose(dialog, existing); });
    QCOMPARE(error, QStringLiteral("''\u2068\u2069'' is not a valid integer value."));
    // Although the name was confirmed, the existing file keeps its content.
    QCOMPARE(ReadAll(existing), QByteArray("old content\r\n"));

    error =
        exportWith([&](SaveListDialog* dialog) { choose(dialog, m_folder.filePath("new.txt")); });
    QCOMPARE(error, QStringLiteral("''\u2068\u2069'' is not a valid integer value."));
    // A name that did not exist yet gets no file either.
    QVERIFY(!QFile::exists(m_folder.filePath("new.txt")));
    QCOMPARE(m_source.Draw(0xFFFFFFFFu), m_twin.Draw(0xFFFFFFFFu)); // nothing was drawn
}

// Just after the save dialog has closed no window is active; the box still belongs to the main
// window, centred over it, and the focus goes back to the button.
void ListExportTest::errorBoxAfterTheDialogBelongsToTheWindow()
{
    // A known position, awaited with QTRY because the move may take effect only later.
    m_window->move(40, 40);
    QTRY_COMPARE(m_window->pos(), QPoint(40, 40));
    control<TextBox>("TMax")->setText(QString());
    const QString error =
        exportWith([&](SaveListDialog* dialog) { choose(dialog, m_folder.filePath("new.txt")); });
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_boxOwner, m_window.get());
    QCOMPARE(m_boxTransientFor, m_window->windowHandle());
    const QPoint off = m_boxCentre - m_window->frameGeometry().center();
    // The box centre may be off the window centre by at most 4 px, x and y combined.
    QVERIFY2(off.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    QTRY_COMPARE(QApplication::focusWidget(), control("BFile"));
}

void ListExportTest::secondExportStartsFromTheLastPathAndReplacesTheFile()
{
    const QString path = m_folder.filePath("again.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 500 bytes is more than ten short lines, so a replace that did not truncate would leave
        // trailing x's.
        file.write(QByteArray(500, 'x'));
    }
    exportWith([&](SaveListDialog* dialog) { choose(dialog, path); });
    const QStringList first = sequence(10, {true, "1000", "0", 1, "1"});
    QCOMPARE(ReadAll(path), ListBytes(first));

    QString offered;
    exportWith([&](SaveListDialog* dialog) {
        // The offered path is rebuilt from the dialog's folder and name field to compare with the
        // last path used.
        offered = dialog->directory() + u'/' + nameField(dialog)->text();
        // Accepted as offered: the dialog asks before it replaces the file.
        auto* replace = new ModalWatch(
            [](QWidget* modal) {
                static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
            },
            2000, [dialog](QWidget* modal) { return modal->parentWidget() == dialog; });
        replace->setParent(dialog);
        dialog->accept();
    });
    QCOMPARE(offered, path);
    // The next ten draws replace the file in full.
    QCOMPARE(ReadAll(path), ListBytes(sequence(10, {true, "1000", "0", 1, "1"})));
}

void ListExportTest::nameInAMissingFolderIsRefused()
{
    bool warned = false;
    bool stayedOpen = false;
    exportWith([&](SaveListDialog* dialog) {
        typeName(dialog, m_folder.filePath("missing/list.txt"));
        // Local to this answer, so it stops watching once the save dialog is rejected.
        ModalWatch warning(
            [&](QWidget* modal) {
                warned = true;
                modal->close();
            },
            2000, [dialog](QWidget* modal) { return modal->parentWidget() == dialog; });
        dialog->accept(); // what the Save button does
        // Processes events until the warning has been seen and closed, giving up after 3000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(warned, 3000);
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    QVERIFY(warned);
    QVERIFY(stayedOpen);
    QVERIFY(!QDir(m_folder.filePath("missing")).exists());
    // Refusing the name drew no numbers.
    QCOMPARE(m_source.Draw(0xFFFFFFFFu), m_twin.Draw(0xFFFFFFFFu));
}

void ListExportTest::fileHeldByAnotherProgramIsReported()
{
    const QString path = m_folder.filePath("held.txt");
    // Opened with POSIX calls so that the lock below is held on a descriptor of its own, apart
    // from Qt.
    const int other = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
    QVERIFY(other >= 0);
    QCOMPARE(::write(other, "mine\n", 5), ssize_t(5));
    // An exclusive, non-blocking lock; 0 means it was taken.
    QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);

    // The lock is held for the whole export and released just after it.
    const QString error = exportWith([&](SaveListDialog* dialog) { choose(dialog, path); });
    ::close(other);
    QCOMPARE(error,
             QStringLiteral("Cannot create file \"\u2068%1\u2069\". The process cannot access "
                            "the file because it is being used by another process.")
                 .arg(path));
    // The held file keeps the five bytes written before the export.
    QCOMPARE(ReadAll(path), QByteArray("mine\n"));
}

QTEST_MAIN(ListExportTest)
#include "list_export_test.moc"
