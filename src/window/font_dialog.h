#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QFontDialog;
class QLineEdit;
class QListView;
class QPushButton;

// Qt's font dialog has no text colour, so this dialog carries it as a widget and adds a colour
// choice to its effects; on OK it takes over only what the user changed in it.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(QWidget* parent = nullptr);

    // Selects the font's face (or, where it is not installed, the face Qt draws instead), size,
    // style and effects. A pixel size is shown in points at the screen's logical DPI.
    void setCurrentFont(const QFont& font);
    // The given font with the face, size, style and effects the user changed; a changed size
    // comes back as a pixel size. Everything else, and whatever the user left alone, stays.
    QFont currentFont() const;

    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }
    // True only when the user picked a colour other than the one setTextColor gave.
    bool textColorChanged() const { return m_colorChanged; }

    // OK is refused until a listed face and style and a valid size are chosen; leaving the
    // dialog any other way drops every choice made in it.
    void done(int result) override;

private:
    void loadGivenFont();
    void leaveOutSymbolFonts();
    void keepStyleAcrossFaces();
    void chooseColor();
    void showColor();
    bool canConfirm() const;
    void updateOkButton();

    QFontDialog* m_fonts = nullptr;
    QListView* m_familyList = nullptr;
    QListView* m_styleList = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    QLineEdit* m_sample = nullptr;
    QComboBox* m_writingSystems = nullptr;
    QPushButton* m_colorButton = nullptr;
    QDialogButtonBox* m_buttons = nullptr;

    QFont m_givenFont;
    QString m_openedFamily; // the listed face that stands for the given font's face
    QFont m_openedChoice;   // what the embedded dialog showed right after loading
    QFont m_styleChoice;    // the style last picked, with the face it was picked in
    bool m_loading = false;
    QColor m_givenColor;
    QColor m_color;
    bool m_colorChanged = false;
};
