#include "messages/visible_text.h"

#include <QChar>

namespace belmira {
namespace {

// Characters that draw nothing yet are not format characters (Unicode's default ignorable code
// points outside Cf): the combining grapheme joiner, the Hangul fillers, the Khmer inherent
// vowels, the Mongolian free variation selectors, the variation selectors and the code points
// kept for more such characters.
bool IgnorableOutsideFormat(char32_t code)
{
    return code == 0x034F || code == 0x115F || code == 0x1160 || code == 0x17B4 || code == 0x17B5 ||
           (code >= 0x180B && code <= 0x180F) || code == 0x2065 || code == 0x3164 ||
           (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFFA0 ||
           (code >= 0xFFF0 && code <= 0xFFF8) || (code >= 0xE0000 && code <= 0xE0FFF);
}

bool ShownAsItself(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return !QChar::isNonCharacter(code) && !IgnorableOutsideFormat(code);
    }
}

void AppendCode(char32_t code, QString& out)
{
    if (code < 0x20) {
        out += QChar(char16_t(0x2400 + code)); // the control pictures, in the same order
    } else if (code == 0x7F) {
        out += QChar(char16_t(0x2421));
    } else {
        const bool basic = code <= 0xFFFF;
        out += basic ? QStringLiteral("\\u") : QStringLiteral("\\U");
        out += QString::number(uint(code), 16).toUpper().rightJustified(basic ? 4 : 8, u'0');
    }
}

} // namespace

QString Visible(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (code >= 0x20 && code < 0x7F) { // the common case, printable ASCII
            out += c;
            continue;
        }
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            length = 2;
        }
        if (ShownAsItself(code)) {
            out += text.mid(i, length);
        } else {
            AppendCode(code, out);
        }
        i += length - 1;
    }
    return out;
}

} // namespace belmira
