// The reference for start-up timing: an empty Qt main window, shown as the program shows its
// own (same size rule), and nothing else. scripts/measure-startup times both.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window.resize(screen.width() * 14 / 15, screen.height() * 14 / 15);
    window.show();
    return QApplication::exec();
}
