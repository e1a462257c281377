#pragma once
// Something that carries out commands: the active design window first, then the
// application. A command nobody handles shows disabled.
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
