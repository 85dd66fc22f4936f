#include "widgets/style.h"

#include "widgets/slate_style.h"

#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPointer>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

namespace belmira {
namespace {

constexpr auto kStyleFolder = ":/styles";

// Set once a style's palette hides the desktop's.
std::optional<QPalette>& KeptDesktopPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}

// Keeps the style's palette the application's. A palette that another party sets in its place
// is the desktop's (qt6ct sets its colour scheme so at start and at every change of it): it is
// kept for the number box, and the style's is set again.
class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QPalette styled) : QObject(qApp), m_styled(std::move(styled))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !m_setting &&
            QApplication::palette() != m_styled) {
            KeptDesktopPalette() = QApplication::palette();
            m_setting = true;
            QApplication::setPalette(m_styled);
            m_setting = false;
        }
        return false;
    }

private:
    QPalette m_styled;
    bool m_setting = false;
};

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

// The style Slate's controls are drawn over: the system's own on Windows; elsewhere Fusion, the
// same on every desktop.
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
            const QColor color = parts.size() == 2 ? QColor::fromString(parts[1]) : QColor();
            if (known && color.isValid()) {
                style.palette.setColor(static_cast<QPalette::ColorRole>(role), color);
            }
        }
    }
    if (style.name.isEmpty()) {
        return std::nullopt;
    }
    DeriveDisabledGroup(style.palette);
    return style;
}

std::optional<CarriedStyle> FindStyle(const QString& name)
{
    // Every file of the folder, its suffix compared by hand: a name filter would be turned into
    // a regular expression.
    for (QDirIterator it(QString::fromLatin1(kStyleFolder), QDir::Files); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(u".style", Qt::CaseInsensitive)) {
            continue;
        }
        // Read as a resource, not through a QFile, whose buffered reading start-up needs nowhere
        // else.
        const QResource resource(path);
        std::optional<CarriedStyle> style =
            ParseStyle(QString::fromUtf8(resource.uncompressedData()));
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
    // Drawn in C++ rather than by a style sheet: the same pixels without a sheet's parse, nor its
    // rules and polish for every widget at start-up.
    QApplication::setStyle(new SlateStyle(BaseStyle()));
    if (!KeptDesktopPalette()) {
        KeptDesktopPalette() = QApplication::palette();
    }
    QApplication::setPalette(style->palette);
    // A desktop theme that leaves an application's own palette alone stops reporting the
    // desktop's once one is set (qt6ct decides so once, when it first applies its settings). The
    // style's palette is the program's look, not a choice of the user's: the theme goes on
    // reporting, and the keeper sets the style's palette again each time.
    QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
    static QPointer<PaletteKeeper> keeper;
    delete keeper;
    keeper = new PaletteKeeper(QApplication::palette()); // as resolved against the theme's
    return true;
}

void TakeBackDesktopPalettes(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    const QPalette desktop = DesktopPalette();
    for (QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_SetPalette) && widget->palette() == desktop) {
            widget->setPalette(QPalette());
            // The style's own polish comes again, as at the first show.
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }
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
    // Without an application palette of its own, QApplication::palette() is the theme's, which
    // the keeper takes as the desktop's before it sets the style's again.
    QApplication::setPalette(QPalette());
}

} // namespace belmira
