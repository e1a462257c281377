#pragma once
// A command target's commands, one row per id: when the command is enabled (and checked),
// what it does and, for a few, a menu text that follows the state. Which target a command
// goes to is its row in Commands.cpp; the target's table then holds its row here.
//
// A target derives from CommandTableTarget<T> and gives `static const CommandTable<T>
// &commandTable()` (private, with the base a friend): its handlesCommand, commandState,
// commandText and onCommand are then look-ups in that table and nothing else.
#include "view/CommandTarget.h"

#include <QHash>
#include <functional>

template <class T> struct CommandRow {
    std::function<CommandState(const T &)> state;
    std::function<void(T &)> run;
    std::function<QString(const T &)> text; // empty: the command's own menu text
};

template <class T> class CommandTable {
public:
    using State = std::function<CommandState(const T &)>;
    using Run = std::function<void(T &)>;

    // The row of `id`; an id has one row in one table. The row is returned for a text.
    CommandRow<T> &add(int id, State state, Run run)
    {
        Q_ASSERT(!m_rows.contains(id));
        return *m_rows.insert(id, CommandRow<T>{std::move(state), std::move(run), {}});
    }
    const CommandRow<T> *find(int id) const
    {
        const auto it = m_rows.constFind(id);
        return it == m_rows.cend() ? nullptr : &*it;
    }

    // Common states.
    static CommandState always(const T &) { return {true, false}; }
    static CommandState never(const T &) { return {false, false}; }

private:
    QHash<int, CommandRow<T>> m_rows;
};

template <class T> class CommandTableTarget : public ICommandTarget {
public:
    bool handlesCommand(int id) const override { return T::commandTable().find(id) != nullptr; }
    CommandState commandState(int id) const override
    {
        const CommandRow<T> *row = T::commandTable().find(id);
        return row ? row->state(self()) : CommandState{false, false};
    }
    QString commandText(int id) const override
    {
        const CommandRow<T> *row = T::commandTable().find(id);
        return row && row->text ? row->text(self()) : QString();
    }
    void onCommand(int id) override
    {
        if (const CommandRow<T> *row = T::commandTable().find(id))
            row->run(self());
    }

private:
    const T &self() const { return static_cast<const T &>(*this); }
    T &self() { return static_cast<T &>(*this); }
};
