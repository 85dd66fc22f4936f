#include "widgets/error_box.h"

#include "widgets/failure_message.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>
#include <vector>

namespace belmira {
namespace {

QString Innermost(const std::exception& failure)
{
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        QString message = Innermost(inner);
        if (!message.isEmpty()) {
            return message;
        }
    } catch (...) {
    }
    return FailureMessage(failure);
}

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

// What the box shows of `text` on a work area of `available` size: the text itself where the box
// can show it whole, else its lines broken anywhere a word is too wide, and of many lines the
// first ones, "…" and the last ones, so that the box and its OK button stay on the screen.
QString FittedText(const QString& text, const QFont& font, const QSize& available)
{
    const QFontMetricsF metrics(font);
    // The box wraps its text at half the screen's width (500 pixels at most), and its icon and
    // margins take a part of that.
    const qreal lineWidth = std::min(available.width() / 2.0, 500.0) * 0.75;
    const int maxLines =
        std::clamp(static_cast<int>(available.height() / 4 / metrics.lineSpacing()), 4, 20);

    qreal widest = 0;
    if (LinesOf(text, font, lineWidth, QTextOption::WordWrap, &widest).size() <=
            static_cast<std::size_t>(maxLines) &&
        widest <= available.width() / 2.0) {
        return text;
    }
    const auto lines = LinesOf(text, font, lineWidth, QTextOption::WrapAtWordBoundaryOrAnywhere);
    const auto lineText = [&text](const std::pair<int, int>& line) {
        QString part = text.mid(line.first, line.second);
        while (!part.isEmpty() && part.back().isSpace()) {
            part.chop(1);
        }
        return part;
    };
    QStringList shown;
    if (lines.size() <= static_cast<std::size_t>(maxLines)) {
        for (const auto& line : lines) {
            shown << lineText(line);
        }
        return shown.join(u'\n');
    }
    // The end of a message says what went wrong ("... is not a valid integer value").
    const std::size_t tail = static_cast<std::size_t>(std::max(2, maxLines / 4));
    const std::size_t head = static_cast<std::size_t>(maxLines) - 1 - tail;
    for (std::size_t i = 0; i < head; ++i) {
        shown << lineText(lines[i]);
    }
    shown << QStringLiteral("\u2026");
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i) {
        shown << lineText(lines[i]);
    }
    return shown.join(u'\n');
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

QString WithClosingFullStop(QString message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        message += u'.';
    }
    return message;
}

QString ErrorBoxText(const std::exception& failure)
{
    return WithClosingFullStop(Innermost(failure));
}

void ShowErrorBox(const QString& text)
{
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();

    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, activeWindow);
    // The message quotes whatever the user pasted; it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.ensurePolished();
    const QString shown = FittedText(text, box.font(), box.screen()->availableGeometry().size());
    if (shown != text) {
        box.setText(shown);
        box.setDetailedText(text); // the whole message, scrollable
    }
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

void ReportCurrentFailure() noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& failure) {
            ShowErrorBox(ErrorBoxText(failure));
        } catch (...) {
            ShowErrorBox(QString());
        }
    } catch (...) {
        // Showing the box failed (out of memory, most likely): there is nothing left to tell.
    }
}

} // namespace belmira
