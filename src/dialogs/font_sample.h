#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

class QPaintEvent;

namespace belmira {

// The sample of the chosen font, drawn in the number box's colours (the desktop's base and the
// given text colour) so that it reads as the box will; the dialog around it keeps the style's.
// A font too large for the box is drawn smaller, so that the sample always shows the whole face.
// Screen readers read it as a label whose name is the sample's text.
class FontSample : public QFrame
{
    Q_OBJECT

public:
    FontSample();

    void showFont(const QFont& font, const QColor& color, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QColor m_color;
    QString m_text;
};

} // namespace belmira
