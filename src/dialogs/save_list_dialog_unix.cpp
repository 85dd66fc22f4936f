#include "dialogs/desktop_save_chooser.h"
#include "dialogs/error_box.h"
#include "dialogs/folder_listing.h"
#include "dialogs/places.h"
#include "dialogs/save_list_dialog.h"
#include "dialogs/typed_name.h"
#include "messages/directional_isolation.h"
#include "widgets/accessible/announcement.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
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
#include <QListWidget>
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
#include <pwd.h>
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

// The home folder of the user named, from the password database; empty for no such user.
QByteArray HomeOf(const QByteArray& user)
{
    const passwd* entry = ::getpwnam(user.constData());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? QByteArray(entry->pw_dir)
                                                             : QByteArray();
}

// HOME where it names a folder, else the password database's home of the user, as the shell and
// GLib have it; empty where there is neither.
QByteArray HomeFolder()
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? QByteArray(entry->pw_dir)
                                                             : QByteArray();
}

// A warning over the dialog whose lines fit the screen, however long an unbroken name in it.
void Warn(QWidget* over, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, over->windowTitle(), QString(), QMessageBox::Ok, over);
    const QScreen* screen = over->screen();
    const int width = screen ? screen->availableGeometry().width() / 2 : 600;
    box.setText(
        FittedText(text, box.font(), qMin(width, box.fontMetrics().averageCharWidth() * 60), 40));
    box.exec();
}

// The replace question, Qt's own words, its lines fitting the screen as the warnings' do.
bool AskToReplace(QWidget* over, const QByteArray& name)
{
    QMessageBox box(QMessageBox::Warning, over->windowTitle(), QString(),
                    QMessageBox::Yes | QMessageBox::No, over);
    box.setDefaultButton(QMessageBox::No);
    const QScreen* screen = over->screen();
    const int width = screen ? screen->availableGeometry().width() / 2 : 600;
    box.setText(FittedText(QtText("%1 already exists.\nDo you want to replace it?")
                               .arg(Isolated(FolderListing::shown(name))),
                           box.font(), qMin(width, box.fontMetrics().averageCharWidth() * 60), 40));
    return box.exec() == QMessageBox::Yes;
}

} // namespace

struct SaveListDialog::Parts
{
    explicit Parts(SaveListDialog* dialog) : q(dialog) {}

    // The file system's bytes of what the name field holds: the bytes of the name chosen from
    // the list while the field still shows it, else the typed text's.
    QByteArray typedBytes() const;
    // Whether the field holds a name chosen, not typed: a listed one, or the last name saved.
    bool nameChosen() const { return !m_chosenText.isEmpty() && m_name->text() == m_chosenText; }
    // Shows `folder`, given as the file system's bytes; a new step of Back's history unless it
    // is Back or Forward that goes there.
    void openFolder(const QByteArray& folder, bool newStep = true);
    // The places as they are now: the bookmarks and user folders may have changed.
    void fillPlaces();
    // Opens the folder typed into "Look in", or says it is not there.
    void openTypedFolder(const QString& text);
    // Puts `name` into the name field, selected when `select` (to be typed over).
    void showName(const QByteArray& name, bool select = true);
    // Gives the list a current row again once it is listed anew: the row it had, by its name,
    // else its first. A screen reader would otherwise have nothing left to read there.
    void keepCurrentRow();
    void chooseEntry(const QModelIndex& index);
    void openEntry(const QModelIndex& index);
    void openParent();
    void goBack();
    void goForward();
    // The folder shown went away: the nearest parent still there is shown, and the user told.
    void folderGone();
    // Asks for a name, makes the folder in the folder shown and opens it.
    void createFolder();

    SaveListDialog* q;
    QString m_nameFilter;
    QByteArray m_path;
    QByteArray m_folder;
    QByteArray m_chosenName;    // the bytes of the name last put into the field
    QString m_chosenText;       // and how the field showed them
    QList<QByteArray> m_steps;  // the folders shown, for Back and Forward
    qsizetype m_step = -1;      // the one shown now
    bool m_listingAnew = false; // the list's current row is set by the dialog, not chosen
    QByteArray m_currentName;   // the name of the list's current row
    FolderListing* m_listing = nullptr;
    QComboBox* m_lookIn = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_parent = nullptr;
    QToolButton* m_newFolder = nullptr;
    QListWidget* m_places = nullptr;
    QTreeView* m_view = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QAction* m_showHidden = nullptr;
};

