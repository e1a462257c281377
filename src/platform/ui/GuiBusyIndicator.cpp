#include "platform/ui/GuiBusyIndicator.h"

#include <QCursor>
#include <QGuiApplication>

// Override cursors stack, so nested begins and ends pair up by themselves.
void GuiBusyIndicator::begin() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void GuiBusyIndicator::end() { QGuiApplication::restoreOverrideCursor(); }
