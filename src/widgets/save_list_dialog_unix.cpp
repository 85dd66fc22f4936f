/*
 * The save dialog built from plain widgets on Unix. It works on byte paths rather than QString, so
 * a file is named with exactly the bytes read from a folder or typed. execute() first hands over
 * to the desktop's chooser and only runs its own window when none is offered. setDirectory() keeps
 * the shown folder, the "Look in" field and the listing in step, and list clicks fill the name
 * field through showName(). accept() resolves the typed name against the shown folder, checks it,
 * and stores the result in m_path for fileName().
 */
#include "widgets/desktop_save_chooser.h"
#include "widgets/directional_isolation.h"
#include "widgets/folder_listing.h"
#include "widgets/save_list_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where Qt's file dialog has the words, its own translations give them: a context that is not a
// literal keeps these out of the program's catalogues.
constexpr char kQtContext[] = "QFileDialog";

QString QtText(const char* text)
{
    return QCoreApplication::translate(kQtContext, text);
}

bool IsFolder(const QByteArray& path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const QByteArray& path)
{
    struct stat status = {};
    // lstat does not follow links, so a dangling link still counts as taken, both for the replace
    // question and for numbering new folders.
    return ::lstat(path.constData(), &status) == 0;
}

QByteArray CurrentFolder()
{
    char folder[PATH_MAX];
    // When getcwd fails, for a removed folder or one longer than the buffer, the dialog starts at
    // the root.
    return ::getcwd(folder, sizeof folder) ? QByteArray(folder) : QByteArrayLiteral("/");
}

QByteArray HomeFolder()
{
    const QByteArray home = qgetenv("HOME");
    // HOME is used only when it is an absolute path; otherwise Qt's home folder is used, encoded
    // for the file system.
    return home.startsWith('/') ? home : QFile::encodeName(QDir::homePath());
}

// `folder` with its "." and ".." steps and doubled slashes taken out, as a shell's cd does, so
// that the folder shown and its parent are the ones the user went through.
QByteArray Cleaned(const QByteArray& folder)
{
    // Each ".." drops the step before it without asking the file system, so links are not
    // resolved. "/home/u/../v/./w//" gives "/home/v/w", "/.." gives "/", and a relative "a/b"
    // comes out as "/a/b".
    QList<QByteArray> steps;
    for (const QByteArray& step : folder.split('/')) {
        if (step == "..") {
            if (!steps.isEmpty()) {
                steps.removeLast();
            }
        } else if (!step.isEmpty() && step != ".") {
            steps.append(step);
        }
    }
    QByteArray cleaned;
    for (const QByteArray& step : steps) {
        cleaned += '/' + step;
    }
    return cleaned.isEmpty() ? QByteArrayLiteral("/") : cleaned;
}

// A line break, a tab and the other control characters, which a person cannot see in a name.
bool HoldsControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        // Other_Control takes in the C0 and C1 controls; the line and paragraph separators are
        // added because they break a line too.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

} // namespace

