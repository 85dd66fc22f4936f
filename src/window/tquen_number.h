#pragma once

#include "widgets/hyperlink_label.h"

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class TQuenNumber;
}
namespace belmira {
class RandomSource;
struct NumberInputs;
} // namespace belmira
class FontDialog;
class QScreen;
class SaveListDialog;
class WindowDefinition;

// The program's one window.
//
// Its controls, places, fonts and initial values come from tquen_number.ui; WindowDefinition
// adds what Designer cannot store (pixel font heights, bottom anchors, density scaling). Input
// flows from the controls straight into the handlers: each handler reads the controls afresh
// into a belmira::NumberInputs, asks the core's NextNumber for the number's text and writes it
// to the number box TNumber (BGenerateClick) or, via SaveNumberList, to a list file
// (BFileClick). The mode lives in rbRange alone; rbDigitsClick only switches which panel is
// usable. Handlers keep no state and catch nothing: every connection goes through Guarded, which
// shows a failure in the application's error box. The two dialogs are made at first use.
class TQuenNumber : public QWidget
{
    Q_OBJECT

public:
    // Numbers are drawn from `random`; the program passes its process-wide source.
    explicit TQuenNumber(belmira::RandomSource& random, QWidget* parent = nullptr);
    ~TQuenNumber() override;

    void FormShow(QObject* Sender);
    void BGenerateClick(QObject* Sender);
    void BFileClick(QObject* Sender);
    void Button1Click(QObject* Sender);
    // Virtual so that a test can count its runs.
    virtual void rbDigitsClick(QObject* Sender);
    void LinkLabelLinkClick(QObject* Sender, const QString& Link,
                            HyperlinkLabel::LinkType LinkType);

    // The maker's web-site address that the link opens.
    static QString HomepageAddress();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    belmira::NumberInputs ReadInputs() const;
    void CentreOnWorkArea();
    void CentreByFrame(const QMargins& frame);
    // The tallest character cell the number box's font may have with the whole window on the
    // work area.
    int TallestNumberCell() const;
    void KeepOnWorkArea();
    void FollowWorkArea(QScreen* screen);
    void ShowNumberInItsColours();
    void RestoreLook();
    SaveListDialog& SaveDialog();
    FontDialog& FontDialog1();

    std::unique_ptr<Ui::TQuenNumber> ui;
    belmira::RandomSource& m_random;
    SaveListDialog* m_saveDialog = nullptr;
    FontDialog* m_fontDialog = nullptr;
    WindowDefinition* m_definition = nullptr;
    QMetaObject::Connection m_workAreaWatch; // to the work area of the window's screen
    bool m_shown = false;
    bool m_lookKept = false;       // from the end of construction on
    bool m_restorePending = false; // a restore is queued, for these changes:
    bool m_themeChanged = false;
    bool m_paletteSet = false;
    bool m_restoring = false;
    std::optional<QColor> m_numberColour; // chosen in the font dialog
};
