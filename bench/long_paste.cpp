// What a long paste into the Max box costs, for 10 K, 100 K, 1 M and 10 M characters: the time
// from the paste to the painted box, the time from Generate to the painted error box, and the
// processor time the window takes while it sits idle with the caret in the box, for three
// seconds. The cost should be flat or grow linearly, and idle should be idle. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/long_paste [largest-size]
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "generator/random_source.h"
#include "paint_watch.h"
#include "widgets/accessible/factory.h"
#include "widgets/style.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    const long largest = argc > 1 ? std::atol(argv[1]) : 10000000;
    QApplication app(argc, argv);
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    belmira::ApplyStyle(QStringLiteral("Slate Classico"));
    belmira::InstallWidgetAccessibility(); // as the program does before its window
    belmira::RandomSource random;
    belmira::TQuenNumber window(random);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("TMax"));
    const auto generate = belmira::Guarded(&window, [&] { window.BGenerateClick(nullptr); });

    std::printf("%12s %12s %14s %16s\n", "characters", "paste (ms)", "Generate (ms)",
                "idle (% of core)");
    for (long size = 10000; size <= largest; size *= 10) {
        QString text(qsizetype(size), u'0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            text[i] = QChar(char16_t(u'0' + i % 10));
        }
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        box->selectAll();
        QApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        belmira::PaintWatch painted(box, belmira::PaintWatch::Scope::Widget);
        // As a user pastes: QLineEdit::paste() is not virtual, and the box takes the key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(box, &press);
        painted.wait();
        const qint64 pasteMs = clock.elapsed();
        if (box->text() != text) {
            std::fprintf(stderr, "the box does not hold the pasted text\n");
            return 1;
        }

        // Idle, with the caret blinking in the box.
        const double before = ProcessorSeconds();
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        idle.exec();
        const double idlePercent = (ProcessorSeconds() - before) / 3.0 * 100;

        qint64 generateMs = -1;
        QTimer::singleShot(0, [&] {
            QWidget* errorBox = QApplication::activeModalWidget();
            if (!errorBox) {
                return;
            }
            belmira::PaintWatch shown(errorBox, belmira::PaintWatch::Scope::Window);
            if (shown.wait()) {
                generateMs = clock.elapsed();
            }
            errorBox->close();
        });
        clock.restart();
        generate();
        std::printf("%12ld %12lld %14lld %16.1f\n", size, static_cast<long long>(pasteMs),
                    static_cast<long long>(generateMs), idlePercent);
        std::fflush(stdout);
    }
    return 0;
}
