#pragma once
// Something that carries out commands: the design view, the design window, the main frame or
// the application, as each command's row in Commands.cpp names it. Each answers from its own
// table (CommandTable.h). A command without a target shows disabled.
#include <QString>

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    virtual bool handlesCommand(int id) const = 0;
    virtual CommandState commandState(int id) const = 0;
    // A menu text that depends on the state (empty keeps the command's own).
    virtual QString commandText(int) const { return {}; }
    virtual void onCommand(int id) = 0;
};
