#include "dialogs/folder_listing.h"
#include "dialogs/save_list_dialog.h"
#include "dialogs/typed_name.h"
#include "messages/directional_isolation.h"
#include "widgets/accessible/announcement.h"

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

namespace belmira {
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
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const QByteArray& path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0;
}

QByteArray CurrentFolder()
{
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? QByteArray(folder) : QByteArrayLiteral("/");
}

QByteArray HomeFolder()
{
    const QByteArray home = qgetenv("HOME");
    return home.startsWith('/') ? home : QFile::encodeName(QDir::homePath());
}

// `folder` with its "." and ".." steps and doubled slashes taken out, as a shell's cd does, so
// that the folder shown and its parent are the ones the user went through.
QByteArray Cleaned(const QByteArray& folder)
{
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

} // namespace

struct SaveListDialog::Parts
{
    explicit Parts(SaveListDialog* dialog) : q(dialog) {}

    // The file system's bytes of what the name field holds: the bytes of the name chosen from
    // the list while the field still shows it, else the typed text's.
    QByteArray typedBytes() const;
    // Shows `folder`, given as the file system's bytes.
    void openFolder(const QByteArray& folder);
    // Puts `name` into the name field, selected when `select` (to be typed over).
    void showName(const QByteArray& name, bool select = true);
    void chooseEntry(const QModelIndex& index);
    void openEntry(const QModelIndex& index);
    void openParent();
    // Asks for a name, makes the folder in the folder shown and opens it.
    void createFolder();

    SaveListDialog* q;
    QString m_nameFilter;
    QByteArray m_path;
    QByteArray m_folder;
    QByteArray m_chosenName;    // the bytes of the name last put into the field
    QString m_chosenText;       // and how the field showed them
    bool m_listingAnew = false; // the list's current row is set by the dialog, not chosen
    FolderListing* m_listing = nullptr;
    QLineEdit* m_lookIn = nullptr;
    QToolButton* m_parent = nullptr;
    QToolButton* m_newFolder = nullptr;
    QTreeView* m_view = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

SaveListDialog::SaveListDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<Parts>(this))
{
    setWindowTitle(QtText("Save As"));
    setSizeGripEnabled(true);
    d->m_nameFilter = tr("Text Files (*.txt)");

    d->m_listing = new FolderListing(this);
    d->m_lookIn = new QLineEdit;
    d->m_lookIn->setObjectName(QStringLiteral("lookInEdit"));
    d->m_lookIn->setReadOnly(true);
    d->m_parent = new QToolButton;
    d->m_parent->setObjectName(QStringLiteral("toParentButton"));
    d->m_parent->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent, nullptr, this));
    d->m_parent->setToolTip(QtText("Parent Directory"));
    d->m_parent->setAccessibleName(QtText("Parent Directory"));
    d->m_parent->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    d->m_parent->setAutoRaise(true);
    connect(d->m_parent, &QToolButton::clicked, this, [this] { d->openParent(); });
    d->m_newFolder = new QToolButton;
    d->m_newFolder->setObjectName(QStringLiteral("newFolderButton"));
    d->m_newFolder->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder, nullptr, this));
    d->m_newFolder->setToolTip(QtText("Create New Folder"));
    d->m_newFolder->setAccessibleName(QtText("Create New Folder"));
    d->m_newFolder->setAutoRaise(true);
    // As in the save dialog of the desktop the program was first made for.
    d->m_newFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(d->m_newFolder, &QToolButton::clicked, this, [this] { d->createFolder(); });

    d->m_view = new QTreeView;
    d->m_view->setObjectName(QStringLiteral("folderView"));
    d->m_view->setAccessibleName(tr("Files"));
    d->m_view->setModel(d->m_listing);
    d->m_view->setRootIsDecorated(false);
    d->m_view->setItemsExpandable(false);
    d->m_view->setUniformRowHeights(true);
    d->m_view->setAllColumnsShowFocus(true);
    d->m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->m_view->installEventFilter(this);
    QHeaderView* header = d->m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The name takes the room left; every other column is as wide as its longest text.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FolderListing::Name, QHeaderView::Stretch);
    connect(d->m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { d->chooseEntry(current); });
    connect(d->m_view, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { d->openEntry(index); });

    d->m_name = new QLineEdit;
    d->m_name->setObjectName(QStringLiteral("fileNameEdit"));
    d->m_type = new QComboBox;
    d->m_type->setObjectName(QStringLiteral("fileTypeCombo"));
    // One file type, shown by its caption alone.
    d->m_type->addItem(
        QString(d->m_nameFilter).remove(QRegularExpression(QStringLiteral(R"(\s*\(.*\)$)"))));
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Before Qt 6.5 a combo box does not tell assistive technology its chosen item: the
    // description carries it, as in the font dialog.
    d->m_type->setAccessibleDescription(d->m_type->currentText());
