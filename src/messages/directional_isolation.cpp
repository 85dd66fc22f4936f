#include "messages/directional_isolation.h"

#include <algorithm>

namespace belmira {
namespace {

constexpr char16_t kLre = 0x202A;
constexpr char16_t kPdf = 0x202C;
constexpr char16_t kRlo = 0x202E;
constexpr char16_t kLri = 0x2066;
constexpr char16_t kFsi = 0x2068;
constexpr char16_t kPdi = 0x2069;

bool IsEmbedding(char16_t c)
{
    return c >= kLre && c <= kRlo && c != kPdf; // LRE, RLE, LRO, RLO
}

bool IsIsolate(char16_t c)
{
    return c >= kLri && c <= kFsi; // LRI, RLI, FSI
}

// One paragraph of the user's text made self-contained, appended to `out`.
void AppendBalanced(QStringView paragraph, QString& out)
{
    std::vector<char16_t> open;
    for (const QChar c : paragraph) {
        const char16_t code = c.unicode();
        if (IsEmbedding(code) || IsIsolate(code)) {
            open.push_back(code);
        } else if (code == kPdf) {
            if (!open.empty() && IsEmbedding(open.back())) {
                open.pop_back();
            } else {
                out += QChar(kLre); // an empty embedding: the PDF closes only that
            }
        } else if (code == kPdi) {
            const auto isolate = std::find_if(open.rbegin(), open.rend(), IsIsolate);
            if (isolate == open.rend()) {
                out += QChar(kFsi); // an empty isolate: the PDI closes only that
            } else {
                // The PDI closes the embeddings opened within its isolate too; said outright.
                for (auto it = open.rbegin(); it != isolate; ++it) {
                    out += QChar(kPdf);
                }
                open.erase(std::prev(isolate.base()), open.end());
            }
        }
        out += c;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += QChar(IsIsolate(*it) ? kPdi : kPdf);
    }
}

} // namespace

bool EndsParagraph(QChar c)
{
    return c.direction() == QChar::DirB;
}

QString Isolated(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QChar(kFsi);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !EndsParagraph(text[end])) {
            ++end;
        }
        AppendBalanced(QStringView(text).mid(start, end - start), out);
        if (end == text.size()) {
            break;
        }
        // A paragraph break ends every embedding and isolate: the next paragraph gets its own.
        qsizetype breakEnd = end;
        while (breakEnd < text.size() && EndsParagraph(text[breakEnd])) {
            ++breakEnd;
        }
        out += QChar(kPdi);
        out += QStringView(text).mid(end, breakEnd - end);
        out += QChar(kFsi);
        start = breakEnd;
    }
    out += QChar(kPdi);
    return out;
}

void OpenDirections::read(QStringView text)
{
    for (const QChar c : text) {
        read(c);
    }
}

void OpenDirections::read(QChar c)
{
    const char16_t code = c.unicode();
    if (code < kLre) { // the paragraph separators among them
        if (EndsParagraph(c)) {
            m_open.clear();
        }
        return; // the common case: nothing directional
    }
    if (IsEmbedding(code) || IsIsolate(code)) {
        m_open.push_back(code);
    } else if (code == kPdf) {
        if (!m_open.empty() && IsEmbedding(m_open.back())) {
            m_open.pop_back();
        }
    } else if (code == kPdi) {
        const auto isolate = std::find_if(m_open.rbegin(), m_open.rend(), IsIsolate);
        if (isolate != m_open.rend()) {
            m_open.erase(std::prev(isolate.base()), m_open.end());
        }
    }
}

QString OpenDirections::opening() const
{
    QString opening;
    for (const char16_t code : m_open) {
        opening += QChar(code);
    }
    return opening;
}

QString OpenDirections::closing() const
{
    QString closing;
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        closing += QChar(IsIsolate(*it) ? kPdi : kPdf);
    }
    return closing;
}

} // namespace belmira
