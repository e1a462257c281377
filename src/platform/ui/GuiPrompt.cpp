/*
 * Shows modal message boxes for the prompt interface. Both public methods go through show(), which
 * translates the icon and button set into Qt's values, blocks until the user answers and returns
 * the pressed button's code; ask() translates that code back, while message() ignores it.
 */
#include "platform/ui/GuiPrompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon toIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    }
    // Reached just for a value outside the enumerators; the switch has no default, so compilers
    // can warn when a new one is not handled.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(PromptButtons b)
{
    switch (b) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int show(const QString &text, PromptIcon icon, PromptButtons buttons)
{
    QMessageBox box(toIcon(icon), QApplication::applicationDisplayName(), text, toButtons(buttons),
                    QApplication::activeWindow());
    return box.exec();
}
} // namespace

void GuiPrompt::message(const QString &text, PromptIcon icon) { show(text, icon, PromptButtons::Ok); }

PromptAnswer GuiPrompt::ask(const QString &text, PromptButtons buttons, PromptIcon icon)
{
    switch (show(text, icon, buttons)) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    // Covers the Cancel button, which Qt also reports when a box that has one is closed with
    // Escape.
    default: return PromptAnswer::Cancel;
    }
}
