#include "messages/failure_message.h"

#include "generator/conversion_error.h"
#include "generator/list_file.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QStringDecoder>
#include <string>

namespace belmira {
namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The user's text with every character it holds: QString::fromUtf8 would drop a byte-order
// mark at its start, and the message would quote a valid-looking number as refused.
QString Typed(const std::string& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QString Quoted(const std::string& text, Quoting quoting)
{
    const QString typed = Typed(text);
    return quoting == Quoting::AsTyped ? typed : Isolated(Visible(typed));
}

QString ConversionMessage(const ConversionError& failure, Quoting quoting)
{
    const QString text = Quoted(failure.text(), quoting);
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

QString ListFileMessage(const ListFileError& failure, Quoting quoting)
{
    switch (failure.kind()) {
    case ListFileError::Kind::CannotCreate:
        //: %1 is the file's path, %2 the system's reason ("Permission denied").
        return QCoreApplication::translate("FailureMessage", "Cannot create file \"%1\". %2")
            .arg(Quoted(failure.path(), quoting), FromUtf8(failure.reason()));
    case ListFileError::Kind::InUse:
        //: %1 is the file's path. Another program holds the file locked.
        return QCoreApplication::translate(
                   "FailureMessage",
                   "Cannot create file \"%1\". The process cannot access the file because it "
                   "is being used by another process")
            .arg(Quoted(failure.path(), quoting));
    case ListFileError::Kind::WriteError:
        return QCoreApplication::translate("FailureMessage", "Stream write error");
    case ListFileError::Kind::EarlierContentKept:
        //: %1 is the path of the copy that keeps the file's earlier content.
        return QCoreApplication::translate(
                   "FailureMessage",
                   "Stream write error. The file's earlier content is kept in \"%1\"")
            .arg(Quoted(failure.copy(), quoting));
    case ListFileError::Kind::Unconfirmed:
        //: %1 is the file's path, %2 the system's reason ("Input/output error").
        return QCoreApplication::translate("FailureMessage",
                                           "The list was written to \"%1\", but the system could "
                                           "not confirm that it reached the disk. %2")
            .arg(Quoted(failure.path(), quoting), FromUtf8(failure.reason()));
    }
    return QString::fromUtf8(failure.what());
}

} // namespace

QString FailureMessage(const std::exception& failure, Quoting quoting)
{
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&failure)) {
        return ConversionMessage(*conversion, quoting);
    }
    if (const auto* listFile = dynamic_cast<const ListFileError*>(&failure)) {
        return ListFileMessage(*listFile, quoting);
    }
    return QString::fromUtf8(failure.what());
}

} // namespace belmira
