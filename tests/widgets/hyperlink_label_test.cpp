/*
 * Checks the hyperlink label from caption to click. setCaption parses a small anchor markup into
 * visible text, a list of anchors and the HTML the label shows. The label then resizes itself to
 * its visible text, and a mouse click or the Return key on a link emits linkClicked with either
 * the anchor's id or its address. The Addresses rows run through both parsing and clicking, using
 * captions built by anchorMarkup, to show that an address reaches the click unchanged.
 */
#include "widgets/accessible/factory.h"
#include "widgets/font_cell.h"
#include "widgets/hyperlink_label.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

using belmira::CellHeight;
using belmira::HyperlinkLabel;

class HyperlinkLabelTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void parsesMarkup_data();
    void parsesMarkup();
    void sizesToTextOnCaptionChange();
    void sizesToTextOnFontChange_data();
    void sizesToTextOnFontChange();
    void clickReportsIdOrUrl_data();
    void clickReportsIdOrUrl();
    void anchorMarkupKeepsTheAddress();
    void clickOutsideTheLinkReportsNothing();
    void enterActivatesTheLink();
};

using Anchors = QList<QStringList>; // id, href, visible text

// Web-site addresses as a build may set them, each with its host, in a caption made by
// anchorMarkup, and what a click on it hands over: the address exactly as it is set.
struct Address
{
    const char* name;
    QString address;
    QString host;
    // What a click reports. It equals the address on every row except the one with both kinds of
    // quote.
    QString link;
};

static QList<Address> Addresses()
{
    QList<Address> rows;
    const auto row = [&rows](const char* name, const QString& address, const QString& host) {
        // Each ordinary row expects the click to report the address exactly as set.
        rows.append({name, address, host, address});
    };
    row("plain", "https://belmira.example.org/", "belmira.example.org");
    row("query with &", "https://numbers.test/get?a=1&b=2", "numbers.test");
    // Text that looks like an entity must reach the click as written, not decoded.
    row("entity-like text", "https://numbers.test/?q=&amp;&lt;", "numbers.test");
    row("fragment", "https://numbers.test/page#part?x=1", "numbers.test");
    row("percent escapes and a bare %", "https://numbers.test/a%20b/100%/%41", "numbers.test");
    row("non-ASCII host", "https://zählen.beispiel/über?ä=ö", "zählen.beispiel");
    row("punycode host", "https://xn--zhlen-gra.beispiel/", "xn--zhlen-gra.beispiel");
    row("placeholders", "https://numbers.test/%1%2?x=%3", "numbers.test");
    row("double quote", "https://numbers.test/\"x\"", "numbers.test");
    row("single quote and angle brackets", "https://numbers.test/it's/<a>", "numbers.test");
    // Both kinds of quote: the one case where the address is written another way.
    rows.append({"both quotes", "https://numbers.test/\"it's\"", "numbers.test",
                 "https://numbers.test/%22it's%22"});
    return rows;
}

