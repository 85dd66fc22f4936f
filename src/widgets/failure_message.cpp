/*
 * Turns a caught exception into the text shown to the user, choosing the wording by the failure's
 * dynamic type. Conversion and list-file failures are rebuilt from the fields they carry through
 * translatable templates. The user's text in them is quoted either exactly as typed or passed
 * through Visible and Isolated. Any other exception falls back to its what(), read as UTF-8.
 */
#include "widgets/failure_message.h"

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

// A kind the switch does not name falls through to the failure's own message, decoded as UTF-8.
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

// The path is quoted under the same rule as conversion text, while the system's reason is decoded
// from UTF-8 and never isolated.
QString ListFileMessage(const ListFileError& failure, Quoting quoting)
{
    switch (failure.kind()) {
    case ListFileError::Kind::CannotCreate:
        //: %1 is the file's path, %2 the system's reason ("Permission denied").
        return QCoreApplication::translate("FailureMessage", "Cannot create file \"%1\". %2")
            .arg(Quoted(failure.path(), quoting), FromUtf8(failure.reason()));
    case ListFileError::Kind::WriteError:
        return QCoreApplication::translate("FailureMessage", "Stream write error");
    }
    return QString::fromUtf8(failure.what());
}

} // namespace

// Conversion failures are tried before list-file ones, so an exception that is both takes the
// conversion wording.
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
