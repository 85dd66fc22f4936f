#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "generator/conversion_error.h"
#include "generator/list_file.h"
#include "messages/failure_message.h"
#include "messages/translations.h"

#include <QFont>
#include <QTest>
#include <QTextLayout>
#include <stdexcept>

using belmira::ConversionError;
using belmira::ListFileError;

namespace {

const QString kOpen(QChar(0x2068));
const QString kClose(QChar(0x2069));

// Where the character at `index` of `text` is drawn, laid out as the error box lays it out.
qreal DrawnAt(const QString& text, qsizetype index)
{
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    return line.cursorToX(static_cast<int>(index));
}

} // namespace

class FailureMessageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { belmira::InstallTranslations(QLocale::c()); }
    void eachKindInEachLanguage_data();
    void eachKindInEachLanguage();
    void whatASaveLeftIsWorded_data();
    void whatASaveLeftIsWorded();
    void quotedTextCannotReorderTheMessage_data();
    void quotedTextCannotReorderTheMessage();
    void unisolatedTextWouldReorderTheMessage();
    void isolationKeepsEveryCharacter();
    void otherFailuresKeepTheirOwnWords();
};

void FailureMessageTest::eachKindInEachLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notInteger");
    QTest::addColumn<QString>("notFloat");
    QTest::addColumn<QString>("cannotCreate");
    QTest::addColumn<QString>("writeError");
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
    const auto shown = [](const std::exception& failure) {
        return belmira::ErrorBoxText(failure);
    };
    QTEST(shown(ConversionError(ConversionError::Kind::NotInteger, "12 ")), "notInteger");
    QTEST(shown(ConversionError(ConversionError::Kind::NotFloat, "1ea")), "notFloat");
    QTEST(
        shown(ListFileError(ListFileError::Kind::CannotCreate, "/x/list.txt", "Permission denied")),
        "cannotCreate");
    QTEST(shown(ListFileError(ListFileError::Kind::WriteError, {}, {})), "writeError");
}

void FailureMessageTest::whatASaveLeftIsWorded_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QString>("keptIn");
    QTest::addColumn<QString>("unconfirmed");
    const QString path = kOpen + "/x/list.txt" + kClose;
    const QString copy = kOpen + "/x/.list.txt~" + kClose;
    QTest::newRow("C") << "C"
                       << "Cannot create file \"" + path +
                              "\". The process cannot access the file because it is being used by "
                              "another process."
                       << "Stream write error. The file's earlier content is kept in \"" + copy +
                              "\"" // a closing quote takes no full stop
                       << "The list was written to \"" + path +
                              "\", but the system could not confirm that it reached the disk. "
                              "Input/output error.";
    QTest::newRow("de_DE") << "de_DE"
                           << "Die Datei \"" + path +
                                  "\" kann nicht erstellt werden. Der Prozess kann nicht auf die "
                                  "Datei zugreifen, da sie von einem anderen Prozess verwendet "
                                  "wird."
                           << QStringLiteral("Fehler beim Schreiben der Datei. Der frühere Inhalt "
                                             "der Datei ist in \"") +
                                  copy + "\" erhalten."
                           << QStringLiteral("Die Liste wurde in \"") + path +
                                  QStringLiteral("\" geschrieben, aber das System konnte nicht "
                                                 "bestätigen, dass sie den Datenträger erreicht "
                                                 "hat. Input/output error.");
}

// A file held by another program, a failed write whose earlier content lives on in a copy, and a
// list written whole whose flush to the disk failed: each says what happened, in the user's
// language.
void FailureMessageTest::whatASaveLeftIsWorded()
{
    QFETCH(QString, locale);
    belmira::InstallTranslations(QLocale(locale));
    QTEST(belmira::ErrorBoxText(ListFileError::InUse("/x/list.txt")), "inUse");
    QTEST(belmira::ErrorBoxText(ListFileError::KeptIn("/x/list.txt", "/x/.list.txt~")), "keptIn");
    QTEST(belmira::ErrorBoxText(ListFileError::Unconfirmed("/x/list.txt", "Input/output error")),
          "unconfirmed");
}

