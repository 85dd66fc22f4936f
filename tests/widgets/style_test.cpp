/*
 * Checks that style lookup by name ignores letter case but matches whole names, and that applying
 * a style sets both the application's style object and its window palette from the style found. An
 * unknown name makes the apply fail, shows an error message box and leaves the current style in
 * place. The second test reads that box's text, title, icon and buttons in a ModalWatch callback.
 */
#include "modal_watch.h"
#include "widgets/slate_style.h"
#include "widgets/style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

class StyleTest : public QObject
{
    Q_OBJECT

private slots:
    void styleIsFoundWhateverTheCase();
    void missingStyleShowsTheErrorDialog();
};

void StyleTest::styleIsFoundWhateverTheCase()
{
    for (const QString& name :
         {QStringLiteral("Slate Classico"), QStringLiteral("SLATE classico")}) {
        const auto style = belmira::FindStyle(name);
        QVERIFY(style);
        QCOMPARE(style->name, QStringLiteral("Slate Classico"));
    }
    // A name that is only the start of a style's name finds nothing, so the match is on the whole
    // name.
    QVERIFY(!belmira::FindStyle(QStringLiteral("Slate")));

    QVERIFY(belmira::ApplyStyle(QStringLiteral("slate CLASSICO")));
    QVERIFY(qobject_cast<belmira::SlateStyle*>(QApplication::style()));
    const auto style = belmira::FindStyle(QStringLiteral("Slate Classico"));
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window),
             style->palette.color(QPalette::Active, QPalette::Window));
}

void StyleTest::missingStyleShowsTheErrorDialog()
{
    // The first test leaves the Slate style applied, so this reset lets the last check show that a
    // failed apply changes nothing.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QString text;
    QString title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
        }
        // Any modal is closed, message box or not, so the test never waits on it.
        modal->close();
    });
    QVERIFY(!belmira::ApplyStyle(QStringLiteral("Slate Moderno")));
    QVERIFY(watch.opened());
    QCOMPARE(text, QStringLiteral("Style 'Slate Moderno' not found"));
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QStringList{QStringLiteral("&Close")});
    QVERIFY(!qobject_cast<belmira::SlateStyle*>(QApplication::style())); // the default look stays
}

QTEST_MAIN(StyleTest)
#include "style_test.moc"
