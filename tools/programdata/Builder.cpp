/*
 * Builds a design in memory and saves it as a file. The constructor sets the publication kind and
 * page size, the drawing calls each make one element and pass it to the document through add, and
 * save writes the result. The current m_side is copied into an element as it is added, so a later
 * change of side affects only what follows.
 */
#include "Builder.h"

#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "elements/ElementRegistry.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/TextElements.h"

#include <cstdio>

namespace ProgramData {

Design::Design(int kind, int width, int height) : m_doc(std::make_unique<CVellixDoc>())
{
    m_doc->setPublicationKind(kind);
    m_doc->setPageSize(width, height);
}

CElement *Design::add(ElementPtr e)
{
    e->m_side = m_side;
    e->m_shadowColor = m_doc->shadowColor();
    e->m_shadowOffset = m_doc->shadowLength();
    return m_doc->addElement(std::move(e));
}

namespace {
void style(CElement &e, const TextStyle &s)
{
    e.m_font.faceName = s.face;
    e.m_font.height = s.points;
    e.m_font.weight = s.bold ? 700 : 400;
    e.m_font.italic = s.italic ? 1 : 0;
    e.m_hAlign = s.hAlign;
    e.m_vAlign = s.vAlign;
    e.m_textColor = s.colour;
}
} // namespace

CElement *Design::text(QRect r, const QString &text, const TextStyle &s)
{
    auto t = std::make_unique<CText>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    t->m_text = text;
    style(*t, s);
    return add(std::move(t));
}

// Only the column number goes into m_columnList; the name is just the visible placeholder. Column
// 2 with the name City gives "2" and "<<City>>".
CElement *Design::mergedText(QRect r, int column, const QString &name, const TextStyle &s)
{
    auto t = std::make_unique<CDbText>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    t->m_text = QStringLiteral("<<%1>>").arg(name);
    t->m_columnList = QString::number(column);
    style(*t, s);
    return add(std::move(t));
}

CElement *Design::barcode(QRect r, const QString &symbology, const QString &data, const QString &columns)
{
    auto b = std::make_unique<CBarcode>(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    b->m_symbology = barcodeSymbologyIndex(symbology);
    b->m_text = data;
    b->m_columnList = columns;
    return add(std::move(b));
}

// A fill style of 0 also marks the fill as transparent. A negative line width is stored as 0,
// whereas a width of 0 passed in keeps its own line colour. The shadow is switched off whatever
// the creation default was.
CElement *Design::shape(int16_t kind, QRect r, uint32_t fill, int fillStyle, uint32_t line, int lineWidth,
                        uint32_t pattern)
{
    ElementPtr e = createElement(kind, r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
    e->m_fillColor = fill;
    e->m_patternColor = pattern;
    e->m_fillStyle = fillStyle;
    e->m_transparentFill = fillStyle == 0 ? 1 : 0;
    e->m_lineColor = line;
    e->m_lineWidth = lineWidth < 0 ? 0 : lineWidth;
    if (lineWidth < 0) // no outline: the line takes the fill's colour
        e->m_lineColor = fill;
    e->m_shadow = 0;
    return add(std::move(e));
}

CElement *Design::line(QPoint a, QPoint b, uint32_t colour, int width, int dash)
{
    auto l = std::make_unique<CLine>(a, b);
    l->m_lineColor = colour;
    l->m_lineWidth = width;
    l->m_dashStyle = dash;
    return add(std::move(l));
}

// Inserts at position 0, beneath elements added earlier, so it may be called at any point. It
// bypasses add and therefore sets the side itself.
void Design::background(const QImage &picture)
{
    auto b = std::make_unique<CBkgImage>(std::make_shared<const QImage>(picture.convertToFormat(QImage::Format_ARGB32)),
                                         width(), height());
    b->m_side = m_side;
    m_doc->insertElement(0, std::move(b));
}

bool Design::save(const QString &path)
{
    if (m_doc->onSaveDocument(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace ProgramData
