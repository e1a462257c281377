#include "view/CVellixView.h"

#include "document/ui/DataCommands.h"
#include "printing/PrintChecks.h"
#include "printing/ui/PrintRunner.h"
#include "setup/DesignStock.h"

#include "document/CVellixDoc.h"
#include "elements/CElement.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "platform/Logging.h"
#include "view/CRulerView.h"
#include "view/Commands.h"
#include "view/ViewExport.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstring>

namespace {
const QColor kSurround(0xC0, 0xC0, 0xC0);
const QColor kInnerBorder(0xCC, 0xCC, 0xCC);
const QColor kLabelOutline(0x40, 0x80, 0xC0);

QColor opaque(uint32_t argb) { return QColor::fromRgb(QRgb(argb | 0xFF000000u)); }
} // namespace

CVellixView::CVellixView(CVellixDoc &doc, AppSettings &settings, QWidget *parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_settings(settings)
{
    setObjectName(QStringLiteral("DesignView"));
    m_settings.loadViewOptions(m_options);
    // New elements of a new design take the default shadow of the settings. A design read
    // from a file keeps its own, so saving it unedited writes back what it held.
    if (m_doc.pathName().isEmpty()) {
        m_doc.setShadowColor(m_options.shadowColor);
        m_doc.setShadowLength(m_options.shadowLength);
    }

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);

    connect(&m_doc, &CVellixDoc::updated, this, [this] {
        ++m_generation;
        findLabelOutline();
        m_tracker.prune(m_doc);
        viewport()->update();
        showSelectedSize();
        Q_EMIT commandStatesChanged();
    });
    connect(&m_doc, &CVellixDoc::selectionReset, this, [this] {
        // The tracker holds the elements in the order they were added: the selection reversed.
        m_tracker.removeAll();
        const std::vector<CElement *> &selected = m_doc.selection();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            m_tracker.add(*it);
        viewport()->update();
    });
    // The selection, the history and the modified flag decide which commands are enabled.
    connect(&m_doc, &CVellixDoc::selectionChanged, this, [this] {
        showSelectedSize();
        Q_EMIT commandStatesChanged();
    });
    connect(&m_doc, &CVellixDoc::historyChanged, this, &CVellixView::commandStatesChanged);
    connect(&m_doc, &CVellixDoc::modifiedChanged, this, &CVellixView::commandStatesChanged);
    setScrollExtent(QSize(ViewGeometry::scaledExtent(m_doc.pageWidth(), m_zoom),
                          ViewGeometry::scaledExtent(m_doc.pageHeight(), m_zoom)));
    findLabelOutline();
}

CVellixView::~CVellixView() { Q_EMIT showProperties(nullptr, false); }

void CVellixView::setRulers(CRulerView *horizontal, CRulerView *vertical)
{
    m_hRuler = horizontal;
    m_vRuler = vertical;
    for (CRulerView *r : {m_hRuler, m_vRuler})
        if (r)
            r->setOriginSource([this] { return viewOrigin(); });
    // The rulers measure at the view's zoom from the start, not only after its first zoom or scroll.
    notifyRulers(true, true);
}

// --- mapping, zoom, scrolling -------------------------------------------------------------

ViewGeometry::Mapping CVellixView::mapping() const
{
    return ViewGeometry::Mapping(m_doc.pageWidth(), m_doc.pageHeight(), m_zoom,
                                 QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

QPoint CVellixView::viewOrigin() const { return mapping().viewOrigin(); }

void CVellixView::invalidateElementArea(const CElement &e)
{
    QRect r = toPixelRect(boundsRect(e));
    r.adjust(-4, -5, 5, 4);
    r.adjust(-7, -7, 7, 7);
    viewport()->update(r);
}

void CVellixView::setScrollExtent(QSize pixels)
{
    m_scrollExtent = pixels;
    updateScrollBars();
}

void CVellixView::updateScrollBars()
{
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_scrollExtent.width() - vp.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_scrollExtent.height() - vp.height()));
    horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
    verticalScrollBar()->setPageStep(std::max(1, vp.height()));
}

void CVellixView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CVellixView::notifyRulers(bool horizontal, bool vertical)
{
    if (horizontal && m_hRuler)
        m_hRuler->setZoom(CRulerView::Horizontal, m_zoom);
    if (vertical && m_vRuler)
        m_vRuler->setZoom(CRulerView::Vertical, m_zoom);
}

void CVellixView::scrollContentsBy(int dx, int dy)
{
    notifyRulers(dx != 0, dy != 0);
    viewport()->update();
}

void CVellixView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    showStatus(); // another design window may have shown its own values meanwhile
}