void HyperlinkLabelTest::parsesMarkup_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<Anchors>("anchors");

    QTest::newRow("text around an anchor")
        << "Visit <a href=\"https://belmira.example.org/\">belmira.example.org</a> today"
        << "Visit belmira.example.org today"
        << Anchors{{"", "https://belmira.example.org/", "belmira.example.org"}};
    QTest::newRow("single quotes") << "<a href='u'>x</a>"
                                   << "x" << Anchors{{"", "u", "x"}};
    QTest::newRow("id and href") << "<a id=\"home\" href=\"https://x/\">x</a>"
                                 << "x" << Anchors{{"home", "https://x/", "x"}};
    // Tag and attribute names in any case, blanks around "=", unquoted values and a blank before
    // ">" are all accepted.
    QTest::newRow("any case, blanks, unquoted") << "<A  HREF = u ID='i'>x</A >"
                                                << "x" << Anchors{{"i", "u", "x"}};
    QTest::newRow("quote of the other kind inside") << "<a href=\"it's\" id='say \"hi\"'>x</a>"
                                                    << "x" << Anchors{{"say \"hi\"", "it's", "x"}};
    QTest::newRow("two anchors") << "a <a href=\"1\">b</a> c <a id='z'>d</a>"
                                 << "a b c d" << Anchors{{"", "1", "b"}, {"z", "", "d"}};
    // Only anchor tags are parsed. Other tags and entities are shown literally, and an anchor's
    // text keeps the tags inside it.
    QTest::newRow("html-looking text is literal")
        << "<b>bold</b> &amp; 1 < 2 <a href=\"u\"><i>x</i></a>"
        << "<b>bold</b> &amp; 1 < 2 <i>x</i>" << Anchors{{"", "u", "<i>x</i>"}};
    // A tag that merely begins with "a" is not an anchor, and a stray closing tag is shown as
    // text.
    QTest::newRow("not an anchor tag") << "<abbr>x</abbr> </a>"
                                       << "<abbr>x</abbr> </a>" << Anchors{};
    // An attribute quote that never closes makes the whole tag literal, and no anchor is made.
    QTest::newRow("unclosed quote is literal") << "<a href=\"u>x</a>"
                                               << "<a href=\"u>x</a>" << Anchors{};
    // An anchor with no closing tag takes all the rest of the caption as its text.
    QTest::newRow("unclosed anchor runs to the end") << "go <a href=\"u\">there"
                                                     << "go there" << Anchors{{"", "u", "there"}};
    QTest::newRow("blanks kept") << "a   b"
                                 << "a   b" << Anchors{};
    QTest::newRow("empty") << ""
                           << "" << Anchors{};
    for (const Address& row : Addresses()) {
        // A caption built by anchorMarkup shows just the host.
        QTest::addRow("address: %s", row.name)
            << HyperlinkLabel::anchorMarkup(row.address, row.host) << row.host
            << Anchors{{"", row.link, row.host}};
    }
}

void HyperlinkLabelTest::parsesMarkup()
{
    QFETCH(QString, caption);
    QFETCH(QString, visible);
    QFETCH(Anchors, anchors);

    HyperlinkLabel label;
    label.setCaption(caption);
    // caption() returns the markup exactly as it was set, not a rewritten form.
    QCOMPARE(label.caption(), caption);
    QCOMPARE(label.visibleText(), visible);

    Anchors parsed;
    for (const HyperlinkLabel::Anchor& anchor : label.anchors())
        parsed.append({anchor.id, anchor.href, anchor.text});
    QCOMPARE(parsed, anchors);

    // What Qt's rich-text engine makes of the label's text is exactly the visible text.
    QTextDocument shown;
    shown.setHtml(label.text());
    // Because Qt's plain text of label.text() must equal visibleText, text() has to escape
    // whatever visibleText shows literally, such as "<b>" or "&amp;".
    QCOMPARE(shown.toPlainText(), visible);
}

void HyperlinkLabelTest::sizesToTextOnCaptionChange()
{
    QWidget window;
    HyperlinkLabel label(&window);
    // The starting size is replaced as soon as a caption is set. Only the top-left corner is kept.
    label.setGeometry(207, 450, 215, 23);
    const QFontMetrics metrics(label.font());

    label.setCaption("<a href=\"https://belmira.example.org/\">belmira.example.org</a>");
    // Width is the advance of the visible text plus 4, and height is CellHeight plus 4. The markup
    // of the anchor adds nothing.
    QCOMPARE(label.geometry(), QRect(207, 450, metrics.horizontalAdvance("belmira.example.org") + 4,
                                     CellHeight(label.font()) + 4));

    // Only the visible "Visit b" counts, not the tags or the address.
    label.setCaption("Visit <a href=\"https://b/\">b</a>");
    QCOMPARE(label.geometry(), QRect(207, 450, metrics.horizontalAdvance("Visit b") + 4,
                                     CellHeight(label.font()) + 4));
}

void HyperlinkLabelTest::sizesToTextOnFontChange_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("larger") << 40;
    QTest::newRow("smaller") << 9;
}

void HyperlinkLabelTest::sizesToTextOnFontChange()
{
    QFETCH(int, pixelSize);

    QWidget window;
    HyperlinkLabel label(&window);
    label.move(10, 20);
    label.setCaption("<a href=\"u\">belmira.example.org</a>");

    QFont font = label.font();
    font.setPixelSize(pixelSize);
    // Changing the font resizes the label by the same rule, keeping its position, whether the font
    // grows or shrinks.
    label.setFont(font);
    const QFontMetrics metrics(font);
    QCOMPARE(label.geometry(), QRect(10, 20, metrics.horizontalAdvance("belmira.example.org") + 4,
                                     CellHeight(label.font()) + 4));
}

