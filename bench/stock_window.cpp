// The yardstick of what Belmira's window costs with nothing of its own: the same window built from
// the same .ui with stock Qt widgets (QLineEdit, QSpinBox, QPushButton, QLabel) in its fonts, with
// no style of the program's, no icon and none of the program's controls. Shown the plain way.
#include "ui_stock_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <cstdlib>

namespace {

// The window's designed faces, or the stand-ins Belmira takes where they are not installed.
QString Face(const QString& designed)
{
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(designed, Qt::CaseInsensitive)) {
        return designed;
    }
    return designed == u"Trebuchet MS" ? QStringLiteral("DejaVu Sans")
                                       : QStringLiteral("Liberation Sans");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::TQuenNumber ui;
    ui.setupUi(&window);
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("fontHeight");
        if (height.isValid()) {
            QFont font(Face(widget->property("fontName").toString()));
            font.setPixelSize(std::abs(height.toInt()));
            widget->setFont(font);
        }
    }
    ui.LinkLabel->setText(QStringLiteral("<a href=\"https://belmira.example.org/\">"
                                         "belmira.example.org</a>"));
    window.setWindowTitle(QStringLiteral("Stock"));
    window.setFixedSize(window.size());
    window.show();
    return QApplication::exec();
}