void CVellixView::showZoomText() { Q_EMIT statusText(StatusPane::Zoom, ViewGeometry::zoomText(m_zoom)); }

void CVellixView::showPaneText(StatusPane pane, const QString &text)
{
    (pane == StatusPane::Position ? m_positionText : m_sizeText) = text;
    Q_EMIT statusText(pane, text);
}

void CVellixView::showSelectedSize()
{
    // The Size pane follows a resize or a new selection at once, not only the next mouse move.
    if (m_doc.selection().size() == 1) {
        const DocRect b = m_doc.selection().front()->GetBounds();
        showPaneText(StatusPane::Size, QStringLiteral("Size:%1 x %2").arg(b.width()).arg(b.height()));
    }
}

void CVellixView::showStatus()
{
    Q_EMIT statusText(StatusPane::Position, m_positionText);
    Q_EMIT statusText(StatusPane::Size, m_sizeText);
    showZoomText();
}

void CVellixView::zoomTo(float zoom)
{
    m_zoom = zoom;
    showZoomText();
    // The page at the new zoom is what the scroll bars cover.
    setScrollExtent(QSize(ViewGeometry::scaledExtent(m_doc.pageWidth(), m_zoom),
                          ViewGeometry::scaledExtent(m_doc.pageHeight(), m_zoom)));
    viewport()->update();
    notifyRulers(true, true);
    Q_EMIT commandStatesChanged();
}

void CVellixView::zoomIn()
{
    zoomTo(ViewGeometry::zoomIn(m_zoom));
    setScrollExtent(ViewGeometry::zoomScrollExtent(m_doc.pageWidth(), m_doc.pageHeight(), m_zoom));
}

void CVellixView::zoomOut()
{
    zoomTo(ViewGeometry::zoomOut(m_zoom));
    setScrollExtent(ViewGeometry::zoomScrollExtent(m_doc.pageWidth(), m_doc.pageHeight(), m_zoom));
}

void CVellixView::setOptions(const ViewOptions &options)
{
    m_options = options;
    m_settings.saveViewOptions(m_options);
    viewport()->update();
}

void CVellixView::setInnerBorderShown(bool shown)
{
    m_innerBorder = shown;
    viewport()->update();
}

void CVellixView::showSide(int side)
{
    endDrag(); // even when the side stays: the tab was clicked
    if (!m_doc.kindHasTwoSides() || side == m_doc.currentSide())
        return;
    m_tracker.removeAll();
    m_doc.clearSelection();
    m_doc.setCurrentSide(side);
    viewport()->update();
}

// --- painting ------------------------------------------------------------------------------

void CVellixView::drawGridAndBorders(QPainter &p)
{
    // In pixels from the page's top-left corner, so lines stay one pixel wide at every zoom.
    const QSize page = ViewGeometry::pagePixels(m_doc.pageWidth(), m_doc.pageHeight(), m_zoom);
    const int P = page.width(), Q = page.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.resetTransform();
    p.translate(toPixel(QPoint(0, 0)));
    if (m_options.displayGrid) {
        const int step = ViewGeometry::gridStep(m_options.gridSize, m_zoom);
        // A step under one pixel would never advance: such a grid is not drawn.
        if (step >= 1) {
            p.setPen(QPen(opaque(m_options.gridColor), 0, m_options.gridType == 0 ? Qt::DotLine : Qt::SolidLine));
            // Only the lines in the window: a page may be far larger than the window.
            const QRect seen = QRect(QPoint(0, 0), viewport()->size()).translated(-toPixel(QPoint(0, 0)));
            const int left = std::max(0, seen.left() / step * step), right = std::min(P, seen.right() + 1);
            const int top = std::max(0, seen.top() / step * step), bottom = std::min(Q, seen.bottom() + 1);
            for (int x = left; x < right; x += step)
                p.drawLine(x, 0, x, Q);
            for (int y = top; y < bottom; y += step)
                p.drawLine(0, y, P, y);
        }
    }
    if (m_innerBorder) {
        p.setPen(QPen(kInnerBorder, 0, Qt::DotLine));
        p.drawPolyline(
            QPolygon({QPoint(6, 6), QPoint(P - 6, 6), QPoint(P - 6, Q - 6), QPoint(6, Q - 6), QPoint(6, 6)}));
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawPolyline(QPolygon({QPoint(0, 0), QPoint(P, 0), QPoint(P, Q), QPoint(0, Q), QPoint(0, 0)}));
    drawLabelOutline(p, QSizeF(P, Q));
    p.restore();
}

void CVellixView::findLabelOutline()
{
    // Looked up when the design changes, not at every repaint: finding the stock walks the
    // catalogue.
    m_outline = {};
    const StockItem *stock = StockCatalogue::kindHasSheetLayout(m_doc.publicationKind())
                                 ? DesignStock::find(StockCatalogue::shared(), m_doc)
                                 : nullptr;
    if (!stock)
        return;
    const StockGeometry g = stock->geometry();
    m_outline.shape = g.shape;
    if (g.shape == LabelShape::Disc && g.labelWidth > 0)
        m_outline.holeFraction = g.holeDiameter / g.labelWidth;
}

void CVellixView::drawLabelOutline(QPainter &p, QSizeF page)
{
    // A round, oval or disc label: its outline as a guide on the screen (the view's own
    // drawing, which never prints), the disc's centre hole too.
    if (m_outline.shape == LabelShape::Rectangle)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kLabelOutline, 0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(QPointF(0, 0), page));
    if (m_outline.holeFraction > 0) {
        const double r = m_outline.holeFraction * page.width() / 2;
        p.drawEllipse(QPointF(page.width() / 2, page.height() / 2), r, r);
    }
    p.restore();
}