SaveListDialog::SaveListDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<Parts>(this))
{
    setWindowTitle(QtText("Save As"));
    setSizeGripEnabled(true);
    d->m_nameFilter = tr("Text Files (*.txt)");

    d->m_listing = new FolderListing(this);
    connect(d->m_listing, &FolderListing::folderGone, this, [this] { d->folderGone(); });
    // "Look in" takes a typed folder, and offers the folders shown before.
    d->m_lookIn = new QComboBox;
    d->m_lookIn->setObjectName(QStringLiteral("lookInCombo"));
    d->m_lookIn->setEditable(true);
    d->m_lookIn->setInsertPolicy(QComboBox::NoInsert);
    d->m_lookIn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    d->m_lookIn->setMinimumContentsLength(20);
    // Its keys come to the box or to its field, by which of them has the focus.
    d->m_lookIn->installEventFilter(this);
    d->m_lookIn->lineEdit()->installEventFilter(this);
    connect(d->m_lookIn, &QComboBox::textActivated, this,
            [this](const QString& text) { d->openTypedFolder(text); });
    const auto toolButton = [this](const char* name, QStyle::StandardPixmap icon,
                                   const QString& text, const QKeySequence& keys) {
        auto* button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setIcon(style()->standardIcon(icon, nullptr, this));
        button->setToolTip(text);
        button->setAccessibleName(text);
        button->setShortcut(keys);
        button->setAutoRaise(true);
        return button;
    };
    // Back and Forward go by the dialog's own keys (Alt+Left and Alt+Right), wherever the focus.
    d->m_back = toolButton("backButton", QStyle::SP_ArrowBack, QtText("Back"), {});
    connect(d->m_back, &QToolButton::clicked, this, [this] { d->goBack(); });
    d->m_forward = toolButton("forwardButton", QStyle::SP_ArrowForward, QtText("Forward"), {});
    connect(d->m_forward, &QToolButton::clicked, this, [this] { d->goForward(); });
    for (const auto& [keys, button] : {std::pair{QKeySequence::Back, d->m_back},
                                       std::pair{QKeySequence::Forward, d->m_forward}}) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, button, &QToolButton::click);
        addAction(action);
    }
    d->m_parent = toolButton("toParentButton", QStyle::SP_FileDialogToParent,
                             QtText("Parent Directory"), QKeySequence(Qt::ALT | Qt::Key_Up));
    connect(d->m_parent, &QToolButton::clicked, this, [this] { d->openParent(); });
    // Ctrl+Shift+N as in the save dialog of the desktop the program was first made for.
    d->m_newFolder =
        toolButton("newFolderButton", QStyle::SP_FileDialogNewFolder, QtText("Create New Folder"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(d->m_newFolder, &QToolButton::clicked, this, [this] { d->createFolder(); });

    // The places of the desktop, as GTK's dialog has them beside its list.
    d->m_places = new QListWidget;
    d->m_places->setObjectName(QStringLiteral("sidebar"));
    d->m_places->setAccessibleName(tr("Places"));
    d->m_places->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    d->m_places->installEventFilter(this);
    connect(d->m_places, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        d->openFolder(item->data(Qt::UserRole).toByteArray());
    });
    connect(d->m_places, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        d->openFolder(item->data(Qt::UserRole).toByteArray());
    });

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
    d->m_view->setSortingEnabled(true);
    d->m_view->sortByColumn(FolderListing::Name, Qt::AscendingOrder);
    d->m_view->installEventFilter(this);
    QHeaderView* header = d->m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The name takes the room left; every other column is as wide as its longest text.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FolderListing::Name, QHeaderView::Stretch);
    connect(d->m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { d->chooseEntry(current); });
    // The row kept current by the dialog is not chosen until it is selected, by a click or a key
    // on it: it is current already, so only its selection says so.
    connect(d->m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                const QModelIndex current = d->m_view->currentIndex();
                if (selected.contains(current)) {
                    d->chooseEntry(current);
                }
            });
    connect(d->m_listing, &FolderListing::listed, this, [this] { d->keepCurrentRow(); });
    connect(d->m_view, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { d->openEntry(index); });

    // Hidden files, with Ctrl+H and from the list's context menu, as in GTK's and Qt's dialogs.
    d->m_showHidden = new QAction(QtText("Show &hidden files"), this);
    d->m_showHidden->setCheckable(true);
    d->m_showHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(d->m_showHidden, &QAction::toggled, d->m_listing, &FolderListing::setShowHidden);
    auto* newFolderAction = new QAction(QtText("&New Folder"), this);
    connect(newFolderAction, &QAction::triggered, this, [this] { d->createFolder(); });
    addAction(d->m_showHidden);
    d->m_view->addAction(d->m_showHidden);
    d->m_view->addAction(newFolderAction);
    d->m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    d->m_name = new QLineEdit;
    d->m_name->setObjectName(QStringLiteral("fileNameEdit"));
    // Names of the folder shown, completed as they are typed.
    auto* completer = new QCompleter(d->m_listing, d->m_name);
    completer->setCompletionColumn(FolderListing::Name);
    completer->setCompletionRole(Qt::DisplayRole);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    d->m_name->setCompleter(completer);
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
    save->setObjectName(QStringLiteral("saveButton"));
    save->setText(QtText("&Save"));
    QPushButton* cancel = d->m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(d->m_buttons, &QDialogButtonBox::accepted, this, &SaveListDialog::accept);
    connect(d->m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(d->m_name, &QLineEdit::textChanged, save,
            [save](const QString& text) { save->setEnabled(!text.isEmpty()); });

    const auto label = [](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text);
        caption->setBuddy(buddy);
        // Qt 6.8 names a label by its text with the mnemonic marks ("File &name:"), which a
        // screen reader then reads as the field's label: named without them, as Qt 6.4 does.
        QString name = text;
        name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        name.remove(u'&');
        name.replace(u'\x01', u'&');
        caption->setAccessibleName(name);
        return caption;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QtText("Look in:"), d->m_lookIn), 0, 0);
    auto* lookInRow = new QHBoxLayout;
    lookInRow->addWidget(d->m_lookIn, 1);
    for (QToolButton* button : {d->m_back, d->m_forward, d->m_parent, d->m_newFolder}) {
        lookInRow->addWidget(button);
    }
    grid->addLayout(lookInRow, 0, 1, 1, 2);
    auto* lists = new QHBoxLayout;
    lists->addWidget(d->m_places);
    lists->addWidget(d->m_view, 1);
    grid->addLayout(lists, 1, 0, 1, 3);
    grid->addWidget(label(QtText("File &name:"), d->m_name), 2, 0);
    grid->addWidget(d->m_name, 2, 1);
    grid->addWidget(label(QtText("Files of type:"), d->m_type), 3, 0);
    grid->addWidget(d->m_type, 3, 1);
    grid->addWidget(d->m_buttons, 2, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    // Enter in the name field saves; made default once the dialog holds the button.
    save->setDefault(true);
    // The tab order follows the layout, top to bottom and left to right.
    const QList<QWidget*> order{d->m_lookIn,    d->m_back,   d->m_forward, d->m_parent,
                                d->m_newFolder, d->m_places, d->m_view,    d->m_name,
                                d->m_type,      save,        cancel};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }

    // Room for a long name beside the other columns, within the screen.
    const QFontMetrics metrics = fontMetrics();
    QSize size(metrics.averageCharWidth() * 110, metrics.height() * 24);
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

