#include "widgets/failure_message.h"
#include "widgets/save_list_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

SaveListDialog::SaveListDialog(QWidget* parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // One file type, shown by its caption alone; the pattern still filters the list.
    setNameFilter(tr("Text Files (*.txt)"));
    setOption(QFileDialog::HideNameFilterDetails);
    setDefaultSuffix(QStringLiteral("txt"));
    setSizeGripEnabled(true);
}

bool SaveListDialog::execute()
{
    selectFile(m_fileName);
    if (exec() != QDialog::Accepted) {
        return false;
    }
    m_fileName = selectedFiles().value(0);
    return true;
}

void SaveListDialog::accept()
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        if (!chosen.isDir() && !chosen.dir().exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                tr("The folder \"%1\" does not exist.\nCheck the path and try again.")
                    .arg(belmira::Isolated(QDir::toNativeSeparators(chosen.absolutePath()))));
            return;
        }
    }
    QFileDialog::accept();
}
