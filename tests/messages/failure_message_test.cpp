/*
 * Checks the text the error box shows for failures of the core: its wording in each installed
 * language, how the user's own text is quoted, and what a copy of the message holds. Quoted user
 * text is wrapped in FSI and PDI isolates. The helpers lay the message out with QTextLayout to
 * check three things: no directional character in that text can move the program's words, the
 * message stays on one line, and every quoted character leaves ink. cleanup puts the C-locale
 * translations back after each slot, so slots that install no language read the English wording.
 */
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "generator/conversion_error.h"
#include "generator/list_file.h"
#include "messages/failure_message.h"
#include "messages/translations.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <stdexcept>

using belmira::ConversionError;
using belmira::ListFileError;

namespace {

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, the pair that every quoted text
// is wrapped in.
const QString kOpen(QChar(0x2068));
const QString kClose(QChar(0x2069));

// Where the character at `index` of `text` is drawn, laid out as the error box lays it out.
qreal DrawnAt(const QString& text, qsizetype index)
{
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width no message reaches keeps everything on this one line, so cursor positions along it
    // compare directly.
    line.setLineWidth(100000);
    layout.endLayout();
    // The index may equal the text's length, which gives the x of the line's end.
    return line.cursorToX(static_cast<int>(index));
}

// The lines `text` takes in the error box, however wide the box could be.
int LinesLaidOut(const QString& text)
{
    // The width is far beyond any message, so only explicit breaks, never wrapping, can add lines.
    const QString shown = belmira::FittedText(text, QFont(), 1e6, 20);
    QString laidOut = shown;
    laidOut.replace(u'\n', QChar::LineSeparator); // as the box's label breaks its lines
    QTextLayout layout(laidOut, QFont());
    layout.beginLayout();
    int lines = 0;
    // createLine returns an invalid line once the text is used up, which ends the count.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Whether `character` (one character as the user sees it) puts ink on the screen.
bool Inked(const QString& character)
{
    QTextLayout layout(character, QFont());
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            // A glyph with an empty bounding box, like that of a space, draws nothing.
            const QRectF ink = run.rawFont().boundingRect(glyph);
            if (ink.width() > 0 && ink.height() > 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class FailureMessageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every slot, so a language installed by one test never carries into the next;
    // copyQuotesTheTextAsTyped and the isolation checks expect English.
    void cleanup() { belmira::InstallTranslations(QLocale::c()); }
    void eachKindInEachLanguage_data();
    void eachKindInEachLanguage();
    void whatASaveLeftIsWorded_data();
    void whatASaveLeftIsWorded();
    void quotedTextCannotReorderTheMessage_data();
    void quotedTextCannotReorderTheMessage();
    void unisolatedTextWouldReorderTheMessage();
    void isolationKeepsEveryCharacter();
    void quotedTextIsOneVisibleLine_data();
    void quotedTextIsOneVisibleLine();
    void copyQuotesTheTextAsTyped();
    void otherFailuresKeepTheirOwnWords();
};

void FailureMessageTest::eachKindInEachLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notInteger");
    QTest::addColumn<QString>("notFloat");
    QTest::addColumn<QString>("cannotCreate");
    QTest::addColumn<QString>("writeError");
    // Each row holds the expected text of the four kinds of failure, with isolates wherever the
    // user's text or a path is quoted.
    const QString english[] = {
        "''" + kOpen + "12 " + kClose + "'' is not a valid integer value.",
        "'" + kOpen + "1ea" + kClose + "' is not a valid floating point value.",
        "Cannot create file \"" + kOpen + "/x/list.txt" + kClose + "\". Permission denied.",
        "Stream write error."};
    // The C locale and en_US both show the untranslated English.
    for (const char* locale : {"C", "en_US"}) {
        QTest::newRow(locale) << locale << english[0] << english[1] << english[2] << english[3];
    }
    QTest::newRow("de_DE") << "de_DE"
                           << "''" + kOpen + "12 " + kClose + "'' ist kein gültiger Ganzzahlwert."
                           << "'" + kOpen + "1ea" + kClose + "' ist kein gültiger Gleitkommawert."
                           << "Die Datei \"" + kOpen + "/x/list.txt" + kClose +
                                  "\" kann nicht erstellt werden. Permission denied."
                           << "Fehler beim Schreiben der Datei.";
    // French sets no-break spaces inside its guillemets, outside the isolates around the path.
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
    // A write error names no file and no reason, so its message has neither quotes nor isolates.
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
    // Only these two languages are checked for these three messages.
    QTest::newRow("C") << "C"
                       << "Cannot create file \"" + path +
                              "\". The process cannot access the file because it is being used by "
                              "another process."
                       << "Stream write error. The file's earlier content is kept in \"" + copy +
                              "\"" // a closing quote takes no full stop
                       << "The list was written to \"" + path +
                              "\", but the system could not confirm that it reached the disk. "
                              "Input/output error.";
    // German names the copy before its closing verb, so this keptIn message does end with a full
    // stop.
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
    // The in-use reason is the program's own sentence and so is translated, unlike the system's
    // "Input/output error" below, which passes through.
    QTEST(belmira::ErrorBoxText(ListFileError::InUse("/x/list.txt")), "inUse");
    QTEST(belmira::ErrorBoxText(ListFileError::KeptIn("/x/list.txt", "/x/.list.txt~")), "keptIn");
    QTEST(belmira::ErrorBoxText(ListFileError::Unconfirmed("/x/list.txt", "Input/output error")),
          "unconfirmed");
}

void FailureMessageTest::quotedTextCannotReorderTheMessage_data()
{
    QTest::addColumn<QString>("pasted");
    // The twelve Unicode directional formatting characters: the embeddings and overrides, PDF, the
    // four isolate characters, and the LRM, RLM and ALM marks. Each gives three rows, for 36 in
    // all.
    const char16_t directional[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                    0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
    for (const char16_t c : directional) {
        const QString name = QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0')).toUpper();
        QTest::addRow("%s at the start", qPrintable(name)) << QChar(c) + QStringLiteral("12");
        QTest::addRow("%s at the end", qPrintable(name)) << QStringLiteral("12") + QChar(c);
        QTest::addRow("%s alone", qPrintable(name)) << QString(QChar(c));
    }
    // A stray PDI could close the program's isolate early and let the character after it act on
    // the rest of the message.
    QTest::newRow("PDI, then RLO") << QStringLiteral("\u2069\u202E12");
    QTest::newRow("PDI, then RLM") << QStringLiteral("12\u2069\u200F");
    QTest::newRow("PDI and PDF, then Hebrew") << QStringLiteral("\u2069\u202C\u05D0\u05D1 12");
    QTest::newRow("Arabic after PDI") << QStringLiteral("12\u2069\u0627\u0644 34");
    QTest::newRow("override around an isolate") << QStringLiteral("\u202E\u2067ab\u202C12\u2069cd");
    QTest::newRow("isolate around an override") << QStringLiteral("\u2067\u202Eab\u2069cd");
    QTest::newRow("nested openers, unclosed") << QStringLiteral("\u202B\u2067\u202E\u2068\u202D12");
    QTest::newRow("more closers than openers")
        << QStringLiteral("\u202Eab\u202C\u202C\u2069\u2069\u202C12");
    // 130 overrides go past the 125 levels the bidirectional algorithm tracks, so the surplus is
    // not nested the way the earlier ones are.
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
        // The messages for a plain X are the reference: where the isolate opens, and how much
        // program text follows its close.
        const QStringList plain = messages(QStringLiteral("X"));
        const QStringList hostile = messages(pasted);
        for (qsizetype kind = 0; kind < plain.size(); ++kind) {
            const QString where = QStringLiteral("%1, message %2").arg(locale).arg(kind);
            const QString& message = hostile[kind];
            const qsizetype quote = plain[kind].indexOf(kOpen);
            // The program's text after the quoted one.
            const qsizetype after = plain[kind].size() - plain[kind].indexOf(kClose) - 1;
            QVERIFY2(quote > 0, qPrintable(where));
            // Prefix and suffix are compared through kOpen and from kClose, so the pasted text can
            // neither change the program's words nor drop its isolates.
            QVERIFY2(message.startsWith(plain[kind].left(quote + 1)), qPrintable(where));
            QVERIFY2(message.endsWith(plain[kind].right(after + 1)), qPrintable(where));
            const qsizetype closeAt = message.size() - after; // the cursor after the PDI
            // The program's own characters, left to right in logical order; the quoted text
            // between the quote's two ends.
            qreal last = DrawnAt(message, 0);
            // Positions run up to message.size() inclusive, so the line's end is checked too.
            for (qsizetype i = 1; i <= message.size(); ++i) {
                const qreal x = DrawnAt(message, i);
                if (i <= quote || i >= closeAt) {
                    // Outside the quote each cursor must stay at or right of the previous one,
                    // with half a pixel allowed for rounding. A reordering breaks exactly this.
                    QVERIFY2(x >= last - 0.5, qPrintable(QStringLiteral("%1: character %2 of %3")
                                                             .arg(where)
                                                             .arg(i)
                                                             .arg(message.size())));
                    last = x;
                } else {
                    // Inside the quote, characters may go in any order, but they must stay between
                    // the cursor before the opening isolate and the cursor after the closing one.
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
    // The RLO after the stray PDI runs to the end of the paragraph, so the line's end is drawn
    // left of a cursor among the English words.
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
    // A stray PDI, an RLO left open, and in the second paragraph an RLI left open.
    const QString hostile = QStringLiteral("\u2069\u202E1\n\u2067");
    QString kept = belmira::Isolated(hostile);
    // A stray PDI gets an empty isolate of its own; what is left open closes at its paragraph.
    QCOMPARE(kept, kOpen + QStringLiteral("\u2068\u2069\u202E1\u202C") + kClose + "\n" + kOpen +
                       QStringLiteral("\u2067\u2069") + kClose);
}

void FailureMessageTest::quotedTextIsOneVisibleLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line feed") << "12\n34"
                               << "12\u240A34";
    QTest::newRow("carriage return, line feed") << "12\r\n34"
                                                << "12\u240D\u240A34";
    QTest::newRow("tab") << "12\t34"
                         << "12\u240934";
    QTest::newRow("vertical tab, form feed") << "12\v\f34"
                                             << "12\u240B\u240C34";
    QTest::newRow("escape, delete") << "12\x1b\x7f"
                                    << "12\u241B\u2421";
    QTest::newRow("next line") << "12\u008534"
                               << "12\\u008534";
    QTest::newRow("line separator") << "12\u202834"
                                    << "12\\u202834";
    QTest::newRow("paragraph separator") << "12\u202934"
                                         << "12\\u202934";
    QTest::newRow("zero width space") << "12\u200B34"
                                      << "12\\u200B34";
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF1234") << "\\uFEFF1234";
    QTest::newRow("soft hyphen") << "12\u00AD34"
                                 << "12\\u00AD34";
    QTest::newRow("word joiner") << "12\u206034"
                                 << "12\\u206034";
    QTest::newRow("right-to-left mark") << "12\u200F"
                                        << "12\\u200F";
    QTest::newRow("override") << "\u202E12"
                              << "\\u202E12";
    QTest::newRow("combining grapheme joiner") << "12\u034F34"
                                               << "12\\u034F34";
    QTest::newRow("variation selector") << "12\uFE0F"
                                        << "12\\uFE0F";
    QTest::newRow("Hangul filler") << "12\u3164"
                                   << "12\\u3164";
    QTest::newRow("tag beyond the first plane")
        << QStringLiteral("12\U000E0031") << "12\\U000E0031";
    QTest::newRow("noncharacter") << "12\uFFFF"
                                  << "12\\uFFFF";
    // A text that forges a second message of the program's own, on a line of its own.
    QTest::newRow("forged message")
        << "1\nCannot create file \"/home/user/important.txt\". Permission denied"
        << "1\u240ACannot create file \"/home/user/important.txt\". Permission denied";
    // Visible letters, accented or Hebrew ones included, pass through unchanged.
    QTest::newRow("letters and digits stay") << "12 ab\u00E9\u05D0"
                                             << "12 ab\u00E9\u05D0";
}

// Inside the quote, what would break the line or draw nothing shows as a picture or a code: the
// message is one line and every character of the quote puts ink on the screen, for each message
// that quotes the user.
void FailureMessageTest::quotedTextIsOneVisibleLine()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    const std::string typed = pasted.toStdString();
    const QString messages[] = {
        belmira::ErrorBoxText(ConversionError(ConversionError::Kind::NotInteger, typed)),
        belmira::ErrorBoxText(ConversionError(ConversionError::Kind::NotFloat, typed)),
        belmira::ErrorBoxText(ListFileError(ListFileError::Kind::CannotCreate, "/tmp/" + typed,
                                            "Permission denied"))};
    for (const QString& message : messages) {
        // One line at a width of a million shows that no break survived in the quote.
        QCOMPARE(LinesLaidOut(message), 1);
        const qsizetype open = message.indexOf(kOpen);
        // Taking the first open and the last close keeps any isolates added inside the quote as
        // part of it.
        const qsizetype close = message.lastIndexOf(kClose);
        QVERIFY(open >= 0 && close > open);
        const QString quote = message.mid(open + 1, close - open - 1);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, quote);
        // toNextBoundary returns -1 after the last grapheme, which ends the walk.
        for (qsizetype from = 0, to = graphemes.toNextBoundary(); to > 0;
             from = to, to = graphemes.toNextBoundary()) {
            const QString character = quote.mid(from, to - from);
            // A plain space draws no ink and is left out; the last data row has one.
            if (character != u" ") {
                QVERIFY2(Inked(character), qPrintable(QStringLiteral("U+%1 in %2")
                                                          .arg(character[0].unicode(), 4, 16)
                                                          .arg(quote)));
            }
        }
        // endsWith rather than equality, because the path message quotes "/tmp/" before the typed
        // text.
        QVERIFY2(quote.endsWith(shown), qPrintable(quote));
    }
}

// A copy of the message holds the user's text as typed, without the isolates or pictures.
void FailureMessageTest::copyQuotesTheTextAsTyped()
{
    const ConversionError refused(ConversionError::Kind::NotInteger, "12\n\u200B\u202E34");
    // AsTyped puts the raw text in the message: the line feed, zero width space and override stay
    // as they are, and no isolates are added.
    QCOMPARE(belmira::ErrorBoxText(refused, belmira::Quoting::AsTyped),
             QStringLiteral("''12\n\u200B\u202E34'' is not a valid integer value."));
    const ListFileError denied(ListFileError::Kind::CannotCreate, "/x/a\tb.txt",
                               "Permission denied");
    QCOMPARE(belmira::ErrorBoxText(denied, belmira::Quoting::AsTyped),
             QStringLiteral("Cannot create file \"/x/a\tb.txt\". Permission denied."));
}

void FailureMessageTest::otherFailuresKeepTheirOwnWords()
{
    belmira::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    // A failure that is neither a ConversionError nor a ListFileError shows its own what() text,
    // untranslated even with German installed.
    QCOMPARE(belmira::FailureMessage(std::out_of_range("The bound 1e19 lies outside")),
             QStringLiteral("The bound 1e19 lies outside"));
}

// QTEST_MAIN creates the application object and runs each private slot, with cleanup after every
// one.
QTEST_MAIN(FailureMessageTest)
#include "failure_message_test.moc"