SaveListDialog::SaveListDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QtText("Save As"));
    setSizeGripEnabled(true);
    m_nameFilter = tr("Text Files (*.txt)");

    m_listing = new FolderListing(this);
    m_lookIn = new QLineEdit;
    m_lookIn->setObjectName(QStringLiteral("lookInEdit"));
    m_lookIn->setReadOnly(true);
    m_parent = new QToolButton;
    m_parent->setObjectName(QStringLiteral("toParentButton"));
    m_parent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent, nullptr, this));
    m_parent->setToolTip(QtText("Parent Directory"));
    m_parent->setAccessibleName(QtText("Parent Directory"));
    m_parent->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    m_parent->setAutoRaise(true);
    connect(m_parent, &QToolButton::clicked, this, &SaveListDialog::openParent);
    m_newFolder = new QToolButton;
    m_newFolder->setObjectName(QStringLiteral("newFolderButton"));
    m_newFolder->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder, nullptr, this));
    m_newFolder->setToolTip(QtText("Create New Folder"));
    m_newFolder->setAccessibleName(QtText("Create New Folder"));
    m_newFolder->setAutoRaise(true);
    // As in the save dialog of the desktop the program was first made for.
    m_newFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(m_newFolder, &QToolButton::clicked, this, &SaveListDialog::createFolder);

    m_view = new QTreeView;
    m_view->setObjectName(QStringLiteral("folderView"));
    m_view->setModel(m_listing);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->installEventFilter(this);
    QHeaderView* header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The name takes the room left; every other column is as wide as its longest text.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FolderListing::Name, QHeaderView::Stretch);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { chooseEntry(current); });
    connect(m_view, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { openEntry(index); });

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("fileNameEdit"));
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("fileTypeCombo"));
    // One file type, shown by its caption alone.
    m_type->addItem(
        QString(m_nameFilter).remove(QRegularExpression(QStringLiteral(R"(\s*\(.*\)$)"))));

    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Vertical);
    QPushButton* save = m_buttons->button(QDialogButtonBox::Save);
    save->setText(QtText("&Save"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &SaveListDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Save follows the field's content. setText in showName() emits textChanged too, so a
    // filled-in name enables it.
    connect(m_name, &QLineEdit::textChanged, save,
            [save](const QString& text) { save->setEnabled(!text.isEmpty()); });

    const auto label = [](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text);
        caption->setBuddy(buddy);
        return caption;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QtText("Look in:"), m_lookIn), 0, 0);
    auto* lookInRow = new QHBoxLayout;
    lookInRow->addWidget(m_lookIn);
    lookInRow->addWidget(m_parent);
    lookInRow->addWidget(m_newFolder);
    grid->addLayout(lookInRow, 0, 1, 1, 2);
    grid->addWidget(m_view, 1, 0, 1, 3);
    grid->addWidget(label(QtText("File &name:"), m_name), 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(label(QtText("Files of type:"), m_type), 3, 0);
    grid->addWidget(m_type, 3, 1);
    grid->addWidget(m_buttons, 2, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    // Enter in the name field saves; made default once the dialog holds the button.
    save->setDefault(true);
    setTabOrder(m_name, m_type);
    setTabOrder(m_type, m_view);
    setTabOrder(m_view, m_lookIn);

    // Room for a long name beside the other columns, within the screen.
    const QFontMetrics metrics = fontMetrics();
    // The size is 90 average characters by 24 lines, at most nine tenths of the screen's free area
    // each way. It is never below the layout's minimum, which wins over the screen limit.
    QSize size(metrics.averageCharWidth() * 90, metrics.height() * 24);
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size.expandedTo(minimumSizeHint()));
}

QString SaveListDialog::fileName() const
{
    return QFile::decodeName(m_path);
}

void SaveListDialog::setFileName(const QString& name)
{
    m_path = QFile::encodeName(name);
}

void SaveListDialog::setDirectory(const QByteArray& folder)
{
    // The path is cleaned first, so the root test below holds alike for "/", "//" or "/a/..".
    m_folder = Cleaned(folder);
    m_lookIn->setText(FolderListing::shown(m_folder));
    m_listing->list(m_folder, QByteArrayLiteral(".txt"));
    m_parent->setEnabled(m_folder != "/");
}

bool SaveListDialog::execute()
{
    // The desktop's own chooser wherever the platform theme offers one: it takes names
    // literally, and it is the dialog a user of that desktop knows.
    switch (belmira::DesktopSaveChooser::run(parentWidget(), m_path)) {
    case belmira::DesktopSaveChooser::Outcome::Chosen:
        return true;
    case belmira::DesktopSaveChooser::Outcome::Cancelled:
        return false;
    // Only when no desktop chooser is offered does the dialog's own window run.
    case belmira::DesktopSaveChooser::Outcome::NotOffered:
        break;
    }
    // "/tmp/list.txt" opens /tmp with "list.txt" in the field, and "/x" opens the root. A path
    // with no slash opens the current folder with the whole path as the name.
    const qsizetype slash = m_path.lastIndexOf('/');
    setDirectory(slash < 0    ? CurrentFolder()
                 : slash == 0 ? QByteArrayLiteral("/")
                              : m_path.left(slash));
    showName(m_path.mid(slash + 1));
    m_name->setFocus();
    return exec() == QDialog::Accepted;
}

QByteArray SaveListDialog::typedBytes() const
{
    const QString text = m_name->text();
    // While the field still shows exactly the name taken from the list or from m_path, the
    // original bytes are used rather than the shown text encoded anew. Once the user edits it, the
    // edited text is encoded.
    return text == m_chosenText ? m_chosenName : QFile::encodeName(text);
}

void SaveListDialog::showName(const QByteArray& name)
{
    m_chosenName = name;
    m_chosenText = FolderListing::shown(name);
    m_name->setText(m_chosenText);
    // Selected, so typing replaces the proposed name.
    m_name->selectAll();
}

void SaveListDialog::chooseEntry(const QModelIndex& index)
{
    // Moving onto a folder leaves the typed name as it is.
    if (index.isValid() && !m_listing->isFolder(index)) {
        showName(m_listing->name(index));
    }
}

void SaveListDialog::openEntry(const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    if (m_listing->isFolder(index)) {
        setDirectory(m_folder + '/' + m_listing->name(index));
    } else {
        showName(m_listing->name(index));
        // Goes through accept(), so a listed file still meets the replace question.
        accept();
    }
}

