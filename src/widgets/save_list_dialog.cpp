#include "widgets/save_list_dialog.h"

#include "widgets/failure_message.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

namespace {

// The file list's model as it is, but for the name column's header icon. QFileSystemModel makes
// that (an empty image that keeps the header's text in line with the names) anew at every
// call, and every new image drawn is a new entry in Qt's pixmap cache: each opening of the
// dialog kept about a kilobyte more. Here it is made once.
class SteadyHeaderModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        QVariant data = QIdentityProxyModel::headerData(section, orientation, role);
        if (role == Qt::DecorationRole && data.canConvert<QImage>()) {
            const QImage image = data.value<QImage>();
            if (m_icon.isNull() || m_iconSize != image.size()) {
                m_icon = QIcon(QPixmap::fromImage(image));
                m_iconSize = image.size();
            }
            return m_icon;
        }
        return data;
    }

private:
    mutable QIcon m_icon;
    mutable QSize m_iconSize;
};

} // namespace

SaveListDialog::SaveListDialog(QWidget* parent) : QFileDialog(parent)
{
#if !defined(Q_OS_WIN)
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new SteadyHeaderModel(this));
#endif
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
