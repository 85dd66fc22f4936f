// The program's own save dialog, as a user of Qt's or GTK's dialog tries it: which file a typed
// path names when it runs through a symbolic link, listed names that no one can type, the new
// folder's refusals, "~user/" and a home folder without HOME, a folder without search permission,
// the tab order, a listing that follows the folder, hidden files, sorting, a folder whose listing
// blocks, completion, the places, Back and Forward, and "Look in" with its history. Judged by the
// files on disk and by what the dialog shows.
#include "dialogs/folder_listing.h"
#include "dialogs/save_list_dialog.h"
#include "modal_watch.h"
#include "widgets/accessible/factory.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using belmira::FolderListing;
using belmira::SaveListDialog;

namespace {

QByteArray ReadWhole(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void Write(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QStringList Listed(QTreeView* view)
{
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        names << view->model()->index(row, 0).data().toString();
    }
    return names;
}

} // namespace

class SaveListDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedPathIsTheFolderShownAndWritten_data();
    void typedPathIsTheFolderShownAndWritten();
    void listedNameWithAControlCharacterIsChosen_data();
    void listedNameWithAControlCharacterIsChosen();
    void newFolderRefusalsFitTheName_data();
    void newFolderRefusalsFitTheName();
    void tildeNamesAUsersHome();
    void withoutHomeTheTildeIsThePasswordDatabasesHome();
    void folderWithoutSearchPermissionListsItsNames();
    void tabOrderFollowsTheLayout();
    void listFollowsTheFolder();
    void removedFolderIsReportedAndItsParentShown();
    void hiddenFilesOnRequest();
    void sortsByAnyColumn();
    void blockedListingLeavesTheDialogAtHand();
    void completesTypedNames();
    void placesListHomeUserFoldersAndBookmarks();
    void backAndForward();
    void lookInIsEditableWithItsHistory();

private:
    // Runs the dialog from `start` (a path under the root) and `act` in it; every box it raises
    // is recorded and answered Yes or closed. Returns whether the dialog was accepted.
    bool run(const QByteArray& start, const std::function<void()>& act);
    QByteArray root() const { return QFile::encodeName(m_root->path()); }
    template <typename T> T* part(const char* name) const
    {
        T* found = m_dialog->findChild<T*>(QLatin1String(name));
        if (!found) {
            qWarning("the dialog has no %s", name);
        }
        return found;
    }
    QTreeView* view() const { return part<QTreeView>("folderView"); }
    QLineEdit* nameField() const { return part<QLineEdit>("fileNameEdit"); }
    void type(const QString& text);
    // Waits until the folder shown has been listed.
    void waitListed();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<SaveListDialog> m_dialog;
    QStringList m_boxes; // the texts of the boxes the dialog raised
    int m_widest = 0;    // and the widest of them
    int m_overrun = 0;   // how far the longest line of their texts runs past the label's edge
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

void SaveListDialogTest::initTestCase()
{
    belmira::InstallWidgetAccessibility();
}

void SaveListDialogTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_hadHome = qEnvironmentVariableIsSet("HOME");
    m_oldHome = qgetenv("HOME");
    QCOMPARE(::mkdir((root() + "/home").constData(), 0755), 0);
    qputenv("HOME", root() + "/home");
    m_dialog = std::make_unique<SaveListDialog>();
    m_boxes.clear();
    m_widest = 0;
    m_overrun = 0;
}

void SaveListDialogTest::cleanup()
{
    m_dialog.reset();
    if (m_hadHome) {
        qputenv("HOME", m_oldHome);
    } else {
        qunsetenv("HOME");
    }
    m_root.reset();
}

