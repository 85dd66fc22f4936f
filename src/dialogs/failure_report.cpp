/*
 * Turns a caught exception into the error box's text and shows it. Innermost walks down the chain
 * of nested exceptions and takes the deepest message that is not empty. WithClosingFullStop ends
 * that message with a full stop. ReportCurrentFailure rethrows the exception in flight and passes
 * ShowErrorBox two texts: the shown one and the one Ctrl+C copies, with the user's text as typed.
 */
#include "dialogs/failure_report.h"

#include "dialogs/error_box.h"
#include "messages/failure_message.h"

namespace belmira {
namespace {

QString Innermost(const std::exception& failure, Quoting quoting)
{
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        // An inner failure with an empty message gives way to this level's own message.
        QString message = Innermost(inner, quoting);
        if (!message.isEmpty()) {
            return message;
        }
    } catch (...) {
    }
    return FailureMessage(failure, quoting);
}

} // namespace

QString WithClosingFullStop(QString message)
{
    // Examples: "not an integer" becomes "not an integer.", while "(x)" stays as it is, since ")"
    // has a code below ".".
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        message += u'.';
    }
    return message;
}

QString ErrorBoxText(const std::exception& failure, Quoting quoting)
{
    return WithClosingFullStop(Innermost(failure, quoting));
}

void ReportCurrentFailure(QWidget* owner) noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& failure) {
            ShowErrorBox(ErrorBoxText(failure), ErrorBoxText(failure, Quoting::AsTyped), owner);
        } catch (...) {
            // A thrown object that is not a std::exception has no message, so the box opens with
            // empty text.
            ShowErrorBox(QString(), owner);
        }
    } catch (...) {
        // Showing the box failed (out of memory, most likely): there is nothing left to tell.
    }
}

} // namespace belmira