void FailureMessageTest::quotedTextCannotReorderTheMessage_data()
{
    QTest::addColumn<QString>("pasted");
    const char16_t directional[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                    0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
    for (const char16_t c : directional) {
        const QString name = QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0')).toUpper();
        QTest::addRow("%s at the start", qPrintable(name)) << QChar(c) + QStringLiteral("12");
        QTest::addRow("%s at the end", qPrintable(name)) << QStringLiteral("12") + QChar(c);
        QTest::addRow("%s alone", qPrintable(name)) << QString(QChar(c));
    }
    QTest::newRow("PDI, then RLO") << QStringLiteral("\u2069\u202E12");
    QTest::newRow("PDI, then RLM") << QStringLiteral("12\u2069\u200F");
    QTest::newRow("PDI and PDF, then Hebrew") << QStringLiteral("\u2069\u202C\u05D0\u05D1 12");
    QTest::newRow("Arabic after PDI") << QStringLiteral("12\u2069\u0627\u0644 34");
    QTest::newRow("override around an isolate") << QStringLiteral("\u202E\u2067ab\u202C12\u2069cd");
    QTest::newRow("isolate around an override") << QStringLiteral("\u2067\u202Eab\u2069cd");
    QTest::newRow("nested openers, unclosed") << QStringLiteral("\u202B\u2067\u202E\u2068\u202D12");
    QTest::newRow("more closers than openers")
        << QStringLiteral("\u202Eab\u202C\u202C\u2069\u2069\u202C12");
    QTest::newRow("deeper than the algorithm counts")
        << QString(130, QChar(0x202E)) + QStringLiteral("12") + QString(3, QChar(0x2069));
}

// Whatever directional characters the pasted text holds, the message reads in its own order as
// the box lays it out, with the quoted text between its quotes, in each language and for each
// message that quotes the user. A text without such characters keeps today's bytes.
void FailureMessageTest::quotedTextCannotReorderTheMessage()
{
    QFETCH(QString, pasted);
    const auto messages = [](const QString& text) {
        const std::string utf8 = text.toStdString();
        return QStringList{
            belmira::FailureMessage(ConversionError(ConversionError::Kind::NotInteger, utf8)),
            belmira::FailureMessage(ConversionError(ConversionError::Kind::NotFloat, "1e" + utf8)),
            belmira::FailureMessage(ListFileError(ListFileError::Kind::CannotCreate,
                                                  "/tmp/" + utf8 + ".txt", "Permission denied"))};
    };
    for (const char* locale : {"C", "de_DE", "fr_FR", "es_ES"}) {
        belmira::InstallTranslations(QLocale(QString::fromLatin1(locale)));
        const QStringList plain = messages(QStringLiteral("X"));
        const QStringList hostile = messages(pasted);
        for (qsizetype kind = 0; kind < plain.size(); ++kind) {
            const QString where = QStringLiteral("%1, message %2").arg(locale).arg(kind);
            const QString& message = hostile[kind];
            const qsizetype quote = plain[kind].indexOf(kOpen);
            // The program's text after the quoted one.
            const qsizetype after = plain[kind].size() - plain[kind].indexOf(kClose) - 1;
            QVERIFY2(quote > 0, qPrintable(where));
            QVERIFY2(message.startsWith(plain[kind].left(quote + 1)), qPrintable(where));
            QVERIFY2(message.endsWith(plain[kind].right(after + 1)), qPrintable(where));
            const qsizetype closeAt = message.size() - after; // the cursor after the PDI
            // The program's own characters, left to right in logical order; the quoted text
            // between the quote's two ends.
            qreal last = DrawnAt(message, 0);
            for (qsizetype i = 1; i <= message.size(); ++i) {
                const qreal x = DrawnAt(message, i);
                if (i <= quote || i >= closeAt) {
                    QVERIFY2(x >= last - 0.5, qPrintable(QStringLiteral("%1: character %2 of %3")
                                                             .arg(where)
                                                             .arg(i)
                                                             .arg(message.size())));
                    last = x;
                } else {
                    QVERIFY2(
                        x >= DrawnAt(message, quote) - 0.5 && x <= DrawnAt(message, closeAt) + 0.5,
                        qPrintable(QStringLiteral("%1: quoted character %2").arg(where).arg(i)));
                }
            }
        }
    }
}

// Without the isolates a pasted override would turn the message around: the check above sees it.
void FailureMessageTest::unisolatedTextWouldReorderTheMessage()
{
    const QString message = "''\u2069\u202E12'' is not a valid integer value.";
    QVERIFY(DrawnAt(message, int(message.size())) < DrawnAt(message, 20));
}

// Text without directional characters gets the two isolates and nothing else, paragraph by
// paragraph; every pasted character is kept.
void FailureMessageTest::isolationKeepsEveryCharacter()
{
    QCOMPARE(belmira::Isolated(QStringLiteral("12 ")), kOpen + "12 " + kClose);
    QCOMPARE(belmira::Isolated(QString()), kOpen + kClose);
    QCOMPARE(belmira::Isolated(QStringLiteral("1\n2")),
             kOpen + "1" + kClose + "\n" + kOpen + "2" + kClose);
    const QString hostile = QStringLiteral("\u2069\u202E1\n\u2067");
    QString kept = belmira::Isolated(hostile);
    // A stray PDI gets an empty isolate of its own; what is left open closes at its paragraph.
    QCOMPARE(kept, kOpen + QStringLiteral("\u2068\u2069\u202E1\u202C") + kClose + "\n" + kOpen +
                       QStringLiteral("\u2067\u2069") + kClose);
}

void FailureMessageTest::otherFailuresKeepTheirOwnWords()
{
    belmira::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(belmira::FailureMessage(std::out_of_range("The bound 1e19 lies outside")),
             QStringLiteral("The bound 1e19 lies outside"));
}

QTEST_MAIN(FailureMessageTest)
#include "failure_message_test.moc"
