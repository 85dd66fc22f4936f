#include "messages/failure_message.h"

#include "generator/conversion_error.h"
#include "generator/list_file.h"

#include <QCoreApplication>
#include <string>

namespace belmira {
namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ConversionMessage(const ConversionError& failure)
{
    const QString text = Isolated(FromUtf8(failure.text()));
    switch (failure.kind()) {
    case ConversionError::Kind::NotInteger:
        return QCoreApplication::translate("FailureMessage", "''%1'' is not a valid integer value")
            .arg(text);
    case ConversionError::Kind::NotFloat:
        return QCoreApplication::translate("FailureMessage",
                                           "'%1' is not a valid floating point value")
            .arg(text);
    }
    return FromUtf8(failure.message());
}

QString ListFileMessage(const ListFileError& failure)
{
    switch (failure.kind()) {
    case ListFileError::Kind::CannotCreate:
        //: %1 is the file's path, %2 the system's reason ("Permission denied").
        return QCoreApplication::translate("FailureMessage", "Cannot create file \"%1\". %2")
            .arg(Isolated(FromUtf8(failure.path())), FromUtf8(failure.reason()));
    case ListFileError::Kind::InUse:
        //: %1 is the file's path. Another program holds the file locked.
        return QCoreApplication::translate(
                   "FailureMessage",
                   "Cannot create file \"%1\". The process cannot access the file because it "
                   "is being used by another process")
            .arg(Isolated(FromUtf8(failure.path())));
    case ListFileError::Kind::WriteError:
        return QCoreApplication::translate("FailureMessage", "Stream write error");
    case ListFileError::Kind::EarlierContentKept:
        //: %1 is the path of the copy that keeps the file's earlier content.
        return QCoreApplication::translate(
                   "FailureMessage",
                   "Stream write error. The file's earlier content is kept in \"%1\"")
            .arg(Isolated(FromUtf8(failure.copy())));
    case ListFileError::Kind::Unconfirmed:
        //: %1 is the file's path, %2 the system's reason ("Input/output error").
        return QCoreApplication::translate("FailureMessage",
                                           "The list was written to \"%1\", but the system could "
                                           "not confirm that it reached the disk. %2")
            .arg(Isolated(FromUtf8(failure.path())), FromUtf8(failure.reason()));
    }
    return QString::fromUtf8(failure.what());
}

} // namespace

QString FailureMessage(const std::exception& failure)
{
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&failure)) {
        return ConversionMessage(*conversion);
    }
    if (const auto* listFile = dynamic_cast<const ListFileError*>(&failure)) {
        return ListFileMessage(*listFile);
    }
    return QString::fromUtf8(failure.what());
}

} // namespace belmira
