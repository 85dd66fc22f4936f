#include "dialogs/error_box.h"

#include "dialogs/message_view.h"
#include "messages/directional_isolation.h"
#include "widgets/accessible/expandable_button_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace belmira {
namespace {

// The lines `text` takes at `width` in `font`: each line's start and length. Line breaks in the
// text end lines as the box shows them.
std::vector<std::pair<int, int>> LinesOf(const QString& text, const QFont& font, qreal width,
                                         QTextOption::WrapMode wrap, qreal* widest = nullptr)
{
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
        if (widest) {
            *widest = std::max(*widest, line.naturalTextWidth());
        }
    }
    layout.endLayout();
    return lines;
}

// Where a text is cut to lay out one end of it: never between the halves of a surrogate pair.
qsizetype WholeCharacterAt(const QString& text, qsizetype index)
{
    return index > 0 && index < text.size() && text[index].isLowSurrogate() ? index + 1 : index;
}

QString& KeptApplicationTitle()
{
    static QString title;
    return title;
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    KeptApplicationTitle() = title;
}

QString ApplicationTitle()
{
    const QString& title = KeptApplicationTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QString FittedText(const QString& text, const QFont& font, qreal lineWidth, int maxLines)
{
    // Laying out a line costs as much as the text up to its next break, so of a long text only
    // as much is laid out as the box could ever show of each end.
    constexpr qsizetype kLaidOut = 4096;
    const auto wanted = static_cast<std::size_t>(std::max(maxLines, 4));
    if (text.size() <= kLaidOut) {
        qreal widest = 0;
        if (LinesOf(text, font, lineWidth, QTextOption::WordWrap, &widest).size() <= wanted &&
            widest <= lineWidth) {
            return text;
        }
    }
    const auto anywhere = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const qsizetype headLength = WholeCharacterAt(text, std::min(text.size(), kLaidOut));
    std::vector<std::pair<int, int>> lines =
        LinesOf(text.left(headLength), font, lineWidth, anywhere);
    bool shortened = text.size() > headLength || lines.size() > wanted;
    if (shortened) {
        // The end of a message says what went wrong ("... is not a valid integer value").
        const std::size_t tail = std::max<std::size_t>(2, wanted / 4);
        const std::size_t head = std::min(lines.size(), wanted - 1 - tail);
        const qsizetype headEnd = head > 0 ? lines[head - 1].first + lines[head - 1].second : 0;
        const qsizetype tailStart =
            std::max(headEnd, WholeCharacterAt(text, text.size() - kLaidOut));
        auto tailLines = LinesOf(text.mid(tailStart), font, lineWidth, anywhere);
        lines.resize(head);
        lines.emplace_back(-1, 0); // the "…"
        const std::size_t from = tailLines.size() > tail ? tailLines.size() - tail : 0;
        for (std::size_t i = from; i < tailLines.size(); ++i) {
            lines.emplace_back(static_cast<int>(tailStart) + tailLines[i].first,
                               tailLines[i].second);
        }
    }

    // Each line is a paragraph of its own in the box: it opens what the text holds open where
    // it starts, and closes it again.
    OpenDirections open;
    qsizetype read = 0;
    QStringList shown;
    for (const auto& [start, length] : lines) {
        if (start < 0) {
            shown << QStringLiteral("\u2026");
            continue;
        }
        open.read(QStringView(text).mid(read, start - read));
        QStringView part = QStringView(text).mid(start, length);
        qsizetype kept = part.size();
        while (kept > 0 && part[kept - 1].isSpace()) {
            --kept;
        }
        QString line = open.opening();
        line += part.left(kept);
        open.read(part.left(kept));
        line += open.closing();
        open.read(part.mid(kept));
        read = start + length;
        shown << line;
    }
    return shown.join(u'\n');
}

ErrorBox::ErrorBox(QWidget* owner) : QDialog(owner)
{
    // As the system's message box: a title and a close button, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ensurePolished();

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The message quotes whatever the user pasted; it must never be taken for markup.
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    // Not selectable: a selectable label lays its text out as a document, whose paragraphs take
    // their direction from the first strong character, even one inside the quoted text's
    // isolate. Drawn, it reads in the box's own direction. Ctrl+C copies the whole message.
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Read as a button that expands the box: the state goes on before the text, with which
    // assistive technology may first look at the button.
    m_detailsButton = new QPushButton;
    m_detailsButton->setProperty(kExpandedProperty, false);
    m_detailsButton->setText(tr("Show Details…"));
    buttons->addButton(m_detailsButton, QDialogButtonBox::ActionRole);
    m_detailsButton->setAutoDefault(false);
    connect(m_detailsButton, &QPushButton::clicked, this, &ErrorBox::toggleDetails);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize); // as a message box, it fits its content
    grid->setHorizontalSpacing(
        style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this) * 2);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(m_label, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
}

