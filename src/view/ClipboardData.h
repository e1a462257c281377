#pragma once
// The design's side of the system clipboard: what Copy puts there (the elements in the
// program's own format, and a picture of them for other programs) and what Paste finds.
#include "elements/CElement.h"
#include "elements/Picture.h"

#include <QImage>
#include <QString>
#include <vector>

class QMimeData;

namespace ClipboardData {
// The elements in the program's format, a picture of them drawn in stacking order, and the
// texts of the text elements among them as plain text (for other programs; a paste here
// takes the program's format first).
QMimeData *fromElements(const std::vector<CElement *> &elements, const std::vector<CElement *> &stackingOrder);

// The texts of the text elements, in stacking order, one line break between two; Windows
// line breaks become "\n". Empty when there is no text element.
QString plainText(const std::vector<CElement *> &stackingOrder);

// A picture of the elements on a transparent ground, two pixels to a document unit (fewer
// when that would exceed 4096 pixels a side).
QImage picture(const std::vector<CElement *> &stackingOrder);

// What a paste takes from the clipboard: the first of the three kinds it holds.
struct Contents {
    enum class Kind { None, Elements, Text, Picture };
    Kind kind = Kind::None;
    QByteArray elements; // the stream of the program's format
    QString text;
    QImage picture;
};
Contents read(const QMimeData *data);
} // namespace ClipboardData
