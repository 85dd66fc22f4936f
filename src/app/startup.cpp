#include "app/startup.h"

#include "app/display_opening.h"
#include "belmira_config.h"
#include "generator/random_source.h"
#include "generator/save_signals.h"
#include "messages/translations.h"
#include "program_icon_pixels.h"
#include "widgets/accessible/factory.h"
#include "widgets/style.h"
#include "window/frame_extents.h"
#include "window/tquen_number.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace belmira {
namespace {

// The window's icon, in the sizes window managers draw in title bars, task lists and window
// switchers; the larger ones are for the desktop entry, which the icon theme serves. Built in as
// ready pixels, so that no image is decoded before the window shows.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const icon_pixels::Image& image : icon_pixels::kImages) {
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels), image.side,
                                      image.side, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

} // namespace

int RunProgram(int argc, char* argv[])
{
    // A logout's SIGTERM or a hang-up during a save lets the save finish or undo itself first.
    HoldTerminationDuringSaves();
    ProcessRandomSource().Reseed();

    DisplayOpening opening;
    QApplication app(argc, argv);
    opening.opened();
    // The window manager's part in placing the window is asked for from here on, a step at a
    // time, so that its answers come while the window is built.
    PrepareFrameExtents();
    // Also the window's X11 class, which the desktop entry names as its StartupWMClass so that
    // launchers and task lists find the running window; on Wayland the desktop file name is.
    QApplication::setApplicationName(QStringLiteral("belmira"));
    QApplication::setApplicationVersion(QStringLiteral(BELMIRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(BELMIRA_APP_ID));

    // Before anything shows a text, the style's own refusal included.
    InstallTranslations();
    ApplyStyle(QStringLiteral("Slate Classico"));
    // Before the window exists: Qt 6.8 makes a widget's accessible interface as soon as the
    // widget is made, and keeps it.
    InstallWidgetAccessibility();

    TQuenNumber window(ProcessRandomSource());
    window.setWindowIcon(ProgramIcon()); // there from the first map, for the task list too
    window.show();
    QApplication::exec();
    return 0;
}

} // namespace belmira
