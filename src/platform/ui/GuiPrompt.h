#pragma once
#include "platform/IPrompt.h"

class QWidget;

// Message boxes titled with the application title, parented to the active window.
class GuiPrompt : public IPrompt {
public:
    void message(const QString &text, PromptIcon icon) override;
    PromptAnswer ask(const QString &text, PromptButtons buttons, PromptIcon icon) override;
};
