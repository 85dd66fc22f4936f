#include "dialogs/desktop_save_chooser.h"

#include "messages/directional_isolation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QUrl>
#include <sys/stat.h>

namespace belmira {
namespace {

// Qt's own words where its file dialog has them, from its own translations.
QString QtText(const char* text)
{
    constexpr char context[] = "QFileDialog";
    return QCoreApplication::translate(context, text);
}

bool Exists(const QByteArray& path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0;
}

} // namespace

ChosenPath PathOfChosenUrl(const QUrl& url)
{
    if (!url.isLocalFile() || !url.host().isEmpty()) {
        return {
            {},
            QCoreApplication::translate("belmira::SaveListDialog",
                                        "The list can only be saved in a folder of this computer.\n"
                                        "Choose another folder.")};
    }
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.contains("\xEF\xBF\xBD")) {
        return {{},
                QCoreApplication::translate(
                    "belmira::SaveListDialog",
                    "The name of the file or of a folder on its path is not valid UTF-8, and "
                    "this file dialog cannot hand it over exactly.\nChoose another name or "
                    "folder.")};
    }
    if (!path.startsWith('/') || path.endsWith('/')) {
        return {{},
                QCoreApplication::translate("belmira::SaveListDialog",
                                            "The folder \"%1\" does not exist.\nCheck the path "
                                            "and try again.")
                    .arg(Isolated(QFile::decodeName(path)))};
    }
    return {path, {}};
}

DesktopSaveChooser::Outcome DesktopSaveChooser::run(QWidget* parent, QByteArray& path)
{
    // Qt's file dialog writes its history to the user's QtProject settings as it closes; the
    // window has pointed those where nothing is kept before it made its first dialog.
    // The platform theme is chosen at start-up and stays: asked once.
    static bool offered = true;
    if (!offered) {
        return Outcome::NotOffered;
    }
    // Where it starts: the last path's folder (the current one at first) and name.
    QByteArray start = path;
    for (;;) {
        // A plain QFileDialog, not a subclass, is the desktop's wherever the platform theme has
        // a dialog of its own; it then builds none of Qt's widgets, and so has no layout.
        QFileDialog chooser(parent);
        if (chooser.layout() != nullptr) {
            offered = false;
            return Outcome::NotOffered;
        }
        chooser.setWindowTitle(QtText("Save As"));
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        chooser.setNameFilter(
            QCoreApplication::translate("belmira::SaveListDialog", "Text Files (*.txt)"));
        const qsizetype slash = start.lastIndexOf('/');
        const QByteArray folder = slash < 0    ? QFile::encodeName(QDir::currentPath())
                                  : slash == 0 ? QByteArrayLiteral("/")
                                               : start.left(slash);
        // Qt hands the chooser a folder as text: one whose name is not UTF-8 cannot be named to
        // it, and the chooser then starts where it chooses.
        const QString folderText = QFile::decodeName(folder);
        if (QFile::encodeName(folderText) == folder) {
            chooser.setDirectory(folderText);
        }
        chooser.selectFile(QFile::decodeName(start.mid(slash + 1)));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedUrls().isEmpty()) {
            return Outcome::Cancelled;
        }
        const ChosenPath chosen = PathOfChosenUrl(chooser.selectedUrls().constFirst());
        if (chosen.path.isEmpty()) {
            QMessageBox::warning(parent, QtText("Save As"), chosen.refusal);
            continue;
        }
        start = chosen.path;
        QByteArray file = chosen.path;
        // The chooser asked about the name it was given; a name the suffix makes anew may name
        // another file, which must not be replaced unasked. Declining returns to the chooser
        // with the name as typed.
        if (!file.mid(file.lastIndexOf('/') + 1).contains('.')) {
            file += ".txt";
            if (Exists(file) &&
                QMessageBox::warning(
                    parent, QtText("Save As"),
                    QtText("%1 already exists.\nDo you want to replace it?")
                        .arg(Isolated(QFile::decodeName(file.mid(file.lastIndexOf('/') + 1)))),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
                continue;
            }
        }
        path = file;
        return Outcome::Chosen;
    }
}

} // namespace belmira
