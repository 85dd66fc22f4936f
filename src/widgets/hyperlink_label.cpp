/*
 * Implements the link label by parsing its own restricted markup instead of letting QLabel read
 * the caption. parse() splits the caption into plain runs and <a> elements with ReadOpeningTag and
 * FindClosingTag, escapes all text, and gives each link its anchor index as href. Clicks come back
 * from QLabel as that index, and Enter reuses the last one. activate() then emits the anchor's id
 * or href.
 */
#include "widgets/hyperlink_label.h"

#include "widgets/font_cell.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace belmira {
namespace {

constexpr int kBorder = 2; // on each side of the text

bool StartsWithAt(const QString& text, qsizetype pos, QStringView word)
{
    return QStringView(text).mid(pos).startsWith(word, Qt::CaseInsensitive);
}

// Reads an opening tag "<a ...>" at pos. On success returns the index just past the ">" and
// fills the anchor's attributes; returns -1 when there is no well-formed tag there.
qsizetype ReadOpeningTag(const QString& text, qsizetype pos, HyperlinkLabel::Anchor& anchor)
{
    const qsizetype n = text.size();
    // "<a" must be followed by a blank or ">", so "<abbr>" or "<ax>" stays plain text.
    if (!StartsWithAt(text, pos, u"<a"))
        return -1;
    qsizetype i = pos + 2;
    if (i >= n || !(text[i].isSpace() || text[i] == u'>'))
        return -1;

    bool haveId = false;
    bool haveHref = false;
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        // A tag that runs off the end of the caption without ">" is not a tag, and its characters
        // are then kept as plain text.
        if (i >= n)
            return -1;
        if (text[i] == u'>')
            return i + 1;

        const qsizetype nameStart = i;
        while (i < n && !text[i].isSpace() && text[i] != u'=' && text[i] != u'>')
            ++i;
        const QString name = text.mid(nameStart, i - nameStart).toLower();
        while (i < n && text[i].isSpace())
            ++i;

        QString value;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                // The value runs to the next quote of the same kind, with no escapes: in
                // href='a"b' the value is a"b.
                const qsizetype close = text.indexOf(text[i], i + 1);
                if (close < 0)
                    return -1;
                value = text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // An unquoted value stops at a blank or ">", and an attribute with no "=" gets an
                // empty value. Unknown names are read and dropped.
                const qsizetype valueStart = i;
                while (i < n && !text[i].isSpace() && text[i] != u'>')
                    ++i;
                value = text.mid(valueStart, i - valueStart);
            }
        }
        // The first of repeated attributes counts.
        if (name == u"id" && !haveId) {
            anchor.id = value;
            haveId = true;
        } else if (name == u"href" && !haveHref) {
            anchor.href = value;
            haveHref = true;
        }
    }
}

// Finds "</a>" (any case, blanks allowed before ">") from pos; returns its start and sets end
// past it, or returns -1.
qsizetype FindClosingTag(const QString& text, qsizetype pos, qsizetype& end)
{
    for (qsizetype at = text.indexOf(u"</a", pos, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"</a", at + 1, Qt::CaseInsensitive)) {
        // A match such as "</abbr>" fails the ">" test, and the search goes on from the next
        // character.
        qsizetype i = at + 3;
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i < text.size() && text[i] == u'>') {
            end = i + 1;
            return at;
        }
    }
    return -1;
}

} // namespace

HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A click gives the label the focus, so that Enter then follows its link; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    // Every link's target in the rich text is its anchor's index, so only a whole number naming an
    // existing anchor is acted on. The real href never reaches Qt's link handling.
    connect(this, &QLabel::linkActivated, this, [this](const QString& target) {
        bool ok = false;
        const int anchor = target.toInt(&ok);
        if (ok && anchor >= 0 && anchor < m_markup.anchors.size())
            activate(anchor);
    });
    fitToText();
}

void HyperlinkLabel::setCaption(const QString& markup)
{
    m_caption = markup;
    m_markup = parse(markup);
    // An index kept from the old caption could lie past the new anchor list, so Enter starts again
    // at the first link.
    m_currentAnchor = 0;
    setText(m_markup.richText);
    fitToText();
}

HyperlinkLabel::Markup HyperlinkLabel::parse(const QString& caption)
{
    Markup markup;
    QString plain;
    const auto flushPlain = [&] {
        markup.visibleText += plain;
        markup.richText += plain.toHtmlEscaped();
        plain.clear();
    };

    qsizetype i = 0;
    while (i < caption.size()) {
        Anchor anchor;
        // Only a "<" can open a tag. Any other character, and a "<" that ReadOpeningTag refuses,
        // joins the pending plain run.
        const qsizetype contentStart =
            caption[i] == u'<' ? ReadOpeningTag(caption, i, anchor) : qsizetype(-1);
        if (contentStart < 0) {
            plain += caption[i++];
            continue;
        }
        // end stays at the caption's size when no closing tag is found, so the loop stops after an
        // unclosed anchor.
        qsizetype end = caption.size();
        qsizetype contentEnd = FindClosingTag(caption, contentStart, end);
        if (contentEnd < 0)
            contentEnd = end; // an unclosed anchor runs to the end of the caption
        // Content runs up to the first closing tag, so a nested "<a ...>" is literal text of the
        // outer link. For example, "x <a href='u'>y</a> &z" gives visibleText "x y &z" and
        // richText "x <a href="0">y</a> &amp;z".
        anchor.text = caption.mid(contentStart, contentEnd - contentStart);

        flushPlain();
        markup.visibleText += anchor.text;
        markup.richText +=
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(QString::number(markup.anchors.size()), anchor.text.toHtmlEscaped());
        markup.anchors.append(anchor);
        i = end;
    }
    flushPlain();
    // Rich text would fold runs of blanks into one; the caption's blanks are shown as typed.
    markup.richText =
        QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(markup.richText);
    return markup;
}

QString HyperlinkLabel::anchorMarkup(const QString& href, const QString& text)
{
    // The quote is double unless the href holds one, then single. When both kinds are present,
    // double quotes become %22 inside double quotes: say "hi" it's gives say %22hi%22 it's.
    QString value = href;
    QChar quote = u'"';
    if (value.contains(quote)) {
        quote = u'\'';
        if (value.contains(quote)) {
            value.replace(u'"', QStringLiteral("%22"));
            quote = u'"';
        }
    }
    return QStringLiteral("<a href=%1%2%1>%3</a>").arg(quote, value, text);
}

QSize HyperlinkLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // One line of text, as word wrap is off: its advance width and cell height, each with kBorder
    // added on both sides.
    return {metrics.horizontalAdvance(m_markup.visibleText) + 2 * kBorder,
            CellHeight(font()) + 2 * kBorder};
}

void HyperlinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void HyperlinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // The focus frame is drawn over the label's own painting, only while it has focus, to show
    // where Enter will go.
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without links, Enter goes on to QLabel like any other key.
    if (enter && !m_markup.anchors.isEmpty()) {
        activateLink();
        return;
    }
    QLabel::keyPressEvent(event);
}

void HyperlinkLabel::activateLink()
{
    if (!m_markup.anchors.isEmpty())
        activate(m_currentAnchor);
}

void HyperlinkLabel::activate(int anchor)
{
    m_currentAnchor = anchor;
    const Anchor& link = m_markup.anchors.at(anchor);
    // An empty id counts as none, and the href is reported instead.
    if (!link.id.isEmpty())
        emit linkClicked(link.id, LinkType::Id);
    else
        emit linkClicked(link.href, LinkType::Url);
}

void HyperlinkLabel::fitToText()
{
    resize(sizeHint());
}

} // namespace belmira
