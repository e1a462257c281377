#pragma once
// Where the commands of the command table (Commands.h) stand: the menus of the menu bar and
// the five toolbars. The main frame builds its menus and bars from these lists.
#include <QList>
#include <QString>

namespace Commands {

// An entry of a menu: a command, a separator (id 0), or a submenu with its commands.
struct MenuItem {
    int id = 0;
    QString submenu; // the submenu's title; then `items` are its entries (0: a separator)
    QList<int> items;
};

struct MenuLayout {
    QString name;  // "File", "Edit" ...: how the main frame finds a menu it adds entries to
    QString title; // with its & mnemonic
    QList<MenuItem> items;
};

struct ToolBarLayout {
    QString title;  // also what the bar's menus and the View menu's check marks name
    QString name;   // the object name its place is saved under
    QList<int> ids; // 0: a separator
};

// In the order of the menu bar. The File menu's recent designs and Exit, and the Window
// menu's Next Pane and open windows, are the main frame's own.
const QList<MenuLayout> &menus();
// Standard, Shapebar, More Shapebar, Actions, Formatting.
const QList<ToolBarLayout> &toolBars();

} // namespace Commands
