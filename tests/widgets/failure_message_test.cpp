/*
 * Checks the words the error box shows for each kind of core failure, in the C locale and four
 * installed languages, and checks that quoted user text cannot reorder the message around it. The
 * rows of eachKindInEachLanguage_data feed eachKindInEachLanguage, which installs each row's
 * translations before formatting, and cleanup puts the C locale back after every test. The
 * bidirectional test lays out the message with QTextLayout, as the box draws it, and compares the
 * x positions of its parts.
 */
#include "generator/conversion_error.h"
#include "generator/list_file.h"
#include "widgets/error_box.h"
#include "widgets/failure_message.h"
#include "widgets/translations.h"

#include <QFont>
#include <QTest>
#include <QTextLayout>
#include <stdexcept>

using belmira::ConversionError;
using belmira::ListFileError;

namespace {

// The opening and closing isolates that the expected messages place around quoted text.
const QString kOpen(QChar(0x2068));
const QString kClose(QChar(0x2069));

// Where the character at `index` of `text` is drawn, laid out as the error box lays it out.
qreal DrawnAt(const QString& text, int index)
{
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A line far wider than any message keeps the whole text on one line, so x positions taken
    // anywhere along it can be compared.
    line.setLineWidth(100000);
    layout.endLayout();
    return line.cursorToX(index);
}

} // namespace

class FailureMessageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so a language installed by one row or test does not carry
    // over into the next.
    void cleanup() { belmira::InstallTranslations(QLocale::c()); }
    void eachKindInEachLanguage_data();
    void eachKindInEachLanguage();
    void quotedTextCannotReorderTheMessage();
    void otherFailuresKeepTheirOwnWords();
};

void FailureMessageTest::eachKindInEachLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notInteger");
    QTest::addColumn<QString>("notFloat");
    QTest::addColumn<QString>("cannotCreate");
    QTest::addColumn<QString>("writeError");
    // The C and en_US rows share these strings. In every language the system's reason stays
    // "Permission denied", untranslated.
    const QString english[] = {
        "''" + kOpen + "12 " + kClose + "'' is not a valid integer value.",
        "'" + kOpen + "1ea" + kClose + "' is not a valid floating point value.",
        "Cannot create file \"" + kOpen + "/x/list.txt" + kClose + "\". Permission denied.",
        "Stream write error."};
    for (const char* locale : {"C", "en_US"}) {
        QTest::newRow(locale) << locale << english[0] << english[1] << english[2] << english[3];
    }
    QTest::newRow("de_DE") << "de_DE"
                           << "''" + kOpen + "12 " + kClose + "'' ist kein gültiger Ganzzahlwert."
                           << "'" + kOpen + "1ea" + kClose + "' ist kein gültiger Gleitkommawert."
                           << "Die Datei \"" + kOpen + "/x/list.txt" + kClose +
                                  "\" kann nicht erstellt werden. Permission denied."
                           << "Fehler beim Schreiben der Datei.";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "''" + kOpen + "12 " + kClose +
                                  "'' n'est pas une valeur entière valide."
                           << "'" + kOpen + "1ea" + kClose +
                                  "' n'est pas une valeur à virgule flottante valide."
                           << QStringLiteral("Impossible de créer le fichier «\u00a0") + kOpen +
                                  "/x/list.txt" + kClose +
                                  QStringLiteral("\u00a0». Permission denied.")
                           << "Erreur d'écriture dans le fichier.";
    QTest::newRow("es_ES") << "es_ES"
                           << "''" + kOpen + "12 " + kClose + "'' no es un valor entero válido."
                           << "'" + kOpen + "1ea" + kClose +
                                  "' no es un valor de coma flotante válido."
                           << "No se puede crear el fichero \"" + kOpen + "/x/list.txt" + kClose +
                                  "\". Permission denied."
                           << "Error al escribir el fichero.";
}

// The error box words every failure of the core in the user's language, with the closing full
// stop; the system's reason is the C library's own wording, passed on as it is.
void FailureMessageTest::eachKindInEachLanguage()
{
    QFETCH(QString, locale);
    belmira::InstallTranslations(QLocale(locale));
    // ErrorBoxText ends the message with a full stop. FailureMessage, used in the next test,
    // leaves it off.
    const auto shown = [](const std::exception& failure) {
        return belmira::ErrorBoxText(failure);
    };
    QTEST(shown(ConversionError(ConversionError::Kind::NotInteger, "12 ")), "notInteger");
    QTEST(shown(ConversionError(ConversionError::Kind::NotFloat, "1ea")), "notFloat");
    QTEST(
        shown(ListFileError(ListFileError::Kind::CannotCreate, "/x/list.txt", "Permission denied")),
        "cannotCreate");
    // A write error with an empty path and reason gives a fixed sentence that names neither.
    QTEST(shown(ListFileError(ListFileError::Kind::WriteError, {}, {})), "writeError");
}

// A right-to-left override pasted before "123" would turn the rest of the message around; between
// the isolates it turns only the quoted text, and the message keeps every other character.
void FailureMessageTest::quotedTextCannotReorderTheMessage()
{
    // The override character followed by the digits, as a user might paste them into a field.
    const QString pasted = QStringLiteral("\u202E123");
    const QString message =
        belmira::FailureMessage(ConversionError(ConversionError::Kind::NotInteger, "\u202E123"));
    // The pasted text sits between the isolates unchanged, and there is no final full stop because
    // FailureMessage is used here, not ErrorBoxText.
    QCOMPARE(message, "''" + kOpen + pasted + kClose + "'' is not a valid integer value");

    // "is" reads before "value" in the message as the box draws it, and the quote opens first.
    const auto inOrder = [](const QString& text) {
        const int is = static_cast<int>(text.indexOf(u" is "));
        const int value = static_cast<int>(text.indexOf(u"value"));
        // Checks the drawn x of the start, of " is " and of "value" in left-to-right order.
        // Reordered text would put a later part further left.
        return DrawnAt(text, 0) < DrawnAt(text, is) && DrawnAt(text, is) < DrawnAt(text, value);
    };
    QVERIFY(inOrder(message));
    // A control case: the same text without isolates must fail the order check, which shows the
    // check can see a reordering at all.
    QVERIFY2(!inOrder("''" + pasted + "'' is not a valid integer value"),
             "without the isolates the override turns the message around");
}

void FailureMessageTest::otherFailuresKeepTheirOwnWords()
{
    belmira::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    // An exception that is not a core failure keeps its own English text, even with German
    // installed, and gains no full stop.
    QCOMPARE(belmira::FailureMessage(std::out_of_range("The bound 1e19 lies outside")),
             QStringLiteral("The bound 1e19 lies outside"));
}

QTEST_MAIN(FailureMessageTest)
#include "failure_message_test.moc"