#endif

    d->m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Vertical);
    QPushButton* save = d->m_buttons->button(QDialogButtonBox::Save);
    save->setText(QtText("&Save"));
    connect(d->m_buttons, &QDialogButtonBox::accepted, this, &SaveListDialog::accept);
    connect(d->m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(d->m_name, &QLineEdit::textChanged, save,
            [save](const QString& text) { save->setEnabled(!text.isEmpty()); });

    const auto label = [](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text);
        caption->setBuddy(buddy);
        return caption;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QtText("Look in:"), d->m_lookIn), 0, 0);
    auto* lookInRow = new QHBoxLayout;
    lookInRow->addWidget(d->m_lookIn);
    lookInRow->addWidget(d->m_parent);
    lookInRow->addWidget(d->m_newFolder);
    grid->addLayout(lookInRow, 0, 1, 1, 2);
    grid->addWidget(d->m_view, 1, 0, 1, 3);
    grid->addWidget(label(QtText("File &name:"), d->m_name), 2, 0);
    grid->addWidget(d->m_name, 2, 1);
    grid->addWidget(label(QtText("Files of type:"), d->m_type), 3, 0);
    grid->addWidget(d->m_type, 3, 1);
    grid->addWidget(d->m_buttons, 2, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    // Enter in the name field saves; made default once the dialog holds the button.
    save->setDefault(true);
    setTabOrder(d->m_name, d->m_type);
    setTabOrder(d->m_type, d->m_view);
    setTabOrder(d->m_view, d->m_lookIn);

    // Room for a long name beside the other columns, within the screen.
    const QFontMetrics metrics = fontMetrics();
    QSize size(metrics.averageCharWidth() * 90, metrics.height() * 24);
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size.expandedTo(minimumSizeHint()));
}

// The view goes before its parts: torn down with the dialog, it would still report a current
// row to them.
SaveListDialog::~SaveListDialog()
{
    delete d->m_view;
}

QString SaveListDialog::fileName() const
{
    return QFile::decodeName(d->m_path);
}

void SaveListDialog::setFileName(const QString& name)
{
    d->m_path = QFile::encodeName(name);
}

std::string SaveListDialog::systemPath() const
{
    return d->m_path.toStdString();
}

QStringList SaveListDialog::nameFilters() const
{
    return {d->m_nameFilter};
}

QString SaveListDialog::directory() const
{
    return QFile::decodeName(d->m_folder);
}

void SaveListDialog::setDirectory(const QString& folder)
{
    d->openFolder(QFile::encodeName(folder));
}

void SaveListDialog::Parts::openFolder(const QByteArray& folder)
{
    const QByteArray before = m_folder;
    m_folder = Cleaned(folder);
    m_lookIn->setText(FolderListing::shown(m_folder));
    m_listing->list(m_folder, QByteArrayLiteral(".txt"));
    m_parent->setEnabled(m_folder != "/");
    // The list keeps a current row, its first: the rows are made anew under the list's focus,
    // and without one a screen reader would have nothing left to read there. It is not chosen,
    // so the name typed stays.
    m_listingAnew = true;
    m_view->selectionModel()->setCurrentIndex(m_listing->index(0, 0),
                                              QItemSelectionModel::NoUpdate);
    m_listingAnew = false;
    // A folder opened in the dialog is said by its name, wherever the focus is.
    if (q->isVisible() && m_folder != before) {
        const qsizetype slash = m_folder.lastIndexOf('/');
        AnnounceToScreenReader(m_view, m_folder == "/"
                                           ? QStringLiteral("/")
                                           : FolderListing::shown(m_folder.mid(slash + 1)));
    }
}

bool SaveListDialog::execute()
{
    const qsizetype slash = d->m_path.lastIndexOf('/');
    d->openFolder(slash < 0    ? CurrentFolder()
                  : slash == 0 ? QByteArrayLiteral("/")
                               : d->m_path.left(slash));
    d->showName(d->m_path.mid(slash + 1));
    d->m_name->setFocus();
    return exec() == QDialog::Accepted;
}

QByteArray SaveListDialog::Parts::typedBytes() const
{
    const QString text = m_name->text();
    return text == m_chosenText ? m_chosenName : QFile::encodeName(text);
}

void SaveListDialog::Parts::showName(const QByteArray& name, bool select)
{
    m_chosenName = name;
    m_chosenText = FolderListing::shown(name);
    m_name->setText(m_chosenText);
    if (select) {
        m_name->selectAll();
    }
}

