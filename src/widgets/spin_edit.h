#pragma once

#include <QWidget>
#include <optional>

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QResizeEvent;
class QToolButton;
class QValidator;

namespace belmira {

// The window's spin box: a text box with up and down buttons that keeps whatever text the user
// leaves in it ("", "-", "+5", "007"), which QSpinBox would fix up or refuse, and clamps only
// when the focus leaves it. As in QSpinBox, the box itself holds the keyboard focus and hands
// keys and input to its line edit, so that a screen reader finds the spin box focused.
class SpinEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Shadows QWidget's property so that the name also reaches the line edit.
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }

    // The text read as an integer, or minValue() when it is not one. Neither clamps nor
    // changes the box.
    int value() const;
    // Writes the value as plain decimal text, unclamped, as typing could.
    void setValue(int value);

    // At most this many characters, as the user sees them, can be typed or pasted; 0 means no
    // limit. A pasted character is taken whole or not at all. Like QLineEdit's limit, it also
    // cuts what setText() writes.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    QString text() const;
    void setText(const QString& text);

    void setAccessibleName(const QString& name);

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    // value() plus or minus one, clamped to [minValue, maxValue], written back as decimal.
    void stepUp() { stepBy(1); }
    void stepDown() { stepBy(-1); }

signals:
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The box's own handling of the line edit's keys, input and focus loss, whether they reach
    // the box or the edit first; true when the event is used up.
    bool screenEditEvent(QEvent* event);
    // The text read as an integer, if it is one.
    std::optional<int> typedValue() const;
    void stepBy(int delta);
    void clampToBounds();
    void layOutButtons();

    QLineEdit* m_edit = nullptr;
    QValidator* m_lengthLimit = nullptr; // counts characters as the user sees them
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_minValue = 0;
    int m_maxValue = 99;
    int m_maxLength = 0;
};

} // namespace belmira
