/*
 * Finds a named style among the .qss files under the Qt resource folder :/styles and makes it the
 * application's look. ParseStyle reads a sheet's opening comment for a "Style:" name and
 * "Palette:" role and colour lines, FindStyle runs it over each file until a name matches, and
 * ApplyStyle sets Fusion, the parsed palette and the whole sheet. The palette in effect before the
 * first applied style is kept, for DesktopPalette to hand back and RefreshDesktopPalette to renew
 * from the theme.
 */
#include "app/style.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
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
    // Each faded channel lies a third of the way from the window colour toward the role's colour:
    // black text on a window of 240 gives (0 + 480) / 3 = 160.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const auto faded = [&](QPalette::ColorRole role) {
        const QColor c = palette.color(QPalette::Active, role);
        return QColor((c.red() + 2 * window.red()) / 3, (c.green() + 2 * window.green()) / 3,
                      (c.blue() + 2 * window.blue()) / 3);
    };
    // Every disabled colour first copies its active one, so only the roles changed below differ
    // when disabled.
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

} // namespace

std::optional<CarriedStyle> ParseStyle(const QString& text)
{
    static const QRegularExpression header(
        QStringLiteral(R"(^\s*/?\*\s*(Style|Palette):\s*(.*?)\s*$)"),
        QRegularExpression::MultilineOption);
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const int commentEnd = text.indexOf(u"*/");
    const QString opening = text.left(commentEnd < 0 ? 0 : commentEnd);

    CarriedStyle style;
    // Starting from Fusion's standard palette gives every role a colour the sheet does not name.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    style.palette = fusion->standardPalette();
    for (auto it = header.globalMatch(opening); it.hasNext();) {
        const QRegularExpressionMatch line = it.next();
        if (line.captured(1) == u"Style") {
            style.name = line.captured(2);
            continue;
        }
        const QStringList parts = line.captured(2).split(u' ', Qt::SkipEmptyParts);
        bool known = false;
        // A palette line needs exactly a role and a colour, the role spelled as its enum key; an
        // unknown role or an invalid colour makes the line be ignored.
        const int role = parts.size() == 2 ? roles.keyToValue(parts[0].toLatin1(), &known) : -1;
        const QColor colour = parts.size() == 2 ? QColor::fromString(parts[1]) : QColor();
        if (known && colour.isValid()) {
            style.palette.setColor(static_cast<QPalette::ColorRole>(role), colour);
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
    // The first file in the iterator's order whose name matches, ignoring case, wins; a file that
    // cannot be opened is skipped.
    for (QDirIterator it(QString::fromLatin1(kStyleFolder), {QStringLiteral("*.qss")}, QDir::Files);
         it.hasNext();) {
        QFile file(it.next());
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
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("Style '%1' not found").arg(name));
        box.setTextFormat(Qt::PlainText);
        box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
        box.exec();
        return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Kept only the first time, so a later ApplyStyle does not save the previous style's palette
    // as the desktop's.
    if (!KeptDesktopPalette()) {
        KeptDesktopPalette() = QApplication::palette();
    }
    QApplication::setPalette(style->palette);
    qApp->setStyleSheet(style->styleSheet);
    return true;
}

QPalette DesktopPalette()
{
    // Before any style is applied, the live application palette is the desktop's.
    return KeptDesktopPalette().value_or(QApplication::palette());
}

void RefreshDesktopPalette()
{
    if (!KeptDesktopPalette()) {
        return;
    }
    // Without an application palette of its own, QApplication::palette() is the theme's.
    const QPalette styled = QApplication::palette();
    // Resetting briefly exposes the theme's palette to be saved; the styled palette is put back
    // straight after.
    QApplication::setPalette(QPalette());
    KeptDesktopPalette() = QApplication::palette();
    QApplication::setPalette(styled);
}

} // namespace belmira