bool SaveListDialogTest::run(const QByteArray& start, const std::function<void()>& act)
{
    m_dialog->setFileName(QFile::decodeName(root() + start));
    ModalWatch boxes(
        [&](QWidget* box) {
            auto* question = static_cast<QMessageBox*>(box);
            m_boxes << question->text();
            m_widest = std::max(m_widest, box->frameGeometry().width());
            // The label wraps at spaces: a word wider than the label runs past its edge.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                static const QRegularExpression space(QStringLiteral("\\s+"));
                for (const QString& word : label->text().split(space)) {
                    m_overrun = std::max(m_overrun, label->fontMetrics().horizontalAdvance(word) -
                                                        label->contentsRect().width());
                }
            }
            if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                question->close();
            }
        },
        8000, [](QWidget* box) { return qobject_cast<QMessageBox*>(box) != nullptr; });
    bool acted = false;
    ModalWatch watch(
        [&](QWidget*) {
            acted = true;
            // Shortcuts reach the active window only.
            QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
            waitListed();
            act();
            if (m_dialog->isVisible()) {
                m_dialog->reject();
            }
        },
        8000, [this](QWidget* modal) { return modal == m_dialog.get(); });
    const bool accepted = m_dialog->execute();
    if (!acted) {
        QTest::qFail("the dialog did not open", __FILE__, __LINE__);
    }
    return accepted;
}

void SaveListDialogTest::type(const QString& text)
{
    QLineEdit* field = nameField();
    field->setFocus();
    field->selectAll();
    field->insert(text);
    if (QWidget* suggestions = QApplication::activePopupWidget()) {
        suggestions->close();
    }
}

void SaveListDialogTest::waitListed()
{
    auto* listing = m_dialog->findChild<FolderListing*>();
    QTRY_VERIFY_WITH_TIMEOUT(listing && !listing->isListing(), 5000);
}

void SaveListDialogTest::typedPathIsTheFolderShownAndWritten_data()
{
    QTest::addColumn<QByteArray>("start");    // the folder shown, under the root
    QTest::addColumn<QString>("typed");       // %ROOT% is the root
    QTest::addColumn<QByteArray>("replaced"); // the file whose bytes change, under the root
    QTest::addColumn<QByteArray>("written");  // the path written, as the dialog hands it on
    QTest::addColumn<QByteArray>("next");     // the folder the next run shows

    // a/link points to ../b/c; a, b and b/c each hold an x.txt. ".." is a step back along the
    // way the dialog came, as in the shell, never the link's own parent.
    QTest::newRow("..") << QByteArray("/a/link") << "../x.txt" << QByteArray("/a/x.txt")
                        << QByteArray("/a/x.txt") << QByteArray("/a");
    QTest::newRow("./..") << QByteArray("/a/link") << "./../x.txt" << QByteArray("/a/x.txt")
                          << QByteArray("/a/x.txt") << QByteArray("/a");
    QTest::newRow("doubled slashes")
        << QByteArray("/a/link") << ".//..//x.txt" << QByteArray("/a/x.txt")
        << QByteArray("/a/x.txt") << QByteArray("/a");
    QTest::newRow("absolute, through the link")
        << QByteArray("/b") << "%ROOT%/a/link/../x.txt" << QByteArray("/a/x.txt")
        << QByteArray("/a/x.txt") << QByteArray("/a");
    QTest::newRow("~/, through the link")
        << QByteArray("/b") << "~/../a/link/../x.txt" << QByteArray("/a/x.txt")
        << QByteArray("/a/x.txt") << QByteArray("/a");
    QTest::newRow("in the link's folder")
        << QByteArray("/a/link") << "x.txt" << QByteArray("/b/c/x.txt")
        << QByteArray("/a/link/x.txt") << QByteArray("/a/link");
    QTest::newRow("back into the link")
        << QByteArray("/a") << "link/../link/x.txt" << QByteArray("/b/c/x.txt")
        << QByteArray("/a/link/x.txt") << QByteArray("/a/link");
}

