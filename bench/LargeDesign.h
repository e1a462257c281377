#pragma once
// The design of many small overlapping rectangles that the editing benchmark works on;
// tools/largedesign.cpp writes it to a file to try by hand.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"

inline void addRectangleCrowd(CVellixDoc &doc, int count)
{
    doc.setPageSize(1600, 1000);
    for (int i = 0; i < count; ++i) {
        const QPoint a((i * 37) % 1500, (i * 53) % 900);
        doc.addElement(createElement(ElementKind::Rectangle, a, a + QPoint(20 + i % 40, 20 + i % 30)));
    }
}
