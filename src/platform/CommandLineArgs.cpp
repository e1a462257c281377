/*
 * Sorts a headless command's arguments in one pass from left to right. Parsing stops at the first
 * error and returns what was gathered so far, so callers must test `error` before using the rest.
 */
#include "platform/CommandLineArgs.h"

#include <cstdio>

CommandLine::ParsedArgs CommandLine::parse(const QStringList &args, const QStringList &valueOptions,
                                           const QStringList &flagOptions)
{
    ParsedArgs out;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                out.error = QStringLiteral("%1 needs a value").arg(a);
                return out;
            }
            // The next argument is consumed unseen, even if it starts with "--"; a repeated option
            // keeps its last value.
            out.options.insert(a, args[++i]);
        } else if (flagOptions.contains(a)) {
            out.options.insert(a, QStringLiteral("1"));
        } else if (a.startsWith(QLatin1String("--"))) {
            out.error = QStringLiteral("unknown option %1").arg(a);
            return out;
        } else {
            out.positional << a;
        }
    }
    return out;
}

int CommandLine::usageError(const QString &message)
{
    std::fputs(QStringLiteral("label: %1\nTry 'label --help'.\n").arg(message).toLocal8Bit().constData(), stderr);
    return Usage;
}
