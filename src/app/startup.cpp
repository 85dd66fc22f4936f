#include "app/startup.h"

#include "app/style.h"
#include "belmira_config.h"
#include "generator/random_source.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace belmira {
namespace {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 96, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/" BELMIRA_APP_ID ".png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

} // namespace

int RunProgram(int argc, char* argv[])
{
    ProcessRandomSource().Reseed();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("belmira"));
    QApplication::setApplicationVersion(QStringLiteral(BELMIRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(BELMIRA_APP_ID));

    ApplyStyle(QStringLiteral("Slate Classico"));

    TQuenNumber window(ProcessRandomSource());
    window.show();
    // Decoding the icon's eight images is the slowest part of start-up that the first show does
    // not need; the window gets its icon a moment after it appears.
    QTimer::singleShot(0, &window, [&window] { window.setWindowIcon(ProgramIcon()); });
    QApplication::exec();
    return 0;
}

} // namespace belmira
