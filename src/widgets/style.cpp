#include "widgets/style.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <memory>

namespace belmira {
namespace {

constexpr auto kStyleFolder = ":/styles";

// Set once a style's palette hides the desktop's.
std::optional<QPalette>& KeptDesktopPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}

// Disabled text and shapes fade toward the window colour; the rest stays.
void DeriveDisabledGroup(QPalette& palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const auto faded = [&](QPalette::ColorRole role) {
        const QColor c = palette.color(QPalette::Active, role);
        return QColor((c.red() + 2 * window.red()) / 3, (c.green() + 2 * window.green()) / 3,
                      (c.blue() + 2 * window.blue()) / 3);
    };
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Highlight}) {
        palette.setColor(QPalette::Disabled, role, faded(role));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
}

// The style the sheet is drawn over: the system's own on Windows; elsewhere Fusion, the same on
// every desktop.
QStyle* BaseStyle()
{
#if defined(Q_OS_WIN)
    return QStyleFactory::create(QStringLiteral("windowsvista"));
#else
    return QStyleFactory::create(QStringLiteral("Fusion"));
#endif
}

} // namespace

std::optional<CarriedStyle> ParseStyle(const QString& text)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const qsizetype commentEnd = text.indexOf(u"*/");
    const QStringView opening = QStringView(text).left(commentEnd < 0 ? 0 : commentEnd);

    CarriedStyle style;
    const std::unique_ptr<QStyle> base(BaseStyle());
    style.palette = base->standardPalette();
    // Lines of the opening comment such as " * Style: Slate Classico" and
    // " * Palette: Window #dde3ea". Read by hand: a regular expression would bring in its
    // engine at start-up for these few lines.
    for (QStringView line : opening.split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u"/*")) {
            line = line.mid(2);
        } else if (line.startsWith(u'*')) {
            line = line.mid(1);
        } else {
            continue;
        }
        line = line.trimmed();
        const qsizetype colon = line.indexOf(u':');
        const QStringView key = line.left(std::max<qsizetype>(colon, 0));
        const QStringView value = line.mid(colon + 1).trimmed();
        if (key == u"Style") {
            style.name = value.toString();
        } else if (key == u"Palette") {
            const QList<QStringView> parts = value.split(u' ', Qt::SkipEmptyParts);
            bool known = false;
            const int role =
                parts.size() == 2 ? roles.keyToValue(parts[0].toLatin1().constData(), &known) : -1;
            const QColor colour = parts.size() == 2 ? QColor::fromString(parts[1]) : QColor();
            if (known && colour.isValid()) {
                style.palette.setColor(static_cast<QPalette::ColorRole>(role), colour);
            }
        }
    }
    if (style.name.isEmpty()) {
        return std::nullopt;
    }
    DeriveDisabledGroup(style.palette);
    style.styleSheet = text;
    return style;
}

std::optional<CarriedStyle> FindStyle(const QString& name)
{
    // Every file of the folder, its suffix compared by hand: a name filter would be turned into
    // a regular expression.
    for (QDirIterator it(QString::fromLatin1(kStyleFolder), QDir::Files); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(u".qss", Qt::CaseInsensitive)) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        std::optional<CarriedStyle> style = ParseStyle(QString::fromUtf8(file.readAll()));
        if (style && style->name.compare(name, Qt::CaseInsensitive) == 0) {
            return style;
        }
    }
    return std::nullopt;
}

bool ApplyStyle(const QString& name)
{
    std::optional<CarriedStyle> style = FindStyle(name);
    if (!style) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Style", "Error"),
                        QCoreApplication::translate("Style", "Style '%1' not found").arg(name));
        box.setTextFormat(Qt::PlainText);
        box.addButton(QCoreApplication::translate("Style", "&Close"), QMessageBox::RejectRole);
        box.exec();
        return false;
    }
    QApplication::setStyle(BaseStyle());
    if (!KeptDesktopPalette()) {
        KeptDesktopPalette() = QApplication::palette();
    }
    QApplication::setPalette(style->palette);
    qApp->setStyleSheet(style->styleSheet);
    return true;
}

QPalette DesktopPalette()
{
    return KeptDesktopPalette().value_or(QApplication::palette());
}

void RefreshDesktopPalette()
{
    if (!KeptDesktopPalette()) {
        return;
    }
    // Without an application palette of its own, QApplication::palette() is the theme's.
    const QPalette styled = QApplication::palette();
    QApplication::setPalette(QPalette());
    KeptDesktopPalette() = QApplication::palette();
    QApplication::setPalette(styled);
}

} // namespace belmira
