#include "dialogs/save_list_dialog.h"
#include "messages/directional_isolation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace belmira {
namespace {

// The system's own dialog, which asks before it replaces a file; a name in a folder that does not
// exist is refused here too, for the dialog's own list of Qt's.
class SystemSaveDialog : public QFileDialog
{
public:
    explicit SystemSaveDialog(QWidget* parent) : QFileDialog(parent)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // One file type, shown by its caption alone; the pattern still filters the list.
        setNameFilter(SaveListDialog::tr("Text Files (*.txt)"));
        setOption(QFileDialog::HideNameFilterDetails);
        setDefaultSuffix(QStringLiteral("txt"));
        setSizeGripEnabled(true);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.first());
            if (!chosen.isDir() && !chosen.dir().exists()) {
                QMessageBox::warning(
                    this, windowTitle(),
                    SaveListDialog::tr(
                        "The folder \"%1\" does not exist.\nCheck the path and try again.")
                        .arg(Isolated(QDir::toNativeSeparators(chosen.absolutePath()))));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

// On Windows the dialog itself stays hidden: it runs the system's, which is the window's own.
struct SaveListDialog::Parts
{
    QPointer<SystemSaveDialog> system;
    QString fileName;
};

SaveListDialog::SaveListDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<Parts>())
{
    d->system = new SystemSaveDialog(parent);
}

SaveListDialog::~SaveListDialog()
{
    delete d->system;
}

QString SaveListDialog::fileName() const
{
    return d->fileName;
}

void SaveListDialog::setFileName(const QString& name)
{
    d->fileName = name;
}

std::string SaveListDialog::systemPath() const
{
    return QDir::toNativeSeparators(d->fileName).toStdString();
}

QStringList SaveListDialog::nameFilters() const
{
    return d->system->nameFilters();
}

QString SaveListDialog::directory() const
{
    return d->system->directory().absolutePath();
}

void SaveListDialog::setDirectory(const QString& folder)
{
    d->system->setDirectory(folder);
}

bool SaveListDialog::execute()
{
    d->system->selectFile(d->fileName);
    if (d->system->exec() != QDialog::Accepted) {
        return false;
    }
    d->fileName = d->system->selectedFiles().value(0);
    return true;
}

void SaveListDialog::accept()
{
    d->system->accept();
}

bool SaveListDialog::eventFilter(QObject* watched, QEvent* event)
{
    return QDialog::eventFilter(watched, event);
}

} // namespace belmira
