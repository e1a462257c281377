#pragma once
// The base of every design element. It holds every attribute any element has (the
// element record is laid out that way), writes and reads the common block of the record,
// and declares the operations through which the document, the view, printing and export
// treat all elements alike. Each of the 23 classes derives directly from it (through a
// small family helper at most) and adds its own drawing and record fields.
#include "elements/DrawContext.h"
#include "elements/ElementTypes.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

class CArchive;
class CGraphics; // the 2-D drawing context (platform/CGraphics.h)
class ElementFieldSink;
class QPainter;
struct DataTable;

// Document units from inches as printing gives them: the product is formed from the
// single-precision value and truncated toward zero (0.29 inch gives 28).
int32_t inchesToUnits(float inches);

// Displacement of an element drawn into label cell (column, row) of a sheet; both 1-based.
// Margins and gaps in inches, cell size in document units.
QPoint cellOffset(int column, int row, float leftMargin, float topMargin, float rowGap, float columnGap, int cellWidth,
                  int cellHeight);

class CElement {
public:
    // Base defaults only; bounds (0, 0, 0, 0). Used for reading and by the classes' constructors.
    CElement();
    virtual ~CElement();
    CElement(const CElement &) = delete;
    CElement &operator=(const CElement &) = delete;

    // The name the class is stored under in files and on the clipboard.
    virtual const char *className() const { return "CElement"; }

    // Writes the element record when the archive stores, reads it when it loads.
    virtual void Serialize(CArchive &ar);

    // A new element of the same class with the same attributes (not locked). Pictures are
    // shared with the original, point arrays and strings copied.
    virtual std::unique_ptr<CElement> Clone() const;

    // Drawing reads the element and the context and changes neither. Draw is DrawInCell
    // with the default context: at the element's own place, the design as it stands.
    void Draw(CGraphics &g) const { DrawInCell(g, DrawContext{}); }
    void Draw(QPainter *surface) const { DrawInCell(surface, DrawContext{}); }
    virtual void DrawInCell(CGraphics &g, const DrawContext &ctx) const;
    // The surface form of every class: a drawing context on the surface (whose mapping, moved
    // to the context's origin, becomes the base) and the graphics form.
    void DrawInCell(QPainter *surface, const DrawContext &ctx) const;

    // True if the point (document units) lies in the element's box: the bounds, turned with
    // the element's angle, grown by 3 units on each side; right and bottom edges excluded.
    bool HitTest(QPoint point) const;
    DocRect GetBounds() const { return m_bounds; }
    // Both store the rectangle as given; the freeform classes also move or map their points.
    virtual void MoveTo(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void ResizeTo(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void MoveTo(const DocRect &r) { MoveTo(r.left, r.top, r.right, r.bottom); }
    void ResizeTo(const DocRect &r) { ResizeTo(r.left, r.top, r.right, r.bottom); }
    // Freeform classes append a point; others ignore it.
    virtual void AddPoint(QPoint point);
    // Linked pictures append a picture path; others ignore it.
    virtual void AddPicturePath(const QString &path);

    // The insertion tool let go of a freeform element: the closed curve closes its figure.
    virtual void FinishDrawing();
    // The content a new element takes when its insertion tool places it (texts: their
    // starting text); nothing for most classes.
    virtual void PrepareInserted(const DataTable &data);
    // What the design view and exports show of a record-dependent element: the first record
    // of `data`. Nothing for elements that do not depend on records.
    virtual void ShowFirstRecord(const DataTable &data);
    // The stored fields by name, in record order (the common ones, then the class's own).
    virtual void DescribeFields(ElementFieldSink &sink) const;
    // Texts whose font the Bold, Italics and Underlined commands change.
    virtual bool TakesFontStyles() const { return false; }
    // Database texts, whose column lists the merge command joins into one.
    virtual bool JoinsColumns() const { return false; }
    // Elements that show the values of their column list for each record (database texts,
    // barcodes linked to columns).
    virtual bool TakesRecordValues() const { return false; }
    // Content that cannot be drawn as asked in `ctx`: a barcode whose data its symbology
    // cannot encode.
    virtual bool HasBadData(const DrawContext &) const { return false; }

    // Attributes, in the order of the element's data. Colours are ARGB.
    int32_t m_side = ElementSide::Front;   // 1 front, 2 back
    int16_t m_kind = ElementKind::Unknown; // kind code of the class
    LogFont m_font;                        // text classes
    int32_t m_hAlign = 0;                  // text: 0 near, 1 centre, 2 far
    int32_t m_vAlign = 0;                  // text: 0 top, 1 middle, 2 bottom
    QString m_text;                        // text classes; empty elsewhere
    int32_t m_verticalText = 0;            // text: non-zero runs top to bottom
    int32_t m_locked = 0;                  // never stored, never cloned
    uint32_t m_textColor = 0xFF000000;
    uint32_t m_lineColor = 0xFF000000;
    uint32_t m_fillColor = 0xFF000000;
    uint32_t m_patternColor = 0xFF000000;
    DocRect m_bounds;
    int32_t m_reserved = 0; // carried through records and clones only
    int32_t m_lineWidth = 0;
    int32_t m_dashStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t m_fillStyle = 0; // 0 no fill, 1 solid, 2.. hatches and gradients
    int32_t m_transparentFill = 0;
    int32_t m_shadow = 0;                // shadow flag
    int32_t m_angle = 0;                 // degrees, anticlockwise on the page
    int32_t m_shadowOffset = 6;          // mirrored from the document, not stored
    uint32_t m_shadowColor = 0xFF000000; // mirrored from the document, not stored
    int32_t m_lineDirection = 0;         // CLine only
    QString m_columnList;                // CDbText, CBarcode: data column indices joined by "-"

protected:
    // Bounds from two corners, normalised.
    explicit CElement(const DocRect &bounds);
    // The 60-byte block every record holds (the rectangle as one 16-byte block within it).
    void serializeCommon(CArchive &ar);
    // The attributes every clone takes over from its original (after the class defaults).
    void copyCommonTo(CElement &clone) const;
    // What a family copies beyond the common attributes; `clone` is of the same class.
    virtual void copyExtraTo(CElement &clone) const;
};

using ElementPtr = std::unique_ptr<CElement>;
