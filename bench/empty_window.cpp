// The yardstick for Belmira's start-up: an empty Qt window of the same size, shown the plain way.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(544, 478);
    window.show();
    return QApplication::exec();
}
