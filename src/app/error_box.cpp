#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace belmira {
namespace {

QString Innermost(const std::exception& failure)
{
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        QString message = Innermost(inner);
        if (!message.isEmpty()) {
            return message;
        }
    } catch (...) {
    }
    return QString::fromUtf8(failure.what());
}

} // namespace

QString WithClosingFullStop(QString message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        message += u'.';
    }
    return message;
}

QString ErrorBoxText(const std::exception& failure)
{
    return WithClosingFullStop(Innermost(failure));
}

void ShowErrorBox(const QString& text)
{
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();

    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, activeWindow);
    // The message quotes whatever the user pasted; it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

void ReportCurrentFailure() noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& failure) {
            ShowErrorBox(ErrorBoxText(failure));
        } catch (...) {
            ShowErrorBox(QString());
        }
    } catch (...) {
        // Showing the box failed (out of memory, most likely): there is nothing left to tell.
    }
}

} // namespace belmira
