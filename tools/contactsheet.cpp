// Draws every fill style, the dash styles and a few strings onto one sheet, to look at:
//   label_contactsheet OUT.png [scale]
// or, with --elements, a design holding every element class and fill style rendered the
// way image export renders a side (and saved as OUT.dsgf next to the picture):
//   label_contactsheet --elements OUT.png [scale]
// The sheet is 850 x 1100 document units (a letter page) at `scale` pixels per unit.
#include "ElementSheet.h"
#include "document/CVellixDoc.h"
#include "elements/FillPainter.h"
#include "elements/Shapes.h"
#include "export/RenderSide.h"
#include "platform/CGraphics.h"
#include "platform/GraphicsPath.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {
QPainterPath calloutFigure(const QRectF &r) { return CCalloutBL().figure(r); }

void drawSheet(CGraphics &g)
{
    const GdiFont label{QStringLiteral("Arial Narrow"), 7.0f};
    const GdiBrush black = GdiBrush::solid(0xFF000000);
    StringFormat centred;
    centred.alignment = StringAlignment::Center;

    // The 43 fill styles in a 7-column grid, each a rectangle; red pattern on white fill
    // for 1-36, a blue/yellow pair for the path gradients.
    for (int style = 0; style <= 44; ++style) {
        const int col = style % 7, row = style / 7;
        const QRectF r(20 + col * 118, 20 + row * 95, 100, 60);
        const QRgb fill = style >= 37 ? 0xFFFFFF80 : 0xFFFFFFFF;
        const QRgb pattern = style >= 37 ? 0xFF0000C0 : 0xFFD02020;
        paintFill(g, r, style, fill, pattern, FillFigure::rectangle(r));
        g.drawRectangle(GdiPen(0xFF000000, 0.0f), r);
        g.drawString(QString::number(style), label, QRectF(r.x(), r.bottom() + 2, r.width(), 16), centred, black);
    }

    // Figures other than the rectangle: a callout with a path gradient and with a linear
    // one, an ellipse, a triangle and a diamond, a rotated hatch.
    const QRectF c1(30, 680, 120, 70), c2(190, 680, 120, 70);
    paintFill(g, c1, 37, 0xFFFFFFFF, 0xFF7F7F7F, calloutFigure(c1));
    g.drawPath(GdiPen(0xFF7F7F7F, 1.0f), calloutFigure(c1));
    paintFill(g, c2, 32, 0xFFFFFFFF, 0xFF7F7F7F, calloutFigure(c2));
    g.drawPath(GdiPen(0xFF7F7F7F, 1.0f), calloutFigure(c2));
    const QRectF e(350, 680, 100, 70), t(480, 680, 100, 70), d(610, 680, 100, 70);
    paintFill(g, e, 42, 0xFFFFFFFF, 0xFF00A000, FillFigure::ellipse(e));
    paintFill(g, t, 40, 0xFFFFFFFF, 0xFF0000FF, FillFigure::triangle(t));
    paintFill(g, d, 12, 0xFFFFFFFF, 0xFF0000FF, FillFigure::diamond(d));
    const QRectF rot(740, 680, 80, 60);
    g.rotateAbout(float(rot.center().x()), float(rot.center().y()), -30);
    paintFill(g, rot, 20, 0xFFFFFFFF, 0xFF008000, FillFigure::rectangle(rot));
    paintFill(g, rot.translated(0, 0).adjusted(10, 10, -10, -10), 42, 0xFFFFFFFF, 0xFF800080,
              FillFigure::ellipse(rot.adjusted(10, 10, -10, -10)));
    g.drawRectangle(GdiPen(0xFF000000, 1.0f), rot);
    g.resetTransform();

    // Dash styles at widths 0, 1 and 4.
    for (int dash = 0; dash <= 4; ++dash) {
        const float y = 820 + dash * 20.0f;
        g.drawLine(GdiPen(0xFF000000, 0.0f, dash), QPointF(30, y), QPointF(250, y));
        g.drawLine(GdiPen(0xFF000000, 1.0f, dash), QPointF(290, y), QPointF(510, y));
        g.drawLine(GdiPen(0xFF0000A0, 4.0f, dash), QPointF(550, y), QPointF(820, y));
    }

    // Strings: the nine alignments, a clipped text with a path ellipsis, vertical text and
    // a rotated one.
    const GdiFont text{QStringLiteral("Arial Narrow"), 12.0f};
    for (int a = 0; a < 3; ++a) {
        for (int la = 0; la < 3; ++la) {
            const QRectF r(30 + a * 90, 930 + la * 50, 80, 44);
            StringFormat f;
            f.alignment = StringAlignment(a);
            f.lineAlignment = StringAlignment(la);
            f.trimming = StringTrimming::EllipsisPath;
            g.drawRectangle(GdiPen(0xFFC0C0C0, 0.0f), r);
            g.drawString(QStringLiteral("Text"), text, r, f, black);
        }
    }
    StringFormat path;
    path.trimming = StringTrimming::EllipsisPath;
    const QRectF clip(320, 930, 220, 44);
    g.drawRectangle(GdiPen(0xFFC0C0C0, 0.0f), clip);
    g.drawString(QStringLiteral("A long address line that will not fit into its little box at all, "
                                "C:\\Labels\\Customers\\Spring\\address-list.csv"),
                 text, clip, path, GdiBrush::solid(0xFF800000));
    StringFormat vertical = path;
    vertical.directionVertical = true;
    const QRectF vr(570, 930, 80, 150);
    g.drawRectangle(GdiPen(0xFFC0C0C0, 0.0f), vr);
    g.drawString(QStringLiteral("First line\nSecond line"), text, vr, vertical, black);
    const QRectF tr(680, 960, 140, 50);
    g.rotateAbout(float(tr.center().x()), float(tr.center().y()), -30);
    g.drawRectangle(GdiPen(0xFFC0C0C0, 0.0f), tr);
    StringFormat mid;
    mid.alignment = StringAlignment::Center;
    mid.lineAlignment = StringAlignment::Center;
    g.drawString(QStringLiteral("Turned 30 degrees"), GdiFont{QStringLiteral("Liberation Serif"), 14.0f, true, true},
                 tr, mid, GdiBrush::solid(0xFF0000C0));
    g.resetTransform();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool elements = args.removeAll(QStringLiteral("--elements")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: label_contactsheet [--elements] OUT.png [pixels per unit]\n");
        return 2;
    }
    const double scale = args.size() > 1 ? args[1].toDouble() : 1.0;
    if (elements) {
        const QFileInfo out(args[0]);
        const std::unique_ptr<CVellixDoc> doc = makeElementSheet(out.absolutePath());
        doc->onSaveDocument(out.absolutePath() + QLatin1Char('/') + out.completeBaseName() + QStringLiteral(".dsgf"));
        return renderSide(*doc, 1, float(scale)).save(args[0]) ? 0 : 1;
    }
    QImage sheet(int(850 * scale), int(1100 * scale), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        CGraphics g(painter);
        g.scaleTransform(float(scale), float(scale));
        // Elements reset their world transform: the scale goes into the base here.
        CGraphics page(painter);
        drawSheet(page);
    }
    return sheet.save(args[0]) ? 0 : 1;
}
