#include "entries_spin_window.h"
#include "widgets/accessible/announcement.h"
#include "widgets/accessible/factory.h"
#include "widgets/accessible/radio_group_accessible.h"
#include "widgets/accessible/text_attributes.h"
#include "widgets/hyperlink_label.h"
#include "widgets/spin_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>

using belmira::AnnounceToScreenReader;
using belmira::HyperlinkLabel;
using belmira::SpinEdit;

// What assistive technology reads from the window's own widgets, through the interfaces that
// Qt's accessibility bridge hands on. The spin box is the entries box: 1 to 999, 3 characters.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at start-up, before any window is made.
    void initTestCase() { belmira::InstallWidgetAccessibility(); }
    void init();
    void cleanup();

    void spinBoxIsOneSpinButton();
    void settingTheValueClampsAsLeavingTheBoxDoes_data();
    void settingTheValueClampsAsLeavingTheBoxDoes();
    void keyboardFocusIsTheSpinButtons();
    void linkLabelIsALinkThatPressFollows_data();
    void linkLabelIsALinkThatPressFollows();
    void linkTextLiesWhereItIsDrawn();
    void windowIsAnActiveWindowWithGroupings();
    void widgetOverAStatusBarBelongsToIt();
    void namedRadioButtonsFormOneGroup();
    void lineEditTextIsOneRun_data();
    void lineEditTextIsOneRun();
    void lineEditTextHasItsFontsAttributes();
    void spinBoxInnerEditHasNoTextOfItsOwn();
    void announcementReachesTheTree();
    void labelledButtonIsNamedAsItsPlatformReadsIt();

private:
    std::unique_ptr<QWidget> window_;
    SpinEdit* spin_ = nullptr;
    QLineEdit* other_ = nullptr;
};

void AccessibilityTest::init()
{
    EntriesSpinWindow parts;
    window_ = std::move(parts.window);
    spin_ = parts.spin;
    other_ = parts.other;
    spin_->setAccessibleName("entries:");
}

void AccessibilityTest::cleanup()
{
    window_.reset();
}

void AccessibilityTest::spinBoxIsOneSpinButton()
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(spin_);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::SpinBox);
    QCOMPARE(box->text(QAccessible::Name), QString("entries:"));
    QCOMPARE(box->text(QAccessible::Value), QString("10"));
    QVERIFY(box->state().focusable);
    QVERIFY(box->state().editable);

    QAccessibleValueInterface* value = box->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 10);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 999);
    // The spin box value of a text that is no number is the minimum, as a handler reads it.
    spin_->setText("-");
    QCOMPARE(value->currentValue().toInt(), 1);
    QCOMPARE(box->text(QAccessible::Value), QString("-"));

    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text);
    spin_->setText("42");
    QCOMPARE(text->text(0, text->characterCount()), QString("42"));
    QVERIFY(box->editableTextInterface());

    // The line edit and the arrows are the box's own parts: one control, as QSpinBox reads.
    QCOMPARE(box->childCount(), 0);
    QCOMPARE(box->indexOfChild(QAccessible::queryAccessibleInterface(spin_->lineEdit())), -1);
    QCOMPARE(box->indexOfChild(QAccessible::queryAccessibleInterface(spin_->upButton())), -1);

    // A disabled box, as the digits box is in range mode, takes no value.
    window_->setEnabled(false);
    value->setCurrentValue(7);
    QCOMPARE(spin_->text(), QString("42"));
}

void AccessibilityTest::settingTheValueClampsAsLeavingTheBoxDoes_data()
{
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<QString>("text");

    QTest::newRow("inside") << QVariant(25) << "25";
    QTest::newRow("above the maximum") << QVariant(5000) << "999";
    QTest::newRow("below the minimum") << QVariant(-3) << "1";
    QTest::newRow("fraction, as the bridge passes values") << QVariant(7.6) << "8";
    QTest::newRow("beyond 32 bits") << QVariant(1e12) << "999";
    QTest::newRow("not a number leaves the box") << QVariant(QString("x")) << "10";
}

void AccessibilityTest::settingTheValueClampsAsLeavingTheBoxDoes()
{
    QFETCH(QVariant, set);
    QFETCH(QString, text);

    QAccessibleValueInterface* value =
        QAccessible::queryAccessibleInterface(spin_)->valueInterface();
    value->setCurrentValue(set);
    QCOMPARE(spin_->text(), text);
    QCOMPARE(value->currentValue().toInt(), text.toInt());
}

