// Resident memory over repeated use of the window's two dialogs and its error box: the font
// dialog, the save dialog and the error box are each opened from the window's own handlers and
// left with Escape, 1000 times, and the growth per cycle after the first ten is printed. Each
// Escape comes once the dialog has been painted, as a person would press it; much of what
// repeated use could keep is made by painting. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/dialog_memory [cycles]
#include "dialogs/error_box.h"
#include "dialogs/failure_report.h"
#include "dialogs/font_dialog.h"
#include "dialogs/save_list_dialog.h"
#include "generator/random_source.h"
#include "widgets/accessible/factory.h"
#include "widgets/style.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

using belmira::TQuenNumber;

namespace {

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Presses Escape in the dialog once it has been painted, as a person would who saw it.
class EscapeWhenPainted : public QObject
{
public:
    EscapeWhenPainted() { qApp->installEventFilter(this); }

    void arm() { m_painted = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            QWidget* modal = QApplication::activeModalWidget();
            auto* widget = qobject_cast<QWidget*>(watched);
            if (modal && widget && widget->window() == modal) {
                m_painted = true;
                QTimer::singleShot(0, modal, [modal] {
                    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(target, &press);
                    QApplication::sendEvent(target, &release);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

void Measure(const char* name, int cycles, EscapeWhenPainted& escape,
             const std::function<void()>& openAndLeave)
{
    constexpr int kWarmUp = 10;
    long afterWarmUp = 0;
    const long start = ResidentKiB();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        escape.arm();
        openAndLeave();
        if (cycle == kWarmUp) {
            afterWarmUp = ResidentKiB();
        }
    }
    const long end = ResidentKiB();
    std::printf("%-12s first %d cycles %+6ld KiB; then %d cycles %+6ld KiB, %.3f KiB per cycle\n",
                name, kWarmUp, afterWarmUp - start, cycles - kWarmUp, end - afterWarmUp,
                double(end - afterWarmUp) / (cycles - kWarmUp));
}

} // namespace

int main(int argc, char* argv[])
{
    const int cycles = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;
    QApplication app(argc, argv);
    // As the program itself: Qt's per-user settings go nowhere.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    // The save dialog opens on the current folder: an empty one of its own, which nothing else
    // changes while it is watched.
    const QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "dialog_memory: no folder to work in\n");
        return 1;
    }
    belmira::ApplyStyle(QStringLiteral("Slate Classico"));
    belmira::InstallWidgetAccessibility(); // as the program does before it makes its window
    belmira::RandomSource random;
    TQuenNumber window(random);
    window.show();
    QApplication::processEvents();

    EscapeWhenPainted escape;
    Measure("font dialog", cycles, escape, [&] { window.Button1Click(nullptr); });
    Measure("save dialog", cycles, escape, [&] { window.BFileClick(nullptr); });
    // The error box, as a refused maximum raises it from the Generate button.
    window.findChild<QLineEdit*>(QStringLiteral("TMax"))->setText(QStringLiteral("abc"));
    const auto generate = belmira::Guarded(&window, [&] { window.BGenerateClick(nullptr); });
    Measure("error box", cycles, escape, generate);
    // The floor: what Qt itself keeps for a dialog with one button, opened and left the same way.
    QDialog plain(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &plain);
    button->setFocus();
    Measure("plain dialog", cycles, escape, [&] { plain.exec(); });
    return 0;
}
