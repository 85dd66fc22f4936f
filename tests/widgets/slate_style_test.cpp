/*
 * Paints controls with the slate style into plain images and reads single pixels to check borders,
 * faces and the status-bar line. Every image is first filled with magenta, so a pixel the style
 * leaves unpainted cannot pass for a border or face colour. One SlateStyle, built on a Fusion
 * style, is shared by every test, and each widget is pointed at it before its option is filled in.
 */
#include "widgets/slate_style.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace {

QColor Pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class SlateStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonBorderFollowsItsState_data();
    void pushButtonBorderFollowsItsState();
    void pushButtonSizeIsItsCaptionPaddedAndBordered();
    void stepButtonsAreFacedOnlyInTheSpinBoxes();
    void statusBarHasALineAlongItsTop();

private:
    // The style under test, constructed from a Fusion style made by QStyleFactory.
    belmira::SlateStyle m_style{QStyleFactory::create(QStringLiteral("Fusion"))};

    // Paints a 109 by 25 push button in the given state straight through drawControl, so the state
    // can be set without any real hover, press or focus.
    QImage pushButton(QStyle::State state)
    {
        QPushButton button(QStringLiteral("Font Style"));
        button.setStyle(&m_style);
        button.resize(109, 25);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        // Replaces the state that initFrom took from the button, which is neither hovered nor
        // focused.
        option.state = state;
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        return image;
    }
};

void SlateStyleTest::pushButtonBorderFollowsItsState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("width");
    const QStyle::State enabled = QStyle::State_Enabled;
    QTest::newRow("at rest") << int(enabled) << QColor(0x8595a7) << 1;
    QTest::newRow("hovered") << int(enabled | QStyle::State_MouseOver) << QColor(0x8595a7) << 1;
    QTest::newRow("pressed") << int(enabled | QStyle::State_Sunken) << QColor(0x8595a7) << 1;
    // Only the focused state changes the border, to a different colour 2 pixels thick. Disabled,
    // with no State_Enabled bit, has its own lighter colour.
    QTest::newRow("focused") << int(enabled | QStyle::State_HasFocus) << QColor(0x3b6fa3) << 2;
    QTest::newRow("disabled") << int(QStyle::State_None) << QColor(0xb3bdc8) << 1;
}

void SlateStyleTest::pushButtonBorderFollowsItsState()
{
    QFETCH(int, state);
    QFETCH(QColor, border);
    QFETCH(int, width);
    const QImage image = pushButton(QStyle::State(state));
    const int middle = image.width() / 2;
    for (int y = 0; y < width; ++y) {
        QCOMPARE(Pixel(image, middle, y), border);
        // Checks as many rows as the border is thick, at the top and at the bottom of the middle
        // column.
        QCOMPARE(Pixel(image, middle, image.height() - 1 - y), border);
    }
    // Inside the border lies the face, not the border's colour; the corners are rounded off.
    QVERIFY(Pixel(image, middle, width) != border);
    QVERIFY(Pixel(image, 0, 0) != border);
}

void SlateStyleTest::pushButtonSizeIsItsCaptionPaddedAndBordered()
{
    QPushButton button(QStringLiteral("&Save"));
    button.setStyle(&m_style);
    QStyleOptionButton option;
    // Working from contents of 30 by 14, the expected width is 30 + 2*12 + 2*1 = 56 and the height
    // is 14 + 2*3 + 2*1 = 22.
    option.initFrom(&button);
    // 12 pixels' padding and a 1-pixel border beside the caption, 3 and 1 above and below it;
    // no minimum width.
    QCOMPARE(m_style.sizeFromContents(QStyle::CT_PushButton, &option, QSize(30, 14), &button),
             QSize(56, 22));
}

void SlateStyleTest::stepButtonsAreFacedOnlyInTheSpinBoxes()
{
    QWidget box;
    // A parent with this object name makes the step buttons painted with a face. The same button
    // under the unnamed parent gets none.
    box.setObjectName(QStringLiteral("seDigits"));
    QWidget other;
    // Paints a 16 by 12 up-arrow tool button under the given parent, in the enabled state plus the
    // given one.
    const auto face = [this](QWidget* parent, QStyle::State state) {
        QToolButton button(parent);
        button.setStyle(&m_style);
        button.setArrowType(Qt::UpArrow);
        button.resize(16, 12);
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.arrowType = Qt::UpArrow;
        option.features = QStyleOptionToolButton::Arrow;
        option.subControls = QStyle::SC_ToolButton;
        option.state = QStyle::State_Enabled | state;
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
        return image;
    };
    const QImage hovered = face(&box, QStyle::State_MouseOver);
    QCOMPARE(Pixel(hovered, 8, 0), QColor(0x8595a7)); // the border
    // The hovered face and the pressed face (checked below) have different fills.
    QCOMPARE(Pixel(hovered, 2, 2), QColor(0xeef2f6));
    QCOMPARE(Pixel(face(&box, QStyle::State_Sunken), 2, 2), QColor(0xc9d3de));
    QVERIFY(Pixel(face(&other, QStyle::State_MouseOver), 8, 0) != QColor(0x8595a7));
}

void SlateStyleTest::statusBarHasALineAlongItsTop()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 100, 20);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Painted with no widget at all, from the option's rectangle alone.
    m_style.drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, nullptr);
    // The painter is ended before pixels are read, so all painting has reached the image.
    painter.end();
    QCOMPARE(Pixel(image, 50, 0), QColor(0xa7b3c0));
    // Below it, a gradient from a lighter to a darker slate.
    const QColor top = Pixel(image, 50, 1);
    const QColor bottom = Pixel(image, 50, 19);
    // Rows 1 and 19 lie below the top line. The top must be lighter than the bottom.
    QVERIFY(top.lightness() > bottom.lightness());
}

QTEST_MAIN(SlateStyleTest)
#include "slate_style_test.moc"