// A screen reader speaks the object that Qt reports focused, the focus widget: that must be the
// spin box, not the line edit inside it, and keys must still reach the edit.
void AccessibilityTest::keyboardFocusIsTheSpinButtons()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    other_->setFocus();
    QTest::keyClick(other_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), spin_);
    QVERIFY(QAccessible::queryAccessibleInterface(spin_)->state().focused);
    QCOMPARE(spin_->lineEdit()->selectedText(), QString("10"));

    QTest::keyClicks(spin_, "7x");
    QTest::keyClick(spin_, Qt::Key_Up);
    QCOMPARE(spin_->text(), QString("8"));
    QTest::keyClick(spin_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin_, "0");
    QTest::keyClick(spin_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other_);
    QCOMPARE(spin_->text(), QString("1"));
}

void AccessibilityTest::linkLabelIsALinkThatPressFollows_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link"); // what a press reports; none when empty
    QTest::addColumn<HyperlinkLabel::LinkType>("type");

    using Type = HyperlinkLabel::LinkType;
    QTest::newRow("address") << "<a href=\"https://belmira.example.org/\">belmira.example.org</a>"
                             << QAccessible::Link << "belmira.example.org"
                             << "https://belmira.example.org/" << Type::Url;
    QTest::newRow("first of two, by id") << "see <a id=\"home\">home</a> or <a href=\"u\">there</a>"
                                         << QAccessible::Link << "see home or there"
                                         << "home" << Type::Id;
    QTest::newRow("no link") << "plain" << QAccessible::StaticText << "plain"
                             << "" << Type::Url;
}

void AccessibilityTest::linkLabelIsALinkThatPressFollows()
{
    QFETCH(QString, caption);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(HyperlinkLabel::LinkType, type);

    auto* label = new HyperlinkLabel(window_.get());
    label->setCaption(caption);
    QSignalSpy clicked(label, &HyperlinkLabel::linkClicked);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(shown->role(), role);
    QCOMPARE(shown->text(QAccessible::Name), name);
    QCOMPARE(shown->state().linked, !link.isEmpty());
    QAccessibleTextInterface* text = shown->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), name);

    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(shown->actionInterface()->actionNames().contains(press), !link.isEmpty());
    shown->actionInterface()->doAction(press);
    if (link.isEmpty()) {
        QCOMPARE(clicked.count(), 0);
        return;
    }
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), link);
    QCOMPARE(clicked.at(0).at(1).value<HyperlinkLabel::LinkType>(), type);
}

QTEST_MAIN(AccessibilityTest)

void AccessibilityTest::linkTextLiesWhereItIsDrawn()
{
    auto* label = new HyperlinkLabel(window_.get());
    label->setCaption(HyperlinkLabel::anchorMarkup("https://belmira.example.org/", "WWW.MIW"));
    label->move(30, 40);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    // The columns the text is drawn in, on the label's own background.
    const QImage drawn = label->grab().toImage();
    const QRgb background = drawn.pixel(0, drawn.height() / 2);
    int inkLeft = drawn.width();
    int inkRight = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != background) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    QVERIFY(inkRight > inkLeft);

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(label)->textInterface();
    const QPoint origin = label->mapToGlobal(QPoint(0, 0));
    const QRect first = text->characterRect(0).translated(-origin);
    const QRect last = text->characterRect(text->characterCount() - 1).translated(-origin);
    // Within the side bearings of W, which draws close to its advance.
    QVERIFY2(std::abs(first.left() - inkLeft) <= 2, qPrintable(QString::number(first.left())));
    QVERIFY2(std::abs(last.right() - inkRight) <= 2, qPrintable(QString::number(last.right())));
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect place = text->characterRect(offset);
        if (offset > 0) // one after another, without gaps
            QCOMPARE(place.left(), text->characterRect(offset - 1).right() + 1);
        QCOMPARE(text->offsetAtPoint(place.center()), offset);
    }
    QVERIFY(!text->characterRect(text->characterCount()).isValid());
    QCOMPARE(text->offsetAtPoint(origin - QPoint(5, 5)), -1);
}

