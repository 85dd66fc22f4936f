#include "app/display_opening.h"
#include "messages/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace belmira {
namespace {

struct HeldMessage
{
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}
std::vector<HeldMessage>& Held()
{
    static std::vector<HeldMessage> held;
    return held;
}
struct Standing
{
    bool on = false;
    QtMessageHandler previous = nullptr;
};
Standing& Stand()
{
    static Standing stand;
    return stand;
}

// The platforms' own words for what failed ("could not connect to display :1"), else those of
// Qt's plugin loader.
QString Reason()
{
    QStringList platforms;
    QStringList loader;
    for (const HeldMessage& message : Held()) {
        // The loader tells of each plugin that failed, as information; a platform warns (xcb)
        // or reports a critical error (Wayland, in no category).
        const bool fromLoader = message.category == "qt.qpa.plugin";
        if (!fromLoader && message.type != QtWarningMsg && message.type != QtCriticalMsg) {
            continue;
        }
        QStringList& list = fromLoader ? loader : platforms;
        const QString text = message.text.simplified();
        if (!text.isEmpty() && !list.contains(text)) {
            list.append(text);
        }
    }
    return (platforms.isEmpty() ? loader : platforms).join(QStringLiteral("; "));
}

// In the program's language, chosen as for the window. Translations are installed only once the
// application object exists, so this one is looked up here.
QString CannotOpen(const QString& reason)
{
    const char* const source = QT_TRANSLATE_NOOP("DisplayOpening", "cannot open the display: %1");
    QTranslator program;
    QString text;
    if (belmira::LoadProgramTexts(program,
                                  belmira::ProgramLanguage(QLocale::system().uiLanguages()))) {
        text = program.translate("DisplayOpening", source);
    }
    return (text.isEmpty() ? QString::fromLatin1(source) : text).arg(reason);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(Lock());
    if (type == QtFatalMsg) {
        // The one fatal message while the display is opened is Qt's "no Qt platform plugin
        // could be initialized".
        const QString reason = Reason();
        // Without a platform's word, Qt's first sentence, not its advice to reinstall.
        const QString line =
            QStringLiteral("belmira: %1\n")
                .arg(CannotOpen(reason.isEmpty() ? text.section(u'.', 0, 0) : reason));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held().push_back({type, context.file ? context.file : "", context.line,
                      context.function ? context.function : "",
                      context.category ? context.category : "", text});
}

} // namespace

DisplayOpening::DisplayOpening()
{
    std::unique_lock lock(Lock());
    Stand().previous = qInstallMessageHandler(Hold);
    Stand().on = true;
}

DisplayOpening::~DisplayOpening()
{
    opened();
}

void DisplayOpening::opened()
{
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        std::unique_lock lock(Lock());
        if (!Stand().on) {
            return;
        }
        Stand().on = false;
        previous = Stand().previous;
        qInstallMessageHandler(previous);
        held.swap(Held());
    }
    if (!previous) {
        return; // none to hand them to
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            message.file.empty() ? nullptr : message.file.c_str(), message.line,
            message.function.empty() ? nullptr : message.function.c_str(),
            message.category.empty() ? nullptr : message.category.c_str());
        previous(message.type, context, message.text);
    }
}

} // namespace belmira
