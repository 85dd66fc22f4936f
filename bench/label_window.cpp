// The floor for a window with text: a window of Belmira's size with one label in the window's
// face, shown the plain way. Any window that draws text pays for starting the font system.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Label"));
    window.setFixedSize(544, 478);
    QLabel label(QStringLiteral("Generate Random Number"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    label.setFont(font);
    label.move(49, 187);
    window.show();
    return QApplication::exec();
}