void SaveListDialog::Parts::openFolder(const QByteArray& folder, bool newStep)
{
    const QByteArray before = m_folder;
    m_folder = CleanedPath(folder);
    if (newStep && (m_step < 0 || m_steps.at(m_step) != m_folder)) {
        m_steps.resize(m_step + 1);
        m_steps.append(m_folder);
        m_step = m_steps.size() - 1;
    }
    m_back->setEnabled(m_step > 0);
    m_forward->setEnabled(m_step + 1 < m_steps.size());
    // "Look in" shows the folder, and keeps the folders shown before it, the latest first.
    const QString shown = FolderListing::shown(m_folder);
    const int earlier = m_lookIn->findData(m_folder);
    if (earlier >= 0) {
        m_lookIn->removeItem(earlier);
    }
    m_lookIn->insertItem(0, shown, m_folder);
    while (m_lookIn->count() > 20) {
        m_lookIn->removeItem(m_lookIn->count() - 1);
    }
    m_lookIn->setCurrentIndex(0);
    m_lookIn->setEditText(shown);
    m_listing->list(m_folder, QByteArrayLiteral(".txt"));
    m_parent->setEnabled(m_folder != "/");
    if (m_folder != before) {
        m_currentName.clear();
    }
    // A folder opened in the dialog is said by its name, wherever the focus is.
    if (q->isVisible() && m_folder != before) {
        const qsizetype slash = m_folder.lastIndexOf('/');
        AnnounceToScreenReader(m_view, m_folder == "/"
                                           ? QStringLiteral("/")
                                           : FolderListing::shown(m_folder.mid(slash + 1)));
    }
}

