#pragma once
// The elements on the clipboard: the program's own format holds the element list exactly
// as a design file stores it (count, then each element's class reference and record), so
// elements copied in one design or one running program paste into another.
#include "elements/CElement.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace ElementClipboard {
// The name of the program's clipboard format.
inline const QString kFormat = QStringLiteral("Orvanite Tessellator");

// The element list of `elements`, in their order.
QByteArray write(const std::vector<CElement *> &elements);

// The elements of a stream written by write(), each with the kind of its class. Throws
// CArchiveException when the stream is malformed or cut short; nothing is half-read then,
// because the caller gets the elements only when all of them were read.
std::vector<ElementPtr> read(const QByteArray &bytes);
} // namespace ElementClipboard
