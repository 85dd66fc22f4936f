// Which path the answer of the desktop's chooser names: the file system's bytes, taken from the
// chosen file's URL, or a refusal where the URL cannot name the file chosen.
#include "dialogs/desktop_save_chooser.h"

#include <QTest>
#include <QUrl>

class DesktopSaveChooserTest : public QObject
{
    Q_OBJECT

private slots:
    void pathOfChosenUrl_data();
    void pathOfChosenUrl();
};

void DesktopSaveChooserTest::pathOfChosenUrl_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("path"); // empty where the URL is refused
    QTest::addColumn<QString>("refusal"); // a part of the refusal's text

    const auto local = [](const QString& path) {
        return QUrl::fromLocalFile(path);
    };
    QTest::newRow("quotes and spaces, from the portal's URI")
        << QUrl(QStringLiteral("file:///tmp/a%20b/say%20%22hi%22.txt"))
        << QByteArray(R"(/tmp/a b/say "hi".txt)") << QString();
    QTest::newRow("every sign, as Qt's GTK 3 theme makes the URL")
        << local(QStringLiteral(R"(/tmp/q"u\o'te<>|*?%20%.txt)"))
        << QByteArray(R"(/tmp/q"u\o'te<>|*?%20%.txt)") << QString();
    QTest::newRow("spaces at both ends")
        << local(QStringLiteral("/tmp/ x.txt ")) << QByteArray("/tmp/ x.txt ") << QString();
    QTest::newRow("Hebrew") << local(QString::fromUtf8("/tmp/\u05E8\u05E9\u05D9\u05DE\u05D4.txt"))
                            << QByteArray("/tmp/\u05E8\u05E9\u05D9\u05DE\u05D4.txt") << QString();
    QTest::newRow("Latin-1 bytes, percent-encoded by the portal")
        << QUrl(QStringLiteral("file:///tmp/r%E9sum%E9/caf%E9.txt"))
        << QByteArray("/tmp/r\xE9sum\xE9/caf\xE9.txt") << QString();
    // Qt's GTK 3 theme decodes GTK's bytes as UTF-8 before it makes the URL: the Latin-1 é has
    // become U+FFFD, and the path would name another file.
    QTest::newRow("a byte lost in decoding")
        << local(QString::fromUtf8("/tmp/caf\uFFFD.txt")) << QByteArray() << "not valid UTF-8";
    QTest::newRow("a folder's byte lost in decoding")
        << QUrl(QStringLiteral("file:///tmp/r%EF%BF%BDsum/x.txt")) << QByteArray()
        << "not valid UTF-8";
    QTest::newRow("a remote file") << QUrl(QStringLiteral("sftp://host/tmp/x.txt")) << QByteArray()
                                   << "folder of this computer";
    QTest::newRow("a file on another host") << QUrl(QStringLiteral("file://host/tmp/x.txt"))
                                            << QByteArray() << "folder of this computer";
    QTest::newRow("no URL") << QUrl() << QByteArray() << "folder of this computer";
}

void DesktopSaveChooserTest::pathOfChosenUrl()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, path);
    QFETCH(QString, refusal);

    const belmira::ChosenPath chosen = belmira::PathOfChosenUrl(url);
    QCOMPARE(chosen.path, path);
    if (path.isEmpty()) {
        QVERIFY2(chosen.refusal.contains(refusal), qPrintable(chosen.refusal));
    } else {
        QCOMPARE(chosen.refusal, QString());
    }
}

QTEST_MAIN(DesktopSaveChooserTest)
#include "desktop_save_chooser_test.moc"