// The one path: the folder shown, the file the replace question names, the file written and the
// folder the next run shows are the same.
void SaveListDialogTest::typedPathIsTheFolderShownAndWritten()
{
    QFETCH(QByteArray, start);
    QFETCH(QString, typed);
    QFETCH(QByteArray, replaced);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, next);
    typed.replace(QStringLiteral("%ROOT%"), m_root->path());
    for (const char* folder : {"/a", "/b", "/b/c"}) {
        QCOMPARE(::mkdir((root() + folder).constData(), 0755), 0);
    }
    QCOMPARE(::symlink("../b/c", (root() + "/a/link").constData()), 0);
    for (const char* file : {"/a/x.txt", "/b/x.txt", "/b/c/x.txt"}) {
        Write(root() + file, file);
    }

    QVERIFY(run(start + "/Random Numbers", [&] {
        type(typed);
        QTest::keyClick(nameField(), Qt::Key_Return);
    }));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("\u2068x.txt\u2069 already exists.\nDo you want "
                                                 "to replace it?")});
    QCOMPARE(QByteArray::fromStdString(m_dialog->systemPath()), root() + written);
    // The list itself is written by the export; the dialog hands on the path. The replaced file
    // is the one the kernel reaches by that path.
    struct stat byPath = {};
    struct stat expected = {};
    QCOMPARE(::stat((root() + written).constData(), &byPath), 0);
    QCOMPARE(::stat((root() + replaced).constData(), &expected), 0);
    QCOMPARE(byPath.st_ino, expected.st_ino);

    QString shown;
    run(QByteArray::fromStdString(m_dialog->systemPath()).mid(root().size()),
        [&] { shown = m_dialog->directory(); });
    QCOMPARE(shown, QFile::decodeName(root() + next));
}

void SaveListDialogTest::listedNameWithAControlCharacterIsChosen_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a tab") << QByteArray("tab\there.txt");
    QTest::newRow("a line break") << QByteArray("line\nbreak.txt");
}

// Only a typed control character is refused: a listed name is the user's choice, not a typo.
void SaveListDialogTest::listedNameWithAControlCharacterIsChosen()
{
    QFETCH(QByteArray, name);
    Write(root() + "/home/" + name, "old");
    QVERIFY(run("/home/Random Numbers", [&] {
        auto* listing = m_dialog->findChild<FolderListing*>();
        const QModelIndex row = listing->indexOf(name);
        QVERIFY(row.isValid());
        view()->setCurrentIndex(row);
        QTest::keyClick(nameField(), Qt::Key_Return);
    }));
    QCOMPARE(m_boxes.size(), 1); // the replace question
    QCOMPARE(QByteArray::fromStdString(m_dialog->systemPath()), root() + "/home/" + name);
}

void SaveListDialogTest::newFolderRefusalsFitTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    const QString dots = QStringLiteral("\".\" is the folder shown and \"..\" the one above "
                                        "it: a new folder needs a name of its own.\nType "
                                        "another name.");
    QTest::newRow(".") << "." << dots;
    QTest::newRow("..") << ".." << dots;
    QTest::newRow("a slash") << "a/b"
                             << "cannot hold a slash";
    QTest::newRow("300 bytes") << QString(300, u'n') << "File name too long";
}

// Each refusal gives its own reason, and wraps within the screen however long the name.
void SaveListDialogTest::newFolderRefusalsFitTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    run("/home/Random Numbers", [&] {
        ModalWatch ask(
            [&](QWidget* modal) {
                auto* input = static_cast<QInputDialog*>(modal);
                input->setTextValue(name);
                input->accept();
            },
            4000, [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
        QTest::mouseClick(part<QToolButton>("newFolderButton"), Qt::LeftButton);
        QTRY_COMPARE(m_boxes.size(), 1);
    });
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().contains(refusal), qPrintable(m_boxes.first()));
    QVERIFY2(m_widest <= m_dialog->screen()->availableGeometry().width(),
             qPrintable(QString::number(m_widest)));
    QVERIFY2(m_overrun <= 0, qPrintable(QStringLiteral("%1 pixels past the edge").arg(m_overrun)));
}