ErrorBox::ErrorBox(const QString& message, QWidget* owner) : ErrorBox(owner)
{
    setMessage(message);
}

void ErrorBox::setMessage(const QString& message, const QString& copied)
{
    m_message = message;
    m_copied = copied;
    setWindowTitle(ApplicationTitle());
    const QScreen* shownOn =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize(1024, 768);
    const QFontMetricsF metrics(font());
    // The box wraps its text at most at half the screen's width (500 pixels at most), less what
    // its icon and margins take, and grows to a quarter of the screen's height.
    const qreal lineWidth = std::min(available.width() / 2.0, 500.0) * 0.75;
    const int maxLines =
        std::clamp(static_cast<int>(available.height() / 4 / metrics.lineSpacing()), 4, 20);
    const QString shown = FittedText(message, font(), lineWidth, maxLines);
    m_label->setText(shown);
    qreal widest = 0;
    LinesOf(shown, font(), lineWidth, QTextOption::WrapAtWordBoundaryOrAnywhere, &widest);
    m_label->setFixedWidth(static_cast<int>(std::ceil(widest)) + 2);

    delete m_details;
    m_details = nullptr;
    m_detailsButton->setText(tr("Show Details…"));
    ReportExpanded(m_detailsButton, false, false);
    m_detailsButton->setHidden(shown == message);
    m_ok->setFocus();
}

QPushButton* ErrorBox::detailsButton() const
{
    return m_detailsButton->isHidden() ? nullptr : m_detailsButton;
}

QString ErrorBox::text() const
{
    return m_label->text();
}

void ErrorBox::toggleDetails()
{
    if (!m_details) {
        m_details = new MessageView(m_message, this);
        m_details->setAccessibleName(tr("Details"));
        const QScreen* shownOn = screen();
        const int room = shownOn ? shownOn->availableGeometry().height() / 3 : 240;
        const int lines = static_cast<int>(QFontMetricsF(m_details->font()).lineSpacing() * 12);
        const QMargins margins = layout()->contentsMargins();
        m_details->setFixedSize(std::max(width() - margins.left() - margins.right(), 200),
                                std::min(room, lines + 2 * m_details->frameWidth() + 8));
        static_cast<QGridLayout*>(layout())->addWidget(m_details, 2, 0, 1, 2);
        m_details->show();
    } else {
        m_details->setVisible(!m_details->isVisible());
    }
    m_detailsButton->setText(m_details->isVisible() ? tr("Hide Details…") : tr("Show Details…"));
    ReportExpanded(m_detailsButton, m_details->isVisible(), true);
    // Grown by the details, the box moves up as far as it must to stay on the work area.
    layout()->activate();
    if (const QScreen* shownOn = screen()) {
        const int overflow = frameGeometry().bottom() - shownOn->availableGeometry().bottom();
        if (overflow > 0) {
            move(x(), std::max(shownOn->availableGeometry().top(), y() - overflow));
        }
    }
}

void ErrorBox::keyPressEvent(QKeyEvent* event)
{
    // What a message box copies: the whole message (the details copy their own selection).
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedText());
        return;
    }
    QDialog::keyPressEvent(event);
}

void ErrorBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ShowErrorBox(const QString& text, QWidget* owner)
{
    ShowErrorBox(text, QString(), owner);
}

void ShowErrorBox(const QString& text, const QString& copied, QWidget* owner)
{
    // The handler's window is the one the user acted in. Qt's active window is no stand-in for
    // it: just after a dialog has closed it is none, or a part of the dialog still.
    const QPointer<QWidget> window = owner ? owner->window() : QApplication::activeWindow();
    const QPointer<QWidget> focused = window ? window->focusWidget() : nullptr;

    // A window keeps its box, as it keeps its dialogs: a new native window at each failure would
    // leave a little of itself behind in the window system's client.
    ErrorBox* box =
        window ? window->findChild<ErrorBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    std::unique_ptr<ErrorBox> ownerless;
    if (!box) {
        if (window) {
            box = new ErrorBox(window);
        } else {
            ownerless = std::make_unique<ErrorBox>(nullptr);
            box = ownerless.get();
        }
    }
    box->setMessage(text, copied);
    box->exec();
    box->setMessage(QString()); // a long message is not kept until the next failure

    if (window) {
        window->activateWindow();
    }
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace belmira