void SaveListDialog::Parts::chooseEntry(const QModelIndex& index)
{
    // Not selected while the list has the focus: a screen reader would speak the field's new
    // selection over the row ("old.txt selected"). Tab into the field selects it all.
    if (!m_listingAnew && index.isValid() && !m_listing->isFolder(index)) {
        showName(m_listing->name(index), false);
    }
}

void SaveListDialog::Parts::openEntry(const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    if (m_listing->isFolder(index)) {
        openFolder(m_folder + '/' + m_listing->name(index));
    } else {
        showName(m_listing->name(index));
        q->accept();
    }
}

void SaveListDialog::Parts::openParent()
{
    openFolder(m_folder + "/..");
}

void SaveListDialog::Parts::createFolder()
{
    // The first of "New Folder", "New Folder 2", ... that is not taken.
    QString proposed = QtText("New Folder");
    for (int number = 2; Exists(m_folder + '/' + QFile::encodeName(proposed)); ++number) {
        proposed = QtText("New Folder") + QStringLiteral(" %1").arg(number);
    }
    QInputDialog ask(q);
    ask.setObjectName(QStringLiteral("newFolderName"));
    ask.setWindowTitle(QtText("Create New Folder"));
    ask.setLabelText(SaveListDialog::tr("Name of the new folder:"));
    ask.setTextValue(proposed);
    if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty()) {
        return;
    }
    const QString name = ask.textValue();
    if (HoldsControlCharacter(name) || name.contains(u'/') || name == u"." || name == u"..") {
        QMessageBox::warning(
            q, q->windowTitle(),
            SaveListDialog::tr("A folder name cannot hold a slash, a line break or another "
                               "control character.\nType the name without it."));
        return;
    }
    const QByteArray folder = m_folder + '/' + QFile::encodeName(name);
    if (::mkdir(folder.constData(), 0777) != 0) {
        QMessageBox::warning(
            q, q->windowTitle(),
            SaveListDialog::tr("The folder \"%1\" cannot be created.\n%2")
                .arg(Isolated(name), QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    openFolder(folder);
    m_name->setFocus();
}

bool SaveListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the folder or saves under the name chosen in the list, and Backspace goes up
    // a folder, as in Qt's dialog; the dialog's default button does not take Enter from the list.
    if (watched == d->m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = d->m_view->currentIndex();
            if (current.isValid()) {
                d->openEntry(current);
            } else {
                accept();
            }
            return true;
        }
        if (key == Qt::Key_Backspace) {
            d->openParent();
            return true;
        }
    }
    // Qt tells assistive technology of the list's current row only when it changes under the
    // focus: made current again once the list has the focus, it is what a screen reader reads.
    if (watched == d->m_view && event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QModelIndex current = d->m_view->currentIndex();
                if (!current.isValid() || !d->m_view->hasFocus()) {
                    return;
                }
                d->m_listingAnew = true;
                d->m_view->selectionModel()->setCurrentIndex(QModelIndex(),
                                                             QItemSelectionModel::NoUpdate);
                d->m_view->selectionModel()->setCurrentIndex(current,
                                                             QItemSelectionModel::NoUpdate);
                d->m_listingAnew = false;
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void SaveListDialog::accept()
{
    NameSurroundings around;
    around.folder = d->m_folder;
    around.home = HomeFolder();
    around.isFolder = IsFolder;
    around.longestName = [](const QByteArray& folder) {
        const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
        return limit > 0 ? qsizetype(limit) : NAME_MAX;
    };
    const TypedName typed = ReadTypedName(d->typedBytes(), around);
    const auto refuse = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
    switch (typed.outcome) {
    case TypedName::Outcome::Nothing:
        return;
    case TypedName::Outcome::ControlCharacter:
        refuse(tr("A file name cannot hold a line break, a tab or another control character.\n"
                  "Type the name without it."));
        return;
    case TypedName::Outcome::OpenFolder:
        d->openFolder(typed.path);
        d->m_name->clear();
        return;
    case TypedName::Outcome::MissingFolder:
        refuse(tr("The folder \"%1\" does not exist.\nCheck the path and try again.")
                   .arg(Isolated(FolderListing::shown(typed.path))));
        return;
    case TypedName::Outcome::TooLong:
        refuse(tr("The file name is %1 bytes long, and this folder takes names of at most %2 "
                  "bytes.\nType a shorter name.")
                   .arg(typed.length)
                   .arg(typed.longest));
        return;
    case TypedName::Outcome::Save:
        break;
    }
    const QByteArray name = typed.path.mid(typed.path.lastIndexOf('/') + 1);
    if (Exists(typed.path) &&
        QMessageBox::warning(this, windowTitle(),
                             QtText("%1 already exists.\nDo you want to replace it?")
                                 .arg(Isolated(FolderListing::shown(name))),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    d->m_path = typed.path;
    QDialog::accept();
}

} // namespace belmira
