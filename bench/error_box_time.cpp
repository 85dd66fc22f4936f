// How long the error box takes to appear for a refused text of 10 K, 100 K, 1 M and 10 M
// characters, and how long "Show Details…" then takes to show the whole message: each from the
// call to the painted box, as a person would see it. Also the resident memory the box needs at
// its peak beyond the text's own copies. The cost should grow linearly with the text. Run
// offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/error_box_time [largest-size]
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "generator/conversion_error.h"
#include "paint_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long value = 0;
    while (status >> name) {
        if (name == field) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Resets the peak of resident memory, so that each size's peak is its own.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

int main(int argc, char* argv[])
{
    const long largest = argc > 1 ? std::atol(argv[1]) : 10000000;
    QApplication app(argc, argv);
    belmira::SetApplicationTitle(QStringLiteral("Belmira"));
    QWidget window;
    window.resize(544, 478);
    window.show();
    QApplication::processEvents();

    std::printf("%12s %12s %12s %14s\n", "characters", "box (ms)", "details (ms)", "peak (KiB)");
    for (long size = 10000; size <= largest; size *= 10) {
        // What a pasted text turns into: its copy in the failure, then the message.
        const QString message = belmira::ErrorBoxText(belmira::ConversionError(
            belmira::ConversionError::Kind::NotInteger, std::string(std::size_t(size), '1')));
        const long textKiB = StatusKiB("VmRSS:");
        ResetPeak();

        qint64 boxMs = -1;
        qint64 detailsMs = -1;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                return;
            }
            belmira::PaintWatch shown(box);
            if (shown.wait()) {
                boxMs = clock.elapsed();
            }
            for (auto* button : box->findChildren<QPushButton*>()) {
                if (button->isVisible() && !button->isDefault()) { // "Show Details…"
                    clock.restart();
                    belmira::PaintWatch opened(box);
                    button->click();
                    if (opened.wait()) {
                        detailsMs = clock.elapsed();
                    }
                    break;
                }
            }
            box->close();
        });
        clock.start();
        belmira::ShowErrorBox(message);
        const long peakKiB = StatusKiB("VmHWM:") - textKiB;
        std::printf("%12ld %12lld %12lld %14ld\n", size, static_cast<long long>(boxMs),
                    static_cast<long long>(detailsMs), peakKiB);
        std::fflush(stdout);
    }
    return 0;
}
