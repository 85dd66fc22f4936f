#pragma once

#include <QLabel>
#include <QList>
#include <QString>

class QEvent;
class QKeyEvent;
class QPaintEvent;

namespace belmira {

// The window's link label: shows a caption with <a> markup as text with links, reports the
// activated link's id or URL (never its visible text), and sizes itself to the shown text. It
// parses the markup itself so that nothing else in the caption is ever taken as HTML.
class HyperlinkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    enum class LinkType { Url, Id };
    Q_ENUM(LinkType)

    // One anchor of the caption as the markup gives it.
    struct Anchor
    {
        QString id;
        QString href;
        QString text;
    };

    // The caption taken apart: what the label shows, and its anchors in order.
    struct Markup
    {
        QString visibleText;
        QString richText; // visibleText as HTML, anchor n linking to "n"
        QList<Anchor> anchors;
    };

    explicit HyperlinkLabel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    // Also resizes the label to the new text at once, keeping its left and top.
    void setCaption(const QString& markup);

    // The shown text, the caption with the markup taken out.
    QString visibleText() const { return m_markup.visibleText; }
    QList<Anchor> anchors() const { return m_markup.anchors; }

    // <a> elements with href and id attributes in double or single quotes (or none); tag and
    // attribute names in any case; every other character, "<b>" or "&amp;" too, is plain text.
    static Markup parse(const QString& caption);

    // A caption of one anchor that parse() reads back as exactly `href` and `text`, whatever
    // characters they hold ("&", "?", "#", "%", quotes, any script): nothing is escaped, since
    // parse() decodes nothing. The one exception is an href with both kinds of quote, whose
    // double quotes become %22, the same address. `text` holds no "</a".
    static QString anchorMarkup(const QString& href, const QString& text);

    QSize sizeHint() const override;

public slots:
    // Follows the link that Enter follows: the last one clicked, at first the first. Does
    // nothing when the caption has no link.
    void activateLink();

signals:
    // The activated anchor's id with LinkType::Id when it has one, else its href with Url.
    void linkClicked(const QString& link, belmira::HyperlinkLabel::LinkType type);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(int anchor);
    void fitToText();

    QString m_caption;
    Markup m_markup;
    int m_currentAnchor = 0; // the one Enter activates: the last clicked, at first the first
};

} // namespace belmira
