#pragma once
// Texts that commands of several subsystems show alike.
#include <QString>

namespace PromptText {
// What a command shows when anything fails inside it that has no message of its own.
inline const QString kUnexpectedError =
    QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
} // namespace PromptText