void SaveListDialogTest::tildeNamesAUsersHome()
{
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user);
    // "~name" is that user's home folder, which the name opens.
    run("/home/Random Numbers", [&] {
        type(QStringLiteral("~") + QString::fromLocal8Bit(user->pw_name));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(m_dialog->directory(), QString::fromLocal8Bit(user->pw_dir));
        // A user who does not exist is a folder that does not exist, as in the shell.
        type(QStringLiteral("~no-such-user-here/x.txt"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.first().contains(QStringLiteral("does not exist")),
                 qPrintable(m_boxes.first()));
    });
}

void SaveListDialogTest::withoutHomeTheTildeIsThePasswordDatabasesHome()
{
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user);
    qunsetenv("HOME");
    run("/home/Random Numbers", [&] {
        type(QStringLiteral("~/"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(m_dialog->directory(), QString::fromLocal8Bit(user->pw_dir));
    });
    QCOMPARE(m_boxes, QStringList());
}

// With read but no search permission the names can be read, their status not: they are listed
// without sizes. Root is not bound by permissions: the reading is then done as "nobody".
void SaveListDialogTest::folderWithoutSearchPermissionListsItsNames()
{
    const QByteArray folder = root() + "/closed";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    Write(folder + "/kept.txt", "old");
    QCOMPARE(::mkdir((folder + "/inner").constData(), 0755), 0);
    QCOMPARE(::chmod(folder.constData(), 0744), 0);
    QCOMPARE(::chmod(root().constData(), 0755), 0);

    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        QByteArray found;
        if (const auto items = FolderListing::readFolder(folder)) {
            for (const FolderListing::Item& item : *items) {
                found += item.name + (item.folder ? "/" : "") + (item.known ? " known" : "") + '\n';
            }
        }
        const bool wrote =
            ::write(pipe[1], found.constData(), size_t(found.size())) == found.size();
        ::_exit(wrote ? 0 : 3);
    }
    ::close(pipe[1]);
    QByteArray found;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        found.append(buffer, got);
    }
    ::close(pipe[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QByteArrayList lines = found.split('\n');
    lines.removeAll(QByteArray());
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, (QByteArrayList{"inner/", "kept.txt"}));
}

