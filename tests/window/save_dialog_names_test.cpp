// The save dialog takes a name as typed: which file an export writes for each kind of name, and
// which names it refuses. Driven through the window as a person would, by the name field and
// Enter, and judged by the files on disk: the one expected is written and nothing else changes.
#include "dialogs/error_box.h"
#include "generator/random_source.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"
#include "window/tquen_number.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using belmira::TQuenNumber;

namespace {

using Tree = std::map<QByteArray, QByteArray>; // path under the root, and what it holds

// Every file and folder under `root`, read by their bytes, as names need not be UTF-8.
void Read(const QByteArray& root, const QByteArray& under, Tree& tree)
{
    DIR* dir = ::opendir((root + under).constData());
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        const QByteArray path = under + '/' + name;
        struct stat status = {};
        ::lstat((root + path).constData(), &status);
        if (S_ISDIR(status.st_mode)) {
            tree[path + '/'] = QByteArray();
            Read(root, path, tree);
        } else {
            QByteArray bytes;
            const int fd = ::open((root + path).constData(), O_RDONLY);
            char buffer[65536];
            for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
                bytes.append(buffer, got);
            }
            ::close(fd);
            tree[path] = bytes;
        }
    }
    ::closedir(dir);
}

void Write(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// The paths under the root that are new or hold other bytes than before.
QList<QByteArray> Changed(const Tree& before, const Tree& after)
{
    QList<QByteArray> changed;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != bytes) {
            changed << path;
        }
    }
    for (const auto& [path, bytes] : before) {
        if (!after.count(path)) {
            changed << path + " (gone)";
        }
    }
    return changed;
}

// Puts `text` into the field as a paste would, control characters and all. Qt's file dialog
// completes names from folder listings that arrive later, and its suggestions can take the
// name over: they are closed and the name put in again until it has stood for a while.
void Enter(QLineEdit* field, const QString& text)
{
    int steady = 0;
    field->selectAll();
    field->insert(text);
    for (int look = 0; look < 100 && steady < 4; ++look) {
        QTest::qWait(25);
        if (QWidget* suggestions = QApplication::activePopupWidget()) {
            suggestions->close();
            steady = 0;
        } else if (field->text() != text) {
            field->selectAll();
            field->insert(text);
            steady = 0;
        } else {
            ++steady;
        }
    }
}

// The row of the dialog's file list that shows `shown`, once the folder has been listed.
QModelIndex Row(QDialog* dialog, const QString& shown)
{
    for (int wait = 0; wait < 40; ++wait) {
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model()) {
                continue;
            }
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex index = view->model()->index(row, 0, root);
                if (index.data().toString() == shown) {
                    return index;
                }
            }
        }
        QTest::qWait(25);
    }
    return {};
}

QAbstractItemView* ViewOf(QDialog* dialog, const QModelIndex& index)
{
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->model() == index.model()) {
            return view;
        }
    }
    return nullptr;
}

} // namespace

class SaveDialogNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void init();
    void cleanup();

    void typedNameIsTheNameSaved_data();
    void typedNameIsTheNameSaved();
    void namesThatAreNotUtf8AreListedAndChosen();
    void newFolderIsMadeAndOpened_data();
    void newFolderIsMadeAndOpened();
    void columnsShowTheirWholeText();
    void listKeepsACurrentRowAndTheTypedName();

private:
    struct Run
    {
        QStringList boxes;  // the texts of the boxes the dialog raised
        QStringList errors; // and those of the window's error box after it
        bool stayedOpen = false;
    };
    // Opens the save dialog from the window's button and runs `answer` in it; every box the
    // dialog raises is recorded and answered Yes (replace) or closed.
    Run exportWith(const std::function<void(QDialog*)>& answer);
    // Puts `name` into the name field and presses Enter.
    static void confirm(QDialog* dialog, const QString& name);
    QByteArray root() const { return QFile::encodeName(m_root->path()); }

    std::unique_ptr<QTemporaryDir> m_root;
    QByteArray m_oldFolder;
    belmira::RandomSource m_source;
    std::unique_ptr<TQuenNumber> m_window;
};

void SaveDialogNamesTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The dialog first opens in the current folder; the home folder is one of the root's own.
    for (const char* folder : {"/current", "/current/sub", "/home", "/home/lists",
                               "/home/lists/other", "/home/lists/out"}) {
        QCOMPARE(::mkdir((root() + folder).constData(), 0755), 0);
    }
    Write(root() + "/current/hi.txt", "old hi\n");
    Write(root() + "/home/lists/other/hi.txt", "other hi\n");
    char folder[4096];
    m_oldFolder = ::getcwd(folder, sizeof folder);
    QCOMPARE(::chdir((root() + "/current").constData()), 0);
    qputenv("HOME", root() + "/home");
    m_source.Reseed();
    m_window = std::make_unique<TQuenNumber>(m_source);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void SaveDialogNamesTest::cleanup()
{
    m_window.reset();
    QCOMPARE(::chdir(m_oldFolder.constData()), 0);
    m_root.reset();
}

SaveDialogNamesTest::Run
SaveDialogNamesTest::exportWith(const std::function<void(QDialog*)>& answer)
{
    Run run;
    bool sawDialog = false;
    ModalWatch watch(
        [&](QWidget* modal) {
            sawDialog = true;
            auto* dialog = static_cast<QDialog*>(modal);
            ModalWatch boxes(
                [&](QWidget* box) {
                    auto* question = static_cast<QMessageBox*>(box);
                    run.boxes << question->text();
                    if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
                        yes->click();
                    } else {
                        question->close();
                    }
                },
                4000,
                [dialog](QWidget* box) {
                    return qobject_cast<QMessageBox*>(box) && box->parentWidget() == dialog;
                });
            answer(dialog);
            run.stayedOpen = dialog->isVisible();
            if (run.stayedOpen) {
                dialog->reject();
            }
        },
        8000, [](QWidget* modal) { return modal->objectName() == QLatin1String("SaveDialog"); });
    // A name the dialog let through but the file system refused.
    ModalWatch errors(
        [&](QWidget* box) {
            run.errors << static_cast<belmira::ErrorBox*>(box)->text();
            box->close();
        },
        8000, [](QWidget* modal) { return qobject_cast<belmira::ErrorBox*>(modal) != nullptr; });
    QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("BFile")), Qt::LeftButton);
    if (!sawDialog) {
        QTest::qFail("the save dialog did not open", __FILE__, __LINE__);
    }
    return run;
}

void SaveDialogNamesTest::confirm(QDialog* dialog, const QString& name)
{
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    Enter(field, name);
    QCOMPARE(field->text(), name);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(100); // a box the dialog raises opens and is answered meanwhile
}