void CVellixView::paintDesign(QPainter &p, const QRect &area)
{
    paintBase(p, area);
    paintOverlay(p);
}

namespace {
// The painter maps document units to view pixels; elements draw in document units.
void mapDocument(QPainter &p, const CVellixView &view)
{
    const QSize ext = view.mapping().viewportExtent();
    const CVellixDoc &doc = view.document();
    p.translate(-QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()));
    p.scale(qreal(ext.width()) / std::max(1, doc.pageWidth()), qreal(ext.height()) / std::max(1, doc.pageHeight()));
}

// Whether an element may put ink into `visible` (document units). Texts can run past their
// box and freehand figures take their bounds from their points as they draw, so they are
// always drawn; other figures, however turned, with a callout tail, a shadow or a wide pen,
// stay within a margin of their width plus height.
bool mayReach(const CElement &e, const QRectF &visible)
{
    switch (e.m_kind) {
    case ElementKind::Text:
    case ElementKind::DbText:
    case ElementKind::FreehandLine:
    case ElementKind::ClosedCurve: return true;
    default: break;
    }
    const DocRect b = e.GetBounds().normalized();
    const double w = double(b.right) - b.left, h = double(b.bottom) - b.top;
    const double margin = w + h + std::abs(double(e.m_shadowOffset)) + 4 * std::abs(double(e.m_lineWidth)) + 8;
    return QRectF(b.left - margin, b.top - margin, w + 2 * margin, h + 2 * margin).intersects(visible);
}
} // namespace

void CVellixView::drawElementOnView(QPainter &p, CElement &e)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    mapDocument(p, *this);
    e.Draw(&p);
    p.restore();
}

void CVellixView::paintBase(QPainter &p, const QRect &area)
{
    p.fillRect(area, kSurround);
    p.fillRect(toPixelRect(QRect(0, 0, m_doc.pageWidth(), m_doc.pageHeight())),
               opaque(m_doc.sideColor(m_doc.currentSide())));
    drawGridAndBorders(p);

    m_doc.showFirstRecord();
    // One mapping for all elements; only those that can reach the painted area are drawn,
    // so a large design costs what is on screen.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    mapDocument(p, *this);
    const QRectF visible = p.worldTransform().inverted().mapRect(QRectF(area)).adjusted(-2, -2, 2, 2);
    for (const ElementPtr &e : m_doc.elements()) {
        if (e->m_side == m_doc.currentSide() && mayReach(*e, visible))
            e->Draw(&p);
        // Keep the grid and borders visible over a background picture.
        if (e->m_kind == ElementKind::BkgImage)
            drawGridAndBorders(p);
    }
    p.restore();
}

void CVellixView::paintOverlay(QPainter &p)
{
    const ViewGeometry::Mapping m = mapping(); // once, not per selected element
    m_tracker.draw(p, [&m](const QRect &r) { return m.toPixel(r); });
    if (m_inProgress)
        drawElementOnView(p, *m_inProgress);

    // Outlines of a move or resize in progress, drawn inverted.
    if (m_drag == Drag::Move || m_drag == Drag::Resize || m_drag == Drag::RubberBand) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        if (m_drag == Drag::Move)
            for (const QRect &r : m_moveRects)
                p.drawRect(r);
        else if (m_drag == Drag::Resize)
            p.drawRect(toPixelRect(m_resizeRect.normalized()));
        else if (m_lastPixel != m_pressPixel)
            p.drawRect(QRect(m_pressPixel, m_lastPixel).normalized());
        p.restore();
    }
}

