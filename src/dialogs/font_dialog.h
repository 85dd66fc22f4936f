#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

namespace belmira {

class FontSample;

// The number box's font dialog, laid out as Qt's own font dialog, with a text colour among its
// effects. It lists the installed faces without symbol fonts, their styles and sizes; a face or
// style can be typed, but only one from the lists is accepted. On OK it takes over only what the
// user changed.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(QWidget* parent = nullptr);
    ~FontDialog() override;

    // Selects the font's face (or, where it is not installed, the face Qt draws instead), the
    // nearest of that face's styles, the size and the effects. A pixel size is shown in points
    // at the screen's logical DPI.
    void setCurrentFont(const QFont& font);
    // The given font with the face, size, style and effects the user changed; a changed size
    // comes back as a pixel size. Everything else, and whatever the user left alone, stays.
    QFont currentFont() const;

    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }
    // True only when the user picked a colour other than the one setTextColor gave.
    bool textColorChanged() const { return m_colorChanged; }
    // The colour's everyday name, in the user's language, as a screen reader speaks it.
    static QString colorName(const QColor& color);

    // OK refuses a font whose character cell (ascent plus descent) is taller than this; 0 sets
    // no limit beyond the largest size Qt can measure.
    void setTallestCell(int pixels) { m_tallestCell = pixels; }

    // OK is refused, with a message, until the typed face and style are in the lists and the
    // size is one that may be chosen; leaving any other way drops every choice made here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFamilies();
    void selectFamily(const QString& family);
    void familyChosen();
    void styleChosen();
    void sizeChosen();
    // A face or style list follows what is typed into its edit box.
    void followTyping(QLineEdit* edit, QListView* list, const QString& text);
    void sizeTyped(const QString& text);
    void writingSystemChosen();
    void chooseColor();
    void showColor();
    void showSample();
    void loadGivenFont();
    void fitListsToText();

    QString chosenFamily() const;
    QString chosenStyle() const;
    int chosenPoints() const; // 0 when the size box holds no number
    void refuse(QLineEdit* edit, const QString& message);
    int largestPointsThatFit() const;

    QLineEdit* m_familyEdit = nullptr;
    QLineEdit* m_styleEdit = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    QListView* m_familyList = nullptr;
    QListView* m_styleList = nullptr;
    QListView* m_sizeList = nullptr;
    QStringListModel* m_families = nullptr;
    QStringListModel* m_styles = nullptr;
    QStringListModel* m_sizes = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QCheckBox* m_underline = nullptr;
    QPushButton* m_colorButton = nullptr;
    FontSample* m_sample = nullptr;
    QComboBox* m_writingSystem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;

    QFont m_givenFont;
    QString m_openedFamily; // the listed face that stands for the given font's face
    QString m_openedStyle;
    QString m_openedSize;
    // The style last picked, so that another face opens on its nearest style.
    QString m_styleName;
    int m_styleWeight = QFont::Normal;
    bool m_styleSlanted = false;
    QLineEdit* m_typingIn = nullptr; // a list that follows this edit does not write it back
    bool m_refilling = false;        // a style chosen for a new face, not by the user
    bool m_familiesStale = false;    // the font database has changed since the list was filled
    int m_tallestCell = 0;
    QColor m_givenColor;
    QColor m_color;
    bool m_colorChanged = false;
};

} // namespace belmira
