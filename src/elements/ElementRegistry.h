#pragma once
// The 23 element classes by the names files store them under: their kinds, a factory for
// reading, and the element list as a stream of class references and records.
#include "elements/CElement.h"

#include <QByteArrayView>
#include <vector>

// How the insertion tool of a class places a new element.
enum class InsertMode {
    None,    // no tool (the background picture has its own command)
    Corners, // press and release give two corners; a click gives the class's click size
    Points,  // every mouse move while the button is down adds a point
    Picture, // made from a picture file the user chooses
};

// What the program knows of each element class: its stored name and kind, how to make one,
// and its insertion tool. Each class states its tool in its own header (kToolCommand,
// kClickSize); the registry gathers them, so the view and the dump need no per-class code.
struct ElementClassInfo {
    const char *name;
    int16_t kind;
    ElementPtr (*create)(); // the default constructor used for reading
    // The two-corner constructor with the class defaults; null for the picture classes,
    // which are made from a picture.
    ElementPtr (*createFromCorners)(QPoint a, QPoint b);
    int toolCommand = 0; // the command that selects its insertion tool; 0 for none
    InsertMode insertMode = InsertMode::None;
    ClickSize clickSize;
};

const std::vector<ElementClassInfo> &elementClasses();
const ElementClassInfo *findElementClass(QByteArrayView name);
// The class of a kind; null for the pointer and for kinds of no class.
const ElementClassInfo *findElementKind(int kind);
// The class whose insertion tool the command selects; null for other commands.
const ElementClassInfo *findElementTool(int commandId);
// The kind of a class name; 99 for any name that is not one of the 23 classes.
int16_t kindFromClassName(QByteArrayView name);
// A new element of the given kind from two corners (the insertion tools); null for the
// picture kinds and for kinds of no class.
ElementPtr createElement(int16_t kind, QPoint a, QPoint b);

// Count, then each element's class reference and record.
void writeElementList(CArchive &ar, const std::vector<ElementPtr> &elements);
// Throws CArchiveException on a malformed stream, a class that is not an element class,
// a schema other than 0 or a reference to an object.
std::vector<ElementPtr> readElementList(CArchive &ar);
