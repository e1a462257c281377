// screenshot OUT.png [DELAY_MS]: waits, then saves the whole screen.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

// Grabs the primary screen in a timer callback, whose save result becomes the exit status.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int delay = argc > 2 ? atoi(argv[2]) : 0;
    // The captured locals outlive the callback because main stays in exec() until exit().
    QTimer::singleShot(delay, [&] {
        // With no format given, save() goes by the suffix of out.
        const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