void AccessibilityTest::windowIsAnActiveWindowWithGroupings()
{
    auto* panel = new QFrame(window_.get());
    new QLineEdit(panel);
    window_->setWindowTitle("Belmira");
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QCOMPARE(window->role(), QAccessible::Window); // AT-SPI: a frame, the one of the window
    QCOMPARE(window->text(QAccessible::Name), QString("Belmira"));
    QVERIFY(window->state().active);
    // A plain frame only groups: Qt would call it a border, which AT-SPI calls a frame too.
    QAccessibleInterface* grouping = QAccessible::queryAccessibleInterface(panel);
    QCOMPARE(grouping->role(), QAccessible::Grouping);
    QCOMPARE(grouping->parent(), window);
    QCOMPARE(grouping->childCount(), 1);
}

// Radio buttons side by side on the window, as the mode buttons are, form one named group of
// their own: its buttons alone are its children, and the window lists the group in their place.
void AccessibilityTest::namedRadioButtonsFormOneGroup()
{
    auto* before = new QLineEdit(window_.get());
    auto* range = new QRadioButton("Specify &range:", window_.get());
    auto* after = new QLineEdit(window_.get());
    auto* digits = new QRadioButton("Specify number of digits:", window_.get());
    auto* alone = new QRadioButton("Alone", window_.get());
    range->setProperty(belmira::kAccessibleGroupProperty, "Mode");
    digits->setProperty(belmira::kAccessibleGroupProperty, "Mode");
    range->setChecked(true);
    range->setGeometry(0, 0, 100, 20);
    digits->setGeometry(120, 0, 100, 20);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(range);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(digits);
    QAccessibleInterface* group = first->parent();
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QString("Mode"));
    QCOMPARE(second->parent(), group);
    QCOMPARE(group->parent(), window);
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0), first);
    QCOMPARE(group->indexOfChild(second), 1);
    QCOMPARE(group->rect(), first->rect().united(second->rect()));

    QList<QObject*> listed;
    for (int i = 0; i < window->childCount(); ++i)
        listed << window->child(i)->object();
    const QList<QObject*> expected = {other_, spin_, before, group->object(), after, alone};
    QCOMPARE(listed, expected);
    QCOMPARE(window->indexOfChild(group), 3);
    QCOMPARE(QAccessible::queryAccessibleInterface(alone)->parent(), window);

    // The button reads as Qt's own: its caption, checked or not, and pressed by its action.
    QCOMPARE(first->role(), QAccessible::RadioButton);
    QCOMPARE(first->text(QAccessible::Name), QString("Specify range:"));
    QVERIFY(first->state().checkable && first->state().checked);
    QVERIFY(!second->state().checked);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(digits->isChecked() && !range->isChecked());
    QVERIFY(second->state().checked);
}

void AccessibilityTest::widgetOverAStatusBarBelongsToIt()
{
    auto* bar = new QStatusBar(window_.get());
    bar->setGeometry(0, 40, 300, 30);
    auto* link = new HyperlinkLabel(window_.get());
    link->setCaption(
        HyperlinkLabel::anchorMarkup("https://belmira.example.org/", "belmira.example.org"));
    link->setGeometry(100, 45, 100, 20);
    auto* beside = new QLineEdit(window_.get()); // made after the bar, but not over it
    beside->setGeometry(0, 80, 80, 20);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(label->parent(), status);
    QVERIFY(status->indexOfChild(label) >= 0);
    QCOMPARE(status->child(status->indexOfChild(label)), label);
    QCOMPARE(window->indexOfChild(label), -1); // listed once, under the bar
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(beside);
    QCOMPARE(edit->parent(), window);
    QVERIFY(window->indexOfChild(edit) >= 0);
    QCOMPARE(status->indexOfChild(edit), -1);

    link->move(100, 0); // off the bar, it is the window's again
    QCOMPARE(label->parent(), window);
    QVERIFY(window->indexOfChild(label) >= 0);
    QCOMPARE(status->indexOfChild(label), -1);
}

void AccessibilityTest::lineEditTextIsOneRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("start") << "1000" << 0;
    QTest::newRow("last character") << "1000" << 3;
    QTest::newRow("end") << "1000" << 4;
    QTest::newRow("empty") << "" << 0;
}

