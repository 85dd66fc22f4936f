#pragma once

#include <QWidget>

class QEvent;
class QLineEdit;
class QResizeEvent;
class QToolButton;

// The window's spin box: a text box with up and down buttons that keeps whatever text the user
// leaves in it ("", "-", "+5", "007"), which QSpinBox would fix up or refuse, and clamps only
// when the focus leaves it.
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

    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int maxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }

    // The text read as an integer, or minValue() when it is not one. Neither clamps nor
    // changes the box.
    int value() const;
    // Writes the value as plain decimal text, unclamped, as typing could.
    void setValue(int value);

    // At most this many characters can be typed or pasted; 0 means no limit. Like QLineEdit's
    // limit, it also cuts what setText() writes.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);

    QString text() const;
    void setText(const QString& text);

    void setAccessibleName(const QString& name);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

public slots:
    // value() plus or minus one, clamped to [minValue, maxValue], written back as decimal.
    void stepUp() { stepBy(1); }
    void stepDown() { stepBy(-1); }

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void stepBy(int delta);
    void clampToBounds();
    void layOutButtons();

    QLineEdit* edit_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int minValue_ = 0;
    int maxValue_ = 99;
    int maxLength_ = 0;
};