void SaveListDialog::openParent()
{
    // Cleaned() takes off the last step. At the root, "/.." stays "/", which Backspace in the list
    // can still ask for.
    setDirectory(m_folder + "/..");
}

void SaveListDialog::createFolder()
{
    // The first of "New Folder", "New Folder 2", ... that is not taken.
    QString proposed = QtText("New Folder");
    // Exists() checks the encoded name, so "New Folder 2" is offered when "New Folder" is taken,
    // and "New Folder 3" when both are.
    for (int number = 2; Exists(m_folder + '/' + QFile::encodeName(proposed)); ++number) {
        proposed = QtText("New Folder") + QStringLiteral(" %1").arg(number);
    }
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("newFolderName"));
    ask.setWindowTitle(QtText("Create New Folder"));
    ask.setLabelText(tr("Name of the new folder:"));
    ask.setTextValue(proposed);
    if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty()) {
        return;
    }
    const QString name = ask.textValue();
    // "." and ".." would name existing folders rather than a new one.
    if (HoldsControlCharacter(name) || name.contains(u'/') || name == u"." || name == u"..") {
        QMessageBox::warning(this, windowTitle(),
                             tr("A folder name cannot hold a slash, a line break or another "
                                "control character.\nType the name without it."));
        return;
    }
    const QByteArray folder = m_folder + '/' + QFile::encodeName(name);
    // The requested mode is reduced by the process's umask, as mkdir does.
    if (::mkdir(folder.constData(), 0777) != 0) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("The folder \"%1\" cannot be created.\n%2")
                .arg(belmira::Isolated(name), QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    setDirectory(folder);
    m_name->setFocus();
}

bool SaveListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the folder or saves under the name chosen in the list, and Backspace goes up
    // a folder, as in Qt's dialog; the dialog's default button does not take Enter from the list.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = m_view->currentIndex();
            if (current.isValid()) {
                openEntry(current);
            } else {
                // With no current row, Enter saves under the typed name.
                accept();
            }
            return true;
        }
        if (key == Qt::Key_Backspace) {
            openParent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SaveListDialog::accept()
{
    const QByteArray typed = typedBytes();
    // Enter in the list reaches here whatever the Save button's state; with nothing typed the
    // dialog just stays open.
    if (typed.isEmpty()) {
        return;
    }
    const auto refuse = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
    if (HoldsControlCharacter(FolderListing::shown(typed))) {
        refuse(tr("A file name cannot hold a line break, a tab or another control character.\n"
                  "Type the name without it."));
        return;
    }

    // A path names its own folder, ~/ the home folder; any other name is in the folder shown.
    QByteArray path;
    // Only "~" and "~/..." expand; "~name" is an ordinary name in the shown folder.
    if (typed == "~" || typed.startsWith("~/")) {
        path = HomeFolder() + typed.mid(1);
    } else if (typed.startsWith('/')) {
        path = typed;
    } else {
        path = m_folder + '/' + typed;
    }
    // A name that leads to a folder, such as "..", "/tmp" or "docs", opens it and clears the field
    // instead of saving.
    if (IsFolder(path)) {
        setDirectory(path);
        m_name->clear();
        return;
    }
    const qsizetype slash = path.lastIndexOf('/');
    // A slash at 0 means a file in the root. A trailing slash leaves the name empty, which is
    // refused below as a missing folder.
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || !IsFolder(folder)) {
        refuse(tr("The folder \"%1\" does not exist.\nCheck the path and try again.")
                   .arg(belmira::Isolated(FolderListing::shown(folder))));
        return;
    }
    // Any dot keeps the name as typed: "notes" becomes "notes.txt", while "notes.md" and
    // ".profile" stay.
    if (!name.contains('.')) {
        name += ".txt";
        path += ".txt";
    }
    // The limit is the file system's, in bytes, and so differs from folder to folder.
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    // pathconf gives -1 when the file system sets no limit or the call fails, and NAME_MAX is then
    // used. The name is measured after ".txt" is added.
    const qsizetype longest = limit > 0 ? qsizetype(limit) : NAME_MAX;
    if (name.size() > longest) {
        refuse(tr("The file name is %1 bytes long, and this folder takes names of at most %2 "
                  "bytes.\nType a shorter name.")
                   .arg(name.size())
                   .arg(longest));
        return;
    }
    // The replace question defaults to No, so Enter keeps the existing file.
    if (Exists(path) &&
        QMessageBox::warning(this, windowTitle(),
                             QtText("%1 already exists.\nDo you want to replace it?")
                                 .arg(belmira::Isolated(FolderListing::shown(name))),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Only here is m_path set, so a cancelled or refused run leaves fileName() as it was.
    m_path = path;
    QDialog::accept();
}