CVellixView::LayerKey CVellixView::layerKey() const
{
    LayerKey k;
    k.generation = m_generation;
    k.zoom = m_zoom;
    k.scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    k.size = viewport()->size();
    k.side = m_doc.currentSide();
    k.front = m_doc.frontColor();
    k.back = m_doc.backColor();
    k.pageWidth = m_doc.pageWidth();
    k.pageHeight = m_doc.pageHeight();
    k.options = m_options;
    k.innerBorder = m_innerBorder;
    return k;
}

QImage CVellixView::renderToImage()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintDesign(p, image.rect());
    return image;
}

void CVellixView::paintEvent(QPaintEvent *)
{
    // One off-screen picture of the whole client area, copied in one go: no flicker.
    const QSize size = viewport()->size();
    const qreal dpr = viewport()->devicePixelRatioF();
    const LayerKey key = layerKey();
    if (m_layer.isNull() || !(key == m_layerKey)) {
        m_layer = QImage(size * dpr, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(dpr);
        m_layerKey = key;
        QPainter lp(&m_layer);
        runGuarded(lcView, "painting the design", [&] { paintBase(lp, QRect(QPoint(0, 0), size)); });
    }
    // The buffer is reused between repaints: fresh memory is slow to touch.
    if (m_buffer.size() != m_layer.size())
        m_buffer = QImage(m_layer.size(), QImage::Format_ARGB32_Premultiplied);
    m_buffer.setDevicePixelRatio(dpr);
    std::memcpy(m_buffer.bits(), m_layer.constBits(), size_t(m_layer.sizeInBytes()));
    {
        QPainter bp(&m_buffer);
        runGuarded(lcView, "painting the handles", [&] { paintOverlay(bp); });
    }
    QPainter p(viewport());
    p.drawImage(0, 0, m_buffer);
    if (m_shownZoom != m_zoom) { // the status bar is told only when the text changes
        m_shownZoom = m_zoom;
        showZoomText();
    }
}

// --- what the commands do (their table is CVellixViewCommandTable.cpp) ---------------------

void CVellixView::chooseTool(int kind)
{
    if (kind == ElementKind::DbText && m_doc.dataRowCount() == -1) {
        const QString question = QStringLiteral(
            "Data Source needed!!\n\n'Text from database' needs a datasource or database-table for the work.\n"
            "However, no datasourse has been found. Please set a datasourse. \n\nA datasourse can be a Microsoft "
            "Access Database(.mdb) table \nor any delimited file(csv, tab, | etc.).\n\nDo you want to set your "
            "datasourse now?");
        // Yes opens the data-source choice, then takes the tool whatever came of it; No keeps the old tool.
        if (prompt().ask(question, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
            return;
        if (m_runCommand)
            m_runCommand(Cmd::SetDatabase);
    }
    setTool(kind);
}

void CVellixView::toggleGrid()
{
    m_options.displayGrid = m_options.displayGrid ? 0 : 1;
    viewport()->update();
}

void CVellixView::undoOrRedo(bool undo)
{
    m_tracker.removeAll();
    if (undo)
        m_doc.undo();
    else
        m_doc.redo();
    Q_EMIT showProperties(nullptr, false);
}

void CVellixView::printOrPreview(bool preview)
{
    endDrag();
    // Anything failing inside the job ends it with the program's message.
    try {
        const PrintRunner::Target target{m_doc,
                                         m_printLayout,
                                         m_settings.raw(),
                                         this,
                                         [this] { m_tracker.removeAll(); },
                                         [this] { return zoom(); },
                                         [this](float z) { zoomTo(z); }};
        if (preview)
            PrintRunner::preview(target);
        else
            PrintRunner::print(target);
    } catch (const std::exception &) {
        prompt().message(PrintChecks::kUnexpectedError, PromptIcon::Error);
    }
    Q_EMIT showProperties(nullptr, false);
}

void CVellixView::exportAs(int id)
{
    endDrag();
    runExportCommand(*this, id);
}

void CVellixView::setDatabase(bool fromButton)
{
    if (DataCommands::setDatabase(m_doc, this, fromButton))
        Q_EMIT showProperties(nullptr, false);
    Q_EMIT commandStatesChanged();
}

void CVellixView::editLinkedPicture(CElement *element)
{
    if (!DataCommands::editLinkedPicture(m_doc, element, this))
        return;
    const bool kept = m_doc.indexOf(element) >= 0;
    Q_EMIT showProperties(kept ? element : nullptr, kept);
    Q_EMIT commandStatesChanged();
}

void CVellixView::setTool(int kind)
{
    m_doc.setCurrentTool(int16_t(kind));
    Q_EMIT commandStatesChanged();
}
