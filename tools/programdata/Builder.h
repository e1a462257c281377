#pragma once
// Building the program's own designs in code: a design of a kind and size, and the few
// element helpers its templates and samples are drawn with.
#include "document/CVellixDoc.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

namespace ProgramData {

// ARGB from 0xRRGGBB.
constexpr uint32_t rgb(uint32_t value) { return 0xFF000000u | value; }

struct TextStyle {
    int points = 12;
    bool bold = false;
    int hAlign = 0; // 0 left, 1 centre, 2 right
    int vAlign = 0; // 0 top, 1 middle, 2 bottom
    uint32_t colour = rgb(0x000000);
    QString face = QStringLiteral("Arial");
    bool italic = false;
};

class Design {
public:
    Design(int kind, int width, int height);

    CVellixDoc &doc() { return *m_doc; }
    int width() const { return m_doc->pageWidth(); }
    int height() const { return m_doc->pageHeight(); }
    // Elements go on this side from now on.
    void onSide(int side) { m_side = side; }

    CElement *text(QRect r, const QString &text, const TextStyle &style = {});
    // A text showing a data column: `column` is its index, `name` what it shows unmerged.
    CElement *mergedText(QRect r, int column, const QString &name, const TextStyle &style = {});
    // A shape of an element kind; fill style 0 leaves it unfilled, line width -1 unlined.
    CElement *shape(int16_t kind, QRect r, uint32_t fill, int fillStyle = 1, uint32_t line = rgb(0x000000),
                    int lineWidth = 0, uint32_t pattern = rgb(0xFFFFFF));
    CElement *line(QPoint a, QPoint b, uint32_t colour, int width = 0, int dash = 0);
    // A barcode of a symbology named as the property page lists it; with `columns` its data
    // comes from those data columns when printing.
    CElement *barcode(QRect r, const QString &symbology, const QString &data, const QString &columns = {});
    void background(const QImage &picture);
    void link(const QString &descriptor) { m_doc->setDescriptor(descriptor); }

    // Writes the design; false (with a message on stderr) when it cannot be written.
    bool save(const QString &path);

private:
    CElement *add(ElementPtr e);
    std::unique_ptr<CVellixDoc> m_doc; // held apart, so a design can be returned from its builder
    int m_side = 1;
};

// The program's pictures and designs, written below `root` (Templates, Backgrounds, Samples).
bool writeBackgrounds(const QString &folder);
bool writeTemplates(const QString &folder);
bool writeSamples(const QString &folder);

// The background pictures by name, drawn at the given size (also used by the samples).
QImage backgroundPicture(const QString &name, QSize size);
QStringList backgroundNames();

} // namespace ProgramData
