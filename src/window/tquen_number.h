#pragma once

#include "widgets/hyperlink_label.h"

#include <QWidget>
#include <memory>

namespace belmira {

namespace Ui {
class TQuenNumber;
}
class FontDialog;
class RandomSource;
class SaveListDialog;
class WindowDefinition;
class WindowPlacement;
struct NumberInputs;

// The program's one window.
//
// Its controls, places, fonts and initial values come from tquen_number.ui; WindowDefinition
// adds what Designer cannot store (pixel font heights, bottom anchors, density scaling). Input
// flows from the controls straight into the handlers: each handler reads the controls afresh
// into a NumberInputs, asks the core's NextNumber for the number's text and writes it
// to the number box TNumber (BGenerateClick) or, via SaveNumberList, to a list file
// (BFileClick). The mode lives in rbRange alone; rbDigitsClick only switches which panel is
// usable. Handlers keep no state and catch nothing: every connection goes through Guarded, which
// shows a failure in the application's error box. The two dialogs are made at first use. The
// window's look after a change of theme is WindowDefinition's to keep, and its place on the work
// area WindowPlacement's.
class TQuenNumber : public QWidget
{
    Q_OBJECT

public:
    // Numbers are drawn from `random`; the program passes its process-wide source.
    explicit TQuenNumber(RandomSource& random, QWidget* parent = nullptr);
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
    static QString homepageAddress();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberInputs readInputs() const;
    // The tallest character cell the number box's font may have with the whole window on the
    // work area.
    int tallestNumberCell() const;
    SaveListDialog& SaveDialog();
    FontDialog& FontDialog1();

    std::unique_ptr<Ui::TQuenNumber> ui;
    RandomSource& m_random;
    SaveListDialog* m_saveDialog = nullptr;
    FontDialog* m_fontDialog = nullptr;
    WindowDefinition* m_definition = nullptr;
    WindowPlacement* m_placement = nullptr;
    bool m_shown = false;
};

} // namespace belmira