void SaveListDialog::Parts::openTypedFolder(const QString& text)
{
    // A folder chosen from the history is that folder, by its bytes.
    const int listed = m_lookIn->findText(text);
    QByteArray folder = listed >= 0 ? m_lookIn->itemData(listed).toByteArray() : QByteArray();
    if (folder.isEmpty()) {
        NameSurroundings around;
        around.folder = m_folder;
        around.home = HomeFolder();
        around.homeOf = HomeOf;
        around.isFolder = IsFolder;
        around.longestName = [](const QByteArray&) {
            return qsizetype(NAME_MAX);
        };
        const TypedName typed = ReadTypedName(QFile::encodeName(text), around);
        if (typed.outcome != TypedName::Outcome::OpenFolder) {
            Warn(q, SaveListDialog::tr("The folder \"%1\" does not exist.\nCheck the path and try "
                                       "again.")
                        .arg(Isolated(text)));
            m_lookIn->setEditText(FolderListing::shown(m_folder));
            return;
        }
        folder = typed.path;
    }
    openFolder(folder);
}

void SaveListDialog::Parts::fillPlaces()
{
    m_places->clear();
    const QIcon folderIcon = q->style()->standardIcon(QStyle::SP_DirIcon, nullptr, q);
    for (const Place& place : DesktopPlaces(HomeFolder(), SaveListDialog::tr("Home"))) {
        auto* item = new QListWidgetItem(folderIcon, place.name, m_places);
        item->setData(Qt::UserRole, place.path);
        item->setToolTip(FolderListing::shown(place.path));
    }
    m_places->setMaximumWidth(m_places->sizeHintForColumn(0) + 2 * m_places->frameWidth() +
                              q->fontMetrics().height());
}

void SaveListDialog::Parts::goBack()
{
    if (m_step > 0) {
        --m_step;
        openFolder(m_steps.at(m_step), false);
    }
}

void SaveListDialog::Parts::goForward()
{
    if (m_step + 1 < m_steps.size()) {
        ++m_step;
        openFolder(m_steps.at(m_step), false);
    }
}

void SaveListDialog::Parts::folderGone()
{
    const QByteArray gone = m_folder;
    QByteArray parent = gone;
    while (parent != "/" && !IsFolder(parent)) {
        parent = CleanedPath(parent + "/..");
    }
    openFolder(parent);
    Warn(q, SaveListDialog::tr("The folder \"%1\" is no longer there: it was removed or renamed.\n"
                               "\"%2\" is shown instead.")
                .arg(Isolated(FolderListing::shown(gone)), Isolated(FolderListing::shown(parent))));
}

