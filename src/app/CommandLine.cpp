/*
 * Decides from the arguments whether to run a headless command or the designer. A first argument
 * starting with a dash is a command: help and version are answered at once, others are looked up
 * in the registered list and run under an offscreen application object. Anything else goes to the
 * gui callback, once the argument count and the presence of a display have been checked. The
 * result is the process's exit status.
 */
#include "app/CommandLine.h"

#include "app/CoreServices.h"

#include "LabelVersion.h"

#include <QGuiApplication>
#include <cstdio>

namespace {
void printOut(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stdout); }
void printErr(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stderr); }

// Headless commands print their own results and messages; Qt's diagnostics (a missing
// runtime folder, font notes) would only clutter what scripts read. LABEL_DEBUG keeps them.
void quietQtDiagnostics(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

const std::vector<CommandLine::HeadlessCommand> &CommandLine::headlessCommands()
{
    // Filled on first use and left unchanged afterwards, so the pointers find returns stay valid
    // for the rest of the run.
    static const std::vector<HeadlessCommand> commands = [] {
        std::vector<HeadlessCommand> c;
        registerHeadlessCommands(c);
        return c;
    }();
    return commands;
}

const CommandLine::HeadlessCommand *CommandLine::find(const QString &name)
{
    for (const HeadlessCommand &c : headlessCommands())
        if (c.name == name)
            return &c;
    return nullptr;
}

QString CommandLine::helpText()
{
    QString text = QStringLiteral("Usage: label [DESIGN.dsgf]\n"
                                  "       label COMMAND [ARGUMENTS]\n"
                                  "\n"
                                  "Without a command, starts the designer and opens DESIGN if one is given.\n"
                                  "\n"
                                  "Commands (they run without a window):\n"
                                  "  --help                 show this text\n"
                                  "  --version              show the program's version\n");
    // Both texts go into a single arg call, so a "%1" or "%2" inside a synopsis is not taken for a
    // placeholder.
    for (const HeadlessCommand &c : headlessCommands())
        text += QStringLiteral("  %1\n      %2\n").arg(c.synopsis, c.summary);
    text += QStringLiteral("\nExit status: 0 success, 1 failure (the reason on stderr), 2 usage error.\n"
                           "Settings live in ~/.config/Orvanite/Tessellator.conf.\n");
    return text;
}

int CommandLine::main(int argc, char **argv, const std::function<int(int &, char **, const QString &)> &gui)
{
    QStringList args;
    // Copied before any application object exists, because QGuiApplication removes the options it
    // recognises from argv.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.size() > 1 && args[1].startsWith(QLatin1Char('-'))) {
        const QString &first = args[1];
        if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
            printOut(helpText());
            return Success;
        }
        if (first == QLatin1String("--version")) {
            printOut(QStringLiteral("Version %1\n").arg(QStringLiteral(LABEL_VERSION_STRING)));
            return Success;
        }
        // Looked up before Qt starts, so an unknown command costs no set-up.
        const HeadlessCommand *command = find(first);
        if (!command)
            return usageError(QStringLiteral("unknown command %1").arg(first));
        // Headless commands draw (text, pictures) but never show a window.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("LABEL_DEBUG"))
            qInstallMessageHandler(quietQtDiagnostics);
        QGuiApplication app(argc, argv);
        initialiseCoreServices();
        // Drops the program and command names: "label --x a b" runs the command with "a" and "b".
        return command->run(args.mid(2));
    }
    if (args.size() > 2)
        return usageError(QStringLiteral("give at most one design to open"));
    // Checked here because Qt ends the process itself when it can't connect to a display; this way
    // the user gets a readable reason and status 1.
    if (!hasDisplay()) {
        printErr(QStringLiteral("label: no display found (DISPLAY is not set); the designer needs a graphical "
                                "desktop, see 'label --help' for the commands that run without one\n"));
        return Failure;
    }
    // An empty path means no design was given. The callback gets argc by reference, as Qt's
    // application classes require.
    return gui(argc, argv, args.size() > 1 ? args[1] : QString());
}
