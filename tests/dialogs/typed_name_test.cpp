/*
 * Checks how ReadTypedName turns bytes typed into a save dialog's name field into an outcome and a
 * path, against a small fixed file system built by Surroundings. Each data row pairs one typed
 * byte string with the expected outcome and path. The test function reads that string against
 * fresh surroundings and compares both fields, and for TooLong rows also the limit and the length
 * reported. Rows cover names relative to the folder shown, to home and to the root, folders that
 * open, missing folders, control characters and byte-length limits.
 */
#include "dialogs/typed_name.h"

#include <QSet>
#include <QTest>

using belmira::NameSurroundings;
using belmira::ReadTypedName;
using belmira::TypedName;
using Outcome = belmira::TypedName::Outcome;

// Needed so that Outcome can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(belmira::TypedName::Outcome)

namespace {

// A file system of a few folders, shown from Documents; /mnt/short takes names of 12 bytes.
NameSurroundings Surroundings()
{
    // Static so that the capture-less lambdas below can use it. Paths match only byte for byte, so
    // "/nowhere" and "/home/ana/Documents/new" count as missing.
    static const QSet<QByteArray> folders{"/", "/home/ana", "/home/ana/Documents",
                                          "/home/ana/Documents/old", "/mnt/short"};
    NameSurroundings around;
    around.folder = "/home/ana/Documents";
    around.home = "/home/ana";
    around.isFolder = [](const QByteArray& path) {
        return folders.contains(path);
    };
    // Every folder but /mnt/short allows 255 bytes, so only rows under /mnt/short reach the limit.
    around.longestName = [](const QByteArray& folder) -> qsizetype {
        return folder == "/mnt/short" ? 12 : 255;
    };
    return around;
}

} // namespace

class TypedNameTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheNameSaved_data();
    void readsAsTheNameSaved();
};

void TypedNameTest::readsAsTheNameSaved_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("path");

    // Empty input is neither a name nor a folder, and gives an empty path.
    QTest::newRow("nothing") << QByteArray() << Outcome::Nothing << QByteArray();
    QTest::newRow("a name, in the folder shown, .txt added")
        << QByteArray("list") << Outcome::Save << QByteArray("/home/ana/Documents/list.txt");
    QTest::newRow("a name with a suffix keeps it")
        << QByteArray("list.csv") << Outcome::Save << QByteArray("/home/ana/Documents/list.csv");
    // A final dot counts as a suffix, so no .txt is added.
    QTest::newRow("a name that ends in a dot keeps it")
        << QByteArray("list.") << Outcome::Save << QByteArray("/home/ana/Documents/list.");
    QTest::newRow("a name in a folder below") << QByteArray("old/list") << Outcome::Save
                                              << QByteArray("/home/ana/Documents/old/list.txt");
    // A lone high byte that is not valid UTF-8 passes through into the path unchanged.
    QTest::newRow("bytes that are not UTF-8 are kept")
        << QByteArray("caf\xe9") << Outcome::Save << QByteArray("/home/ana/Documents/caf\xe9.txt");
    QTest::newRow("quotes and spaces are part of the name")
        << QByteArray("\"a\" \"b\"") << Outcome::Save
        << QByteArray("/home/ana/Documents/\"a\" \"b\".txt");

    // Only "~" alone or "~/" at the start means home. The "~list" row shows that a tilde followed
    // by anything else stays part of the name.
    QTest::newRow("~/ is the home folder")
        << QByteArray("~/list") << Outcome::Save << QByteArray("/home/ana/list.txt");
    QTest::newRow("~ alone opens the home folder")
        << QByteArray("~") << Outcome::OpenFolder << QByteArray("/home/ana");
    QTest::newRow("~name is a name")
        << QByteArray("~list") << Outcome::Save << QByteArray("/home/ana/Documents/~list.txt");
    QTest::newRow("an absolute path names its own folder")
        << QByteArray("/mnt/short/list") << Outcome::Save << QByteArray("/mnt/short/list.txt");
    QTest::newRow("a file at the root")
        << QByteArray("/list") << Outcome::Save << QByteArray("/list.txt");

    QTest::newRow("a folder's name opens it")
        << QByteArray("old") << Outcome::OpenFolder << QByteArray("/home/ana/Documents/old");
    QTest::newRow("a folder's path opens it")
        << QByteArray("/mnt/short") << Outcome::OpenFolder << QByteArray("/mnt/short");

    // For MissingFolder the path is the first folder that is missing, not the file that would be
    // saved.
    QTest::newRow("a missing folder below") << QByteArray("new/list") << Outcome::MissingFolder
                                            << QByteArray("/home/ana/Documents/new");
    QTest::newRow("a missing absolute folder")
        << QByteArray("/nowhere/list") << Outcome::MissingFolder << QByteArray("/nowhere");
    // A trailing slash with a missing folder reports that folder, not an empty name.
    QTest::newRow("a folder path without a name")
        << QByteArray("new/") << Outcome::MissingFolder << QByteArray("/home/ana/Documents/new");

    QTest::newRow("a tab") << QByteArray("a\tb") << Outcome::ControlCharacter << QByteArray();
    QTest::newRow("a line break") << QByteArray("list\n") << Outcome::ControlCharacter
                                  << QByteArray();
    // The literal is split so that the "b" is not read as a further hex digit of the \xa8 escape.
    QTest::newRow("a line separator") << QByteArray("a\xe2\x80\xa8"
                                                    "b")
                                      << Outcome::ControlCharacter << QByteArray();
    QTest::newRow("a C1 control") << QByteArray("a\xc2\x85") << Outcome::ControlCharacter
                                  << QByteArray();

    // The limit counts the name with its .txt, in bytes: 12 here.
    QTest::newRow("a name that fits with its .txt")
        << QByteArray("/mnt/short/abcdefgh") << Outcome::Save
        << QByteArray("/mnt/short/abcdefgh.txt");
    // Nine letters plus ".txt" make 13 bytes, one over the limit of 12.
    QTest::newRow("a name too long with its .txt")
        << QByteArray("/mnt/short/abcdefghi") << Outcome::TooLong << QByteArray();
    // Five two-byte sequences make 10 bytes, plus ".txt" 14, which is over 12, although five
    // characters plus four would fit.
    QTest::newRow("a name too long in bytes, not in characters")
        << QByteArray("/mnt/short/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9") << Outcome::TooLong
        << QByteArray();
}

void TypedNameTest::readsAsTheNameSaved()
{
    QFETCH(QByteArray, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, path);
    // Each row reads against freshly built surroundings.
    const TypedName read = ReadTypedName(typed, Surroundings());
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.path, path);
    if (outcome == Outcome::TooLong) {
        QCOMPARE(read.longest, qsizetype(12));
        // The length is the name's bytes with ".txt". sizeof counts the terminating zero, hence
        // the -1. For "/mnt/short/abcdefghi": 20 - 11 + 4 = 13.
        QCOMPARE(read.length, typed.size() - qsizetype(sizeof "/mnt/short/" - 1) + 4);
    }
}

// No QApplication is created, so ReadTypedName and the test must run without one.
QTEST_APPLESS_MAIN(TypedNameTest)
#include "typed_name_test.moc"