bool SaveListDialog::execute()
{
    // The desktop's own chooser wherever the platform theme offers one: it takes names
    // literally, and it is the dialog a user of that desktop knows.
    switch (DesktopSaveChooser::run(parentWidget(), d->m_path)) {
    case DesktopSaveChooser::Outcome::Chosen:
        return true;
    case DesktopSaveChooser::Outcome::Cancelled:
        return false;
    case DesktopSaveChooser::Outcome::NotOffered:
        break;
    }
    d->fillPlaces();
    // Back and Forward go through this run's folders; "Look in" keeps every run's.
    d->m_steps.clear();
    d->m_step = -1;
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
    if (m_listingAnew) {
        return;
    }
    if (index.isValid()) {
        m_currentName = m_listing->name(index);
    }
    // Not selected while the list has the focus: a screen reader would speak the field's new
    // selection over the row ("old.txt selected"). Tab into the field selects it all.
    if (index.isValid() && !m_listing->isFolder(index)) {
        showName(m_listing->name(index), false);
    }
}

void SaveListDialog::Parts::keepCurrentRow()
{
    QModelIndex row = m_currentName.isEmpty() ? QModelIndex() : m_listing->indexOf(m_currentName);
    if (!row.isValid()) {
        row = m_listing->index(0, 0);
    }
    // Made current, not chosen: the name typed stays.
    m_listingAnew = true;
    m_view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    m_listingAnew = false;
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
    if (name == u"." || name == u"..") {
        Warn(q, SaveListDialog::tr("\".\" is the folder shown and \"..\" the one above it: a new "
                                   "folder needs a name of its own.\nType another name."));
        return;
    }
    if (HoldsControlCharacter(name) || name.contains(u'/')) {
        Warn(q, SaveListDialog::tr("A folder name cannot hold a slash, a line break or another "
                                   "control character.\nType the name without it."));
        return;
    }
    const QByteArray folder = m_folder + '/' + QFile::encodeName(name);
    if (::mkdir(folder.constData(), 0777) != 0) {
        Warn(q, SaveListDialog::tr("The folder \"%1\" cannot be created.\n%2")
                    .arg(Isolated(name), QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    // A hidden folder made here stays in sight.
    if (name.startsWith(u'.')) {
        m_showHidden->setChecked(true);
    }
    openFolder(folder);
    m_name->setFocus();
}

bool SaveListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in "Look in" opens the folder typed there; the dialog's default button does not take
    // it.
    if ((watched == d->m_lookIn || watched == d->m_lookIn->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            d->openTypedFolder(d->m_lookIn->lineEdit()->text());
            return true;
        }
    }
    // Enter on a place opens it; the dialog's default button does not take it.
    if (watched == d->m_places && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const QListWidgetItem* item = d->m_places->currentItem()) {
                d->openFolder(item->data(Qt::UserRole).toByteArray());
            }
            return true;
        }
    }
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
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                // Qt 6.8 moves the focus from the list to its row at once, and Orca 48 speaks a
                // focused row without the list it lies in (it says nothing of a tree there): the
                // list's name is said after the row as the focus comes into it from elsewhere.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                    AnnounceToScreenReader(d->m_view, d->m_view->accessibleName());
                }
#else
                Q_UNUSED(reason);
#endif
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
    around.homeOf = HomeOf;
    around.isFolder = IsFolder;
    around.longestName = [](const QByteArray& folder) {
        const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
        return limit > 0 ? qsizetype(limit) : NAME_MAX;
    };
    const TypedName typed = ReadTypedName(d->typedBytes(), around, d->nameChosen());
    const auto refuse = [this](const QString& message) {
        Warn(this, message);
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
    case TypedName::Outcome::NoHome:
        refuse(tr("There is no home folder for \"~\" to stand for: HOME is not set, and the user "
                  "has none.\nType the whole path."));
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
    if (Exists(typed.path) &&
        !AskToReplace(this, typed.path.mid(typed.path.lastIndexOf('/') + 1))) {
        return;
    }
    d->m_path = typed.path;
    QDialog::accept();
}

} // namespace belmira
