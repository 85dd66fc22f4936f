#include "widgets/accessible/announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleObject>
#endif

namespace belmira {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The news a widget announces, held as an object of its own for the notification. It has no
// meta-object of its own, so it is found by its C++ type.
class NewsObject : public QObject
{
public:
    explicit NewsObject(QWidget* source) : QObject(source) {}
    QAccessibleInterface* accessible();
    QString text;
};

// A notification that carries the news as its name: not a widget, never drawn.
class NewsAccessible : public QAccessibleObject
{
public:
    explicit NewsAccessible(NewsObject* news) : QAccessibleObject(news) {}
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? news()->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(news()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    NewsObject* news() const { return static_cast<NewsObject*>(object()); }
};

QAccessibleInterface* NewsObject::accessible()
{
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this);
    if (!known) {
        known = new NewsAccessible(this);
        QAccessible::registerAccessibleInterface(known);
    }
    return known;
}

} // namespace
#endif

void AnnounceToScreenReader(QWidget* source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, text);
    QAccessible::updateAccessibility(&event);
#else
    // Qt has no announcements before 6.8: a notification that shows is what screen readers
    // speak at once, wherever the focus is. It lives in the accessibility tree alone.
    NewsObject* news = nullptr;
    for (QObject* child : source->children()) {
        if (auto* known = dynamic_cast<NewsObject*>(child))
            news = known;
    }
    if (!news)
        news = new NewsObject(source);
    news->text = text;
    QAccessibleEvent shown(news->accessible(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace belmira