void SaveDialogNamesTest::typedNameIsTheNameSaved_data()
{
    QTest::addColumn<QString>("typed");    // %ROOT% stands for the test's own folder
    QTest::addColumn<QByteArray>("saved"); // the file written, under the root; empty for none
    QTest::addColumn<QString>("refusal");  // a part of the box's text, should the name be refused

    const QString tooLong(252, u'n');
    QTest::newRow("quotes, in a folder under home")
        << R"(~/lists/other/say "hi".txt)" << QByteArray(R"(/home/lists/other/say "hi".txt)")
        << QString();
    QTest::newRow("every sign") << R"(~/lists/out/q"u\o'te<>|*?.txt)"
                                << QByteArray(R"(/home/lists/out/q"u\o'te<>|*?.txt)") << QString();
    QTest::newRow("two quoted names are one name")
        << R"("a" "b")" << QByteArray(R"(/current/"a" "b".txt)") << QString();
    QTest::newRow("a wildcard is a name") << "*" << QByteArray("/current/*.txt") << QString();
    QTest::newRow("an absolute path")
        << "%ROOT%/home/lists/out/list" << QByteArray("/home/lists/out/list.txt") << QString();
    QTest::newRow("a folder of the one shown")
        << "sub/list" << QByteArray("/current/sub/list.txt") << QString();
    QTest::newRow("spaces kept") << " spaced " << QByteArray("/current/ spaced .txt") << QString();
    QTest::newRow("255 bytes with .txt")
        << QString(251, u'n') << "/current/" + QByteArray(251, 'n') + ".txt" << QString();
    QTest::newRow("256 bytes with .txt")
        << tooLong << QByteArray()
        << "The file name is 256 bytes long, and this folder takes "
           "names of at most 255 bytes.";
    QTest::newRow("256 bytes of 130 characters")
        << QString(126, u'é') << QByteArray() << "The file name is 256 bytes long";
    QTest::newRow("a line break") << "new\nline" << QByteArray() << "control character";
    QTest::newRow("a tab") << "tab\there.txt" << QByteArray() << "control character";
    QTest::newRow("a folder that does not exist")
        << "missing/list" << QByteArray() << "does not exist";
    // A folder's name opens the folder, as in any file dialog; nothing is written.
    QTest::newRow("a folder") << "sub" << QByteArray() << QString();
}

void SaveDialogNamesTest::typedNameIsTheNameSaved()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QFETCH(QString, refusal);
    typed.replace(QStringLiteral("%ROOT%"), m_root->path());

    Tree before;
    Read(root(), {}, before);
    const Run run = exportWith([&](QDialog* dialog) { confirm(dialog, typed); });
    Tree after;
    Read(root(), {}, after);

    QCOMPARE(run.errors, QStringList());
    const QList<QByteArray> changed = Changed(before, after);
    if (saved.isEmpty()) {
        QVERIFY2(changed.isEmpty(), changed.join(", ").constData());
        QVERIFY(run.stayedOpen);
    } else {
        QCOMPARE(changed, QList<QByteArray>{saved});
        QCOMPARE(after[saved].count("\r\n"), 10); // the list itself
        QVERIFY(!run.stayedOpen);
    }
    if (refusal.isEmpty()) {
        QCOMPARE(run.boxes, QStringList());
    } else {
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().contains(refusal), qPrintable(run.boxes.first()));
    }
}

// A name in Latin-1 is listed (a folder's too), and choosing it writes to exactly its bytes.
void SaveDialogNamesTest::namesThatAreNotUtf8AreListedAndChosen()
{
    const QByteArray file = "/current/caf\xE9.txt";
    const QByteArray folder = "/current/r\xE9sum\xE9";
    Write(root() + file, "old caf\xE9\n");
    QCOMPARE(::mkdir((root() + folder).constData(), 0755), 0);

    Tree before;
    Read(root(), {}, before);
    Run run = exportWith([&](QDialog* dialog) {
        const QModelIndex row = Row(dialog, QString::fromUtf8("caf\xE9.txt"));
        QVERIFY2(row.isValid(), "the file is not listed");
        ViewOf(dialog, row)->setCurrentIndex(row);
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Return);
        QTest::qWait(100);
    });
    QCOMPARE(run.boxes.size(), 1); // the replace question, answered Yes
    Tree after;
    Read(root(), {}, after);
    QCOMPARE(Changed(before, after), QList<QByteArray>{file});

    before = after;
    run = exportWith([&](QDialog* dialog) {
        const QModelIndex row = Row(dialog, QString::fromUtf8("r\xE9sum\xE9"));
        QVERIFY2(row.isValid(), "the folder is not listed");
        QAbstractItemView* view = ViewOf(dialog, row);
        // QTest's double click is its second press alone; the first comes before it.
        const QPoint centre = view->visualRect(row).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::qWait(100);
        confirm(dialog, QStringLiteral("inside"));
    });
    QCOMPARE(run.boxes, QStringList());
    after.clear();
    Read(root(), {}, after);
    QCOMPARE(Changed(before, after), QList<QByteArray>{folder + "/inside.txt"});
}

void SaveDialogNamesTest::newFolderIsMadeAndOpened_data()
{
    QTest::addColumn<QString>("name");        // typed for the new folder
    QTest::addColumn<QByteArrayList>("made"); // the folder made and the list saved in it
    QTest::addColumn<QString>("refusal");     // a part of the box's text, should it be refused

    QTest::newRow("a folder") << "lists"
                              << QByteArrayList{"/current/lists/", "/current/lists/list.txt"}
                              << QString();
    QTest::newRow("quotes kept") << R"(say "hi")"
                                 << QByteArrayList{R"(/current/say "hi"/)",
                                                   R"(/current/say "hi"/list.txt)"}
                                 << QString();
    QTest::newRow("a slash") << "a/b" << QByteArrayList() << "cannot hold a slash";
    QTest::newRow("a line break") << "a\nb" << QByteArrayList() << "control character";
    QTest::newRow("a folder that is there")
        << "sub" << QByteArrayList()
        << "The folder \"\u2068sub\u2069\" cannot be created.\nFile exists";
}