// Tab goes through the dialog as it is laid out: "Look in" and its buttons, the places, the list,
// the name, the type, then Save and Cancel. (Back and Forward are off until there is a way back.)
void SaveListDialogTest::tabOrderFollowsTheLayout()
{
    QStringList order;
    run("/home/Random Numbers", [&] {
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        part<QWidget>("lookInCombo")->setFocus();
        for (int press = 0; press < 10; ++press) {
            // The named part the focus is in: "Look in"'s own field is a part of it.
            QWidget* at = QApplication::focusWidget();
            while (at && at != m_dialog.get() && at->objectName().isEmpty()) {
                at = at->parentWidget();
            }
            order << (at ? at->objectName() : QStringLiteral("(none)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    });
    const QStringList expected{QStringLiteral("lookInCombo"),     QStringLiteral("toParentButton"),
                               QStringLiteral("newFolderButton"), QStringLiteral("sidebar"),
                               QStringLiteral("folderView"),      QStringLiteral("fileNameEdit"),
                               QStringLiteral("fileTypeCombo"),   QStringLiteral("saveButton"),
                               QStringLiteral("cancelButton"),    QStringLiteral("lookInCombo")};
    QCOMPARE(order, expected);
}

// Files that another program makes or removes appear and vanish while the dialog is open.
void SaveListDialogTest::listFollowsTheFolder()
{
    run("/home/Random Numbers", [&] {
        Write(root() + "/home/arrived.txt", "new");
        QTRY_VERIFY_WITH_TIMEOUT(Listed(view()).contains(QStringLiteral("arrived.txt")), 5000);
        QCOMPARE(::unlink((root() + "/home/arrived.txt").constData()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Listed(view()).contains(QStringLiteral("arrived.txt")), 5000);
    });
}

// A folder removed while it is shown says so, and the dialog moves to its nearest parent that
// is still there.
void SaveListDialogTest::removedFolderIsReportedAndItsParentShown()
{
    QCOMPARE(::mkdir((root() + "/home/a").constData(), 0755), 0);
    QCOMPARE(::mkdir((root() + "/home/a/b").constData(), 0755), 0);
    run("/home/a/b/Random Numbers", [&] {
        QCOMPARE(::rmdir((root() + "/home/a/b").constData()), 0);
        QCOMPARE(::rmdir((root() + "/home/a").constData()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->directory(), QFile::decodeName(root() + "/home"), 5000);
    });
    QVERIFY2(m_boxes.value(0).contains(QStringLiteral("is no longer there")),
             qPrintable(m_boxes.value(0)));
}

void SaveListDialogTest::hiddenFilesOnRequest()
{
    Write(root() + "/home/.hidden.txt", "h");
    QCOMPARE(::mkdir((root() + "/home/.made here").constData(), 0755), 0);
    run("/home/Random Numbers", [&] {
        QVERIFY(!Listed(view()).contains(QStringLiteral(".hidden.txt")));
        QTest::keyClick(view(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(Listed(view()).contains(QStringLiteral(".hidden.txt")));
        QVERIFY(Listed(view()).contains(QStringLiteral(".made here")));
        // The list's context menu has the same switch, checked now.
        QAction* toggle = nullptr;
        for (QAction* action : view()->actions()) {
            if (action->isCheckable() && action->text().contains(QStringLiteral("hidden"))) {
                toggle = action;
            }
        }
        QVERIFY(toggle);
        QVERIFY(toggle->isChecked());
        QCOMPARE(view()->contextMenuPolicy(), Qt::ActionsContextMenu);
        toggle->trigger();
        QTRY_VERIFY(!Listed(view()).contains(QStringLiteral(".hidden.txt")));
    });
}

void SaveListDialogTest::sortsByAnyColumn()
{
    QCOMPARE(::mkdir((root() + "/home/folder").constData(), 0755), 0);
    Write(root() + "/home/a big.txt", QByteArray(3000, 'x'));
    Write(root() + "/home/b small.txt", "x");
    Write(root() + "/home/c middle.txt", QByteArray(200, 'x'));
    run("/home/Random Numbers", [&] {
        QVERIFY(view()->isSortingEnabled());
        QCOMPARE(Listed(view()),
                 (QStringList{"folder", "a big.txt", "b small.txt", "c middle.txt"}));
        QHeaderView* header = view()->header();
        const QPoint size(header->sectionViewportPosition(FolderListing::Size) + 5, 5);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size);
        QCOMPARE(Listed(view()),
                 (QStringList{"folder", "b small.txt", "c middle.txt", "a big.txt"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size);
        QCOMPARE(Listed(view()),
                 (QStringList{"folder", "a big.txt", "c middle.txt", "b small.txt"}));
    });
}

// A folder whose reading blocks (a stalled network or FUSE mount) leaves the dialog answering:
// Escape closes it at once, while the reading still waits.
void SaveListDialogTest::blockedListingLeavesTheDialogAtHand()
{
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    auto* listing = m_dialog->findChild<FolderListing*>();
    QVERIFY(listing);
    listing->setReader([gate](const QByteArray& folder) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        return FolderListing::readFolder(folder);
    });
    m_dialog->setFileName(QFile::decodeName(root() + "/home/Random Numbers"));
    bool stillReading = false;
    ModalWatch watch(
        [&](QWidget*) {
            stillReading = listing->isListing();
            QTest::keyClick(nameField(), Qt::Key_Escape);
        },
        8000, [this](QWidget* modal) { return modal == m_dialog.get(); });
    QVERIFY(!m_dialog->execute());
    QVERIFY(watch.opened());
    QVERIFY(stillReading);
    QVERIFY(listing->isListing()); // closed while the reading still waits
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    QTRY_VERIFY(!listing->isListing());
}

void SaveListDialogTest::completesTypedNames()
{
    Write(root() + "/home/January.txt", "1");
    Write(root() + "/home/June.txt", "1");
    run("/home/Random Numbers", [&] {
        QCompleter* completer = nameField()->completer();
        QVERIFY(completer);
        nameField()->setFocus();
        nameField()->selectAll();
        QTest::keyClicks(nameField(), QStringLiteral("Jan"));
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->currentCompletion(), QStringLiteral("January.txt"));
        completer->popup()->hide();
    });
}

void SaveListDialogTest::placesListHomeUserFoldersAndBookmarks()
{
    const QByteArray home = root() + "/home";
    QCOMPARE(::mkdir((home + "/Documents").constData(), 0755), 0);
    QCOMPARE(::mkdir((home + "/.config").constData(), 0755), 0);
    QCOMPARE(::mkdir((home + "/.config/gtk-3.0").constData(), 0755), 0);
    QCOMPARE(::mkdir((root() + "/marked").constData(), 0755), 0);
    Write(home + "/.config/gtk-3.0/bookmarks",
          "file://" + QUrl::toPercentEncoding(QFile::decodeName(root() + "/marked"), "/") +
              " Marked place\nfile:///no/such/folder Gone\n");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    run("/home/Random Numbers", [&] {
        auto* places = part<QListWidget>("sidebar");
        QVERIFY(places);
        QStringList names;
        for (int row = 0; row < places->count(); ++row) {
            names << places->item(row)->text();
        }
        QVERIFY2(names.contains(QStringLiteral("Marked place")), qPrintable(names.join(", ")));
        QVERIFY(!names.contains(QStringLiteral("Gone")));
        // Clicking a place shows it.
        for (int row = 0; row < places->count(); ++row) {
            if (places->item(row)->text() == QStringLiteral("Marked place")) {
                places->setCurrentRow(row);
                emit places->itemActivated(places->item(row));
            }
        }
        QCOMPARE(m_dialog->directory(), QFile::decodeName(root() + "/marked"));
    });
    qunsetenv("XDG_CONFIG_HOME");
}

void SaveListDialogTest::backAndForward()
{
    QCOMPARE(::mkdir((root() + "/home/sub").constData(), 0755), 0);
    run("/home/Random Numbers", [&] {
        type(QStringLiteral("sub"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(m_dialog->directory(), QFile::decodeName(root() + "/home/sub"));
        QTest::keyClick(nameField(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(m_dialog->directory(), QFile::decodeName(root() + "/home"));
        QTest::keyClick(nameField(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(m_dialog->directory(), QFile::decodeName(root() + "/home/sub"));
    });
}

void SaveListDialogTest::lookInIsEditableWithItsHistory()
{
    QCOMPARE(::mkdir((root() + "/home/sub").constData(), 0755), 0);
    run("/home/Random Numbers", [&] {
        auto* lookIn = part<QComboBox>("lookInCombo");
        QVERIFY(lookIn);
        QVERIFY(lookIn->isEditable());
        lookIn->lineEdit()->setText(QFile::decodeName(root() + "/home/sub"));
        QTest::keyClick(lookIn->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_dialog->directory(), QFile::decodeName(root() + "/home/sub"));
        QStringList history;
        for (int row = 0; row < lookIn->count(); ++row) {
            history << lookIn->itemText(row);
        }
        QVERIFY2(history.contains(QFile::decodeName(root() + "/home")),
                 qPrintable(history.join(", ")));
    });
}

QTEST_MAIN(SaveListDialogTest)
#include "save_list_dialog_test.moc"
