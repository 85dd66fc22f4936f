#pragma once

#include <QDialog>
#include <QString>

class QFont;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace belmira {

class MessageView;

// The application title, which titles the error box. It is not Qt's application display name:
// Qt would append that to every window's title, the dialogs' too. Until it is set it is the
// application's name.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The application's error box: the error icon, the message, OK, and the application title as its
// title. However long the message, what the box lays out is bounded: a message the box cannot
// show whole shows its first lines, "…" and its last lines, and "Show Details…" opens the whole
// of it in a view that lays out only what it shows. Ctrl+C copies the whole message, as the
// message's own text: with the user's text in it as typed, where the box shows it made visible.
class ErrorBox : public QDialog
{
    Q_OBJECT

public:
    explicit ErrorBox(QWidget* owner);
    ErrorBox(const QString& message, QWidget* owner);

    // `copied` is what Ctrl+C copies; a null one copies the message.
    void setMessage(const QString& message, const QString& copied = QString());

    // The whole message, what Ctrl+C copies, and what the box shows of it.
    QString message() const { return m_message; }
    QString copiedText() const { return m_copied.isNull() ? m_message : m_copied; }
    QString text() const;
    // "Show Details…", where the box shows less than the whole message; else null.
    QPushButton* detailsButton() const;
    // The details, once they have been opened; else null.
    MessageView* details() const { return m_details; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void toggleDetails();

    QString m_message;
    QString m_copied;
    QLabel* m_label = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPushButton* m_ok = nullptr;
    MessageView* m_details = nullptr;
};

// What the error box shows of `text`, with lines at most `lineWidth` wide in `font` and at most
// `maxLines` of them: the text itself where it fits, else its lines broken anywhere a word is too
// wide, and of many lines the first ones, "…" and the last ones. Only the beginning and the end
// of a long text are laid out. Each line shown on its own opens and closes the directional
// embeddings and isolates that the text holds open over it.
QString FittedText(const QString& text, const QFont& font, qreal lineWidth, int maxLines);

// Shows the error box over `owner`'s window, the window whose handler failed, or over the active
// window when there is no owner: centred over it and transient for it. The focus goes back where
// it was in that window once the box is closed.
void ShowErrorBox(const QString& text, QWidget* owner = nullptr);
// The same, with `copied` as what Ctrl+C copies.
void ShowErrorBox(const QString& text, const QString& copied, QWidget* owner);

} // namespace belmira