// The new folder is made in the folder shown and opened, so that the list goes into it.
void SaveDialogNamesTest::newFolderIsMadeAndOpened()
{
    QFETCH(QString, name);
    QFETCH(QByteArrayList, made);
    QFETCH(QString, refusal);

    Tree before;
    Read(root(), {}, before);
    QString proposed;
    const Run run = exportWith([&](QDialog* dialog) {
        ModalWatch ask(
            [&](QWidget* modal) {
                auto* input = static_cast<QInputDialog*>(modal);
                proposed = input->textValue();
                input->setTextValue(name);
                input->accept();
            },
            4000, [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
        auto* button = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(ask.opened());
        if (!made.isEmpty()) {
            confirm(dialog, QStringLiteral("list"));
        }
    });
    Tree after;
    Read(root(), {}, after);

    QCOMPARE(proposed, QStringLiteral("New Folder"));
    QCOMPARE(Changed(before, after), made);
    QCOMPARE(run.stayedOpen, made.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(run.boxes, QStringList());
    } else {
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().contains(refusal), qPrintable(run.boxes.first()));
    }
}

// Size, type and date show whole, for a file near a megabyte too.
void SaveDialogNamesTest::columnsShowTheirWholeText()
{
    Write(root() + "/current/large list.txt", QByteArray(999999, '7'));
    exportWith([&](QDialog* dialog) {
        QVERIFY(Row(dialog, QStringLiteral("large list.txt")).isValid());
        QTest::qWait(100);
        const QList<QTreeView*> views = dialog->findChildren<QTreeView*>();
        int checked = 0;
        for (QTreeView* view : views) {
            if (!view->isVisible()) {
                continue;
            }
            for (int column = 1; column < view->model()->columnCount(view->rootIndex()); ++column) {
                if (view->isColumnHidden(column)) {
                    continue;
                }
                // The widest text of the column, as its cells draw it.
                const int needed = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
                const QString where = view->model()->headerData(column, Qt::Horizontal).toString();
                QVERIFY2(view->columnWidth(column) >= needed,
                         qPrintable(QStringLiteral("%1: %2 pixels for %3")
                                        .arg(where)
                                        .arg(view->columnWidth(column))
                                        .arg(needed)));
                QVERIFY2(view->columnWidth(column) >= view->header()->sectionSizeHint(column),
                         qPrintable(where));
                ++checked;
            }
        }
        QCOMPARE(checked, 3);
    });
}

QTEST_MAIN(SaveDialogNamesTest)
// What a screen reader reads in the list: its name, and a current row wherever the list shows a
// folder, which moves without taking the typed name; the file type box tells its one type.
void SaveDialogNamesTest::listKeepsACurrentRowAndTheTypedName()
{
    Write(root() + "/current/sub/a.txt", "a\n");
    exportWith([&](QDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("folderView"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(view && name);
        QCOMPARE(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name),
                 QString("Files"));
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QCOMPARE(QAccessible::queryAccessibleInterface(type)->text(QAccessible::Description),
                 type->currentText());
#endif
        const QString typed = name->text();
        // Each folder is listed off the window's thread: its rows, and a current one, come once
        // it is read.
        QTRY_VERIFY(view->currentIndex().isValid());
        QCOMPARE(view->currentIndex().row(), 0);
        QCOMPARE(view->currentIndex().data().toString(), QString("sub"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(view->currentIndex().isValid());
        QCOMPARE(view->currentIndex().data().toString(), QString("a.txt"));
        QCOMPARE(name->text(), typed);
        QTest::keyClick(view, Qt::Key_Backspace);
        QTRY_VERIFY(view->currentIndex().isValid());
        QCOMPARE(view->currentIndex().row(), 0);
        // A file chosen in the list is its name, not selected while the list keeps the focus.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(name->text(), QString("hi.txt"));
        QVERIFY(!name->hasSelectedText());
    });
}

#include "save_dialog_names_test.moc"
