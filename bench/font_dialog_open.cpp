// How long the font dialog takes to open, first and later times, with 20, 1,000 and 5,000 font
// families installed, against Qt's own QFontDialog on the same fonts. The families are renamed
// copies of one face ("Bench 00001", ...) in a fontconfig folder of the benchmark's own, and each
// dialog is timed in a process of its own, from the call to the painted dialog, as a person would
// see it. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/font_dialog_open [families...]
// The face is URW's Nimbus Sans (fonts-urw-base35).
#include "dialogs/font_dialog.h"
#include "paint_watch.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr char kDefaultFont[] = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
// The family's name in the font file; the copies' names are as long ("Bench 00001").
constexpr char kDefaultFamily[] = "Nimbus Sans";
constexpr int kLaterOpens = 9;

// Copies of the face, each with its family name written over in place, in the ASCII and the
// UTF-16 records of its name table alike.
bool MakeFamilies(const QString& fontFile, int count, const QString& folder)
{
    const QString family = QString::fromLatin1(kDefaultFamily);
    QFile source(fontFile);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray font = source.readAll();
    const auto utf16 = [](const QString& text) {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xff);
        }
        return bytes;
    };
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("Bench %1").arg(i, 5, 10, QChar(u'0'));
        QByteArray copy = font;
        copy.replace(family.toLatin1(), name.toLatin1());
        copy.replace(utf16(family), utf16(name));
        QFile out(QDir(folder).filePath(QStringLiteral("bench%1.otf").arg(i)));
        if (!out.open(QIODevice::WriteOnly) || out.write(copy) != copy.size()) {
            return false;
        }
    }
    return true;
}

// One dialog's opens, in this process: the first (the dialog made, as the window makes its own
// at the first use) and the later ones. Prints "first later" in milliseconds.
int TimeOpens(bool ours)
{
    QFont given(QStringLiteral("Trebuchet MS"));
    given.setPixelSize(64);
    std::fprintf(stderr, "%lld families\n",
                 static_cast<long long>(QFontDatabase::families().size()));
    std::unique_ptr<QDialog> dialog;
    const auto open = [&] {
        QElapsedTimer clock;
        clock.start();
        if (!dialog) {
            if (ours) {
                dialog = std::make_unique<belmira::FontDialog>();
            } else {
                dialog = std::make_unique<QFontDialog>();
            }
        }
        if (auto* own = dynamic_cast<belmira::FontDialog*>(dialog.get())) {
            own->setCurrentFont(given);
            own->setTextColor(Qt::black);
        } else {
            static_cast<QFontDialog*>(dialog.get())->setCurrentFont(given);
        }
        belmira::PaintWatch painted(dialog.get());
        dialog->show();
        painted.wait();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        dialog->reject();
        QApplication::processEvents();
        return elapsed;
    };
    const double first = open();
    std::vector<double> later;
    for (int i = 0; i < kLaterOpens; ++i) {
        later.push_back(open());
    }
    std::sort(later.begin(), later.end());
    std::printf("%.1f %.1f\n", first, later[later.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--time") == 0) {
        QApplication app(argc, argv);
        return TimeOpens(qstrcmp(argv[2], "ours") == 0);
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString fontFile = QString::fromLatin1(kDefaultFont);
    std::vector<int> counts;
    for (const QString& arg : args) {
        counts.push_back(arg.toInt());
    }
    if (counts.empty()) {
        counts = {20, 1000, 5000};
    }

    std::printf("%9s %12s %12s %12s %12s %8s %8s\n", "families", "first (ms)", "Qt first",
                "later (ms)", "Qt later", "first ×", "later ×");
    for (const int count : counts) {
        QTemporaryDir work;
        const QString fonts = work.filePath(QStringLiteral("fonts"));
        QDir().mkpath(fonts);
        if (!MakeFamilies(fontFile, count, fonts)) {
            std::fprintf(stderr, "could not make the fonts from %s\n", qPrintable(fontFile));
            return 1;
        }
        QFile config(work.filePath(QStringLiteral("fonts.conf")));
        config.open(QIODevice::WriteOnly);
        // The desktop's own rules (aliases, substitutes), which every match goes through, over
        // the benchmark's fonts alone.
        config.write(
            QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>%1</dir>\n"
                           "  <cachedir>%2</cachedir>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                           "</fontconfig>\n")
                .arg(fonts, work.filePath(QStringLiteral("cache")))
                .toUtf8());
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        // The cache is built before either dialog is timed.
        QProcess cache;
        cache.setProcessEnvironment(environment);
        cache.start(QStringLiteral("fc-cache"), {QStringLiteral("-f")});
        cache.waitForFinished(600000);

        QList<QByteArray> figures;
        for (const char* which : {"ours", "qt"}) {
            QProcess timer;
            timer.setProcessEnvironment(environment);
            timer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            timer.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--time"), QString::fromLatin1(which)});
            if (!timer.waitForFinished(1800000) || timer.exitCode() != 0) {
                std::fprintf(stderr, "timing %s failed\n", which);
                return 1;
            }
            figures += timer.readAllStandardOutput().trimmed().split(' ');
        }
        const double ownFirst = figures.value(0).toDouble();
        const double ownLater = figures.value(1).toDouble();
        const double qtFirst = figures.value(2).toDouble();
        const double qtLater = figures.value(3).toDouble();
        std::printf("%9d %12.1f %12.1f %12.1f %12.1f %8.2f %8.2f\n", count, ownFirst, qtFirst,
                    ownLater, qtLater, ownFirst / qtFirst, ownLater / qtLater);
        std::fflush(stdout);
    }
    return 0;
}