void AccessibilityTest::lineEditTextIsOneRun()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    other_->setText(text);
    other_->selectAll();
    QAccessibleTextInterface* edit = QAccessible::queryAccessibleInterface(other_)->textInterface();
    QVERIFY(edit);
    // Qt reports an empty run at each offset, which made Orca speak "100" for "1000".
    int start = -2;
    int end = -2;
    QCOMPARE(edit->attributes(offset, &start, &end), belmira::TextAttributes(other_));
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
    QCOMPARE(edit->text(0, edit->characterCount()), text);
    QCOMPARE(edit->selectionCount(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        edit->selection(0, &start, &end);
        QCOMPARE(end - start, int(text.size()));
    }
}

// The run's attributes are the box's font and colours, which Orca's font command reads.
void AccessibilityTest::lineEditTextHasItsFontsAttributes()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(64); // 48 points at 96 dpi, as the number box's font is given
    font.setBold(true);
    font.setItalic(true);
    other_->setFont(font);
    QPalette palette = other_->palette();
    palette.setColor(QPalette::Text, QColor(200, 10, 20));
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    other_->setPalette(palette);
    other_->setText("1000");
    int start = 0;
    int end = 0;
    const QString attributes =
        QAccessible::queryAccessibleInterface(other_)->textInterface()->attributes(1, &start, &end);
    const QStringList expected = {"font-family:DejaVu Sans", "font-size:48pt", "font-weight:700",
                                  "color:rgb(200,10,20)", "background-color:rgb(250,250,240)"};
    for (const QString& part : expected)
        QVERIFY2(attributes.split(u';').contains(part), qPrintable(attributes));
    QVERIFY2(attributes.contains(QRegularExpression("(^|;)font-style:(italic|oblique)(;|$)")),
             qPrintable(attributes));
}

void AccessibilityTest::spinBoxInnerEditHasNoTextOfItsOwn()
{
    // Events from the inner edit would make a screen reader speak each step twice.
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(spin_->lineEdit());
    QVERIFY(inner);
    QCOMPARE(inner->role(), QAccessible::SpinBox);
    QVERIFY(!inner->textInterface());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(spin_);
    spin_->setValue(123);
    int start = -2;
    int end = -2;
    box->textInterface()->attributes(1, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 3);
}

void AccessibilityTest::announcementReachesTheTree()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt's own announcement event carries the text; Orca's test hears it");
#else
    // Before Qt 6.8, a notification under the source carries the news; the same news twice is
    // shown twice.
    const auto notifications = [&] {
        QStringList texts;
        for (QObject* child : other_->children()) {
            QAccessibleInterface* news = QAccessible::queryAccessibleInterface(child);
            if (news && news->role() == QAccessible::Notification &&
                news->parent() == QAccessible::queryAccessibleInterface(other_))
                texts << news->text(QAccessible::Name);
        }
        return texts;
    };
    AnnounceToScreenReader(other_, "86");
    QCOMPARE(notifications(), QStringList{"86"});
    AnnounceToScreenReader(other_, "-7");
    QCOMPARE(notifications(), QStringList{"-7"});
#endif
}

// A button beside its label: AT-SPI's readers hear the label's words and the caption in its
// name, with no label of its own to weigh against it; UI Automation's get the caption and the
// label. A button without a label is named by its caption alone.
void AccessibilityTest::labelledButtonIsNamedAsItsPlatformReadsIt()
{
    auto* label = new QLabel(QStringLiteral("Define Style:"), window_.get());
    auto* labelled = new QPushButton(QStringLiteral("Font &Style"), window_.get());
    auto* alone = new QPushButton(QStringLiteral("Generate"), window_.get());
    label->setBuddy(labelled);

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(labelled);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    const auto labels = button->relations(QAccessible::Label);
#ifdef Q_OS_WIN
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Font Style"));
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), label);
#else
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Define Style: Font Style"));
    QVERIFY(labels.isEmpty());
    // Pressed as before, by its action.
    QSignalSpy clicked(labelled, &QPushButton::clicked);
    QVERIFY(button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
#endif
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(alone);
    QVERIFY(other);
    QCOMPARE(other->text(QAccessible::Name), QStringLiteral("Generate"));
}

#include "accessibility_test.moc"