void HyperlinkLabelTest::clickReportsIdOrUrl_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("link");
    QTest::addColumn<HyperlinkLabel::LinkType>("type");

    QTest::newRow("url") << "Visit <a href=\"https://belmira.example.org/\">belmira.example.org</a>"
                         << "https://belmira.example.org/" << HyperlinkLabel::LinkType::Url;
    // With an id, the click reports the id and the type Id, not the href.
    QTest::newRow("id") << "<a id=\"home\" href=\"https://belmira.example.org/\">home page</a>"
                        << "home" << HyperlinkLabel::LinkType::Id;
    // An empty id counts as no id, so the address is reported.
    QTest::newRow("empty id") << "<a id='' href='https://x/'>x site</a>"
                              << "https://x/" << HyperlinkLabel::LinkType::Url;
    for (const Address& row : Addresses()) {
        QTest::addRow("address: %s", row.name)
            << HyperlinkLabel::anchorMarkup(row.address, row.host) << row.link
            << HyperlinkLabel::LinkType::Url;
    }
}

// Clicks the middle of the caption's first anchor, where the label draws it (centred).
static void ClickFirstAnchor(HyperlinkLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QString visible = label.visibleText();
    const QString linkText = label.anchors().constFirst().text;
    // The text is drawn centred, so the link starts at half the spare width plus the advance of
    // the text before it. For example, a width of 200 and text 100 wide give 50, to which the
    // advance of "Visit " is added.
    const int start = (label.width() - metrics.horizontalAdvance(visible)) / 2 +
                      metrics.horizontalAdvance(visible.left(visible.indexOf(linkText)));
    // Clicks the middle of the link text horizontally and the middle of the label vertically.
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier,
                      QPoint(start + metrics.horizontalAdvance(linkText) / 2, label.height() / 2));
}

void HyperlinkLabelTest::clickReportsIdOrUrl()
{
    QFETCH(QString, caption);
    QFETCH(QString, link);
    QFETCH(HyperlinkLabel::LinkType, type);

    HyperlinkLabel label;
    label.setCaption(caption);
    label.show();
    // Mouse events are sent only once the label is shown and exposed, and the spy is set up after
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicked(&label, &HyperlinkLabel::linkClicked);

    ClickFirstAnchor(label);
    QCOMPARE(clicked.count(), 1);
    // The first signal argument is the id or the address, and the second is the LinkType.
    QCOMPARE(clicked.at(0).at(0).toString(), link);
    QCOMPARE(clicked.at(0).at(1).value<HyperlinkLabel::LinkType>(), type);
}

void HyperlinkLabelTest::anchorMarkupKeepsTheAddress()
{
    for (const Address& row : Addresses())
        QCOMPARE(QUrl(row.link), QUrl(row.address)); // the same address where it had to change
}

void HyperlinkLabelTest::clickOutsideTheLinkReportsNothing()
{
    HyperlinkLabel label;
    label.setCaption("Visit the site at <a href=\"https://x/\">x</a>");
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicked(&label, &HyperlinkLabel::linkClicked);

    // The label is sized to its text, so x = 8 falls within "Visit", outside the link.
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(8, label.height() / 2));
    QCOMPARE(clicked.count(), 0);
}

void HyperlinkLabelTest::enterActivatesTheLink()
{
    QWidget window;
    HyperlinkLabel label(&window);
    label.setCaption("<a href=\"https://belmira.example.org/\">belmira.example.org</a>");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The label is not reached by Tab, yet it can still take the focus by other means.
    QVERIFY(!(label.focusPolicy() & Qt::TabFocus));
    QSignalSpy clicked(&label, &HyperlinkLabel::linkClicked);

    label.setFocus(Qt::MouseFocusReason);
    QVERIFY(label.hasFocus());
    // With the focus on the label, Return reports the link exactly as a click on it would.
    QTest::keyClick(&label, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QString("https://belmira.example.org/"));
    QCOMPARE(clicked.at(0).at(1).value<HyperlinkLabel::LinkType>(), HyperlinkLabel::LinkType::Url);
}

QTEST_MAIN(HyperlinkLabelTest)
#include "hyperlink_label_test.moc"
