// Mouse and keyboard editing of the design view: drawing tools, selection, moving,
// resizing, nudging, double click and the context menus.
#include "view/CVellixView.h"

#include "document/CVellixDoc.h"
#include "elements/CElement.h"
#include "elements/ElementRegistry.h"
#include "platform/Logging.h"
#include "view/CRulerView.h"
#include "view/Commands.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace {
// The right and bottom limits lie outside: on a page 600 wide, x = 599 is inside and x = 600 is
// not. shapeFactory relies on this after clamping.
bool isInsidePage(QPoint p, int w, int h) { return p.x() >= 0 && p.y() >= 0 && p.x() < w && p.y() < h; }

// A tool without a registered class counts as None, so callers need no null check.
InsertMode insertModeOf(int tool)
{
    const ElementClassInfo *c = findElementKind(tool);
    return c ? c->insertMode : InsertMode::None;
}

// Handles 0 to 3 are the corners, clockwise from the top left; 4 to 7 are the top, right, bottom
// and left edges. Opposite handles share a cursor. resizeMove and the grab offset in press use the
// same numbering.
Qt::CursorShape cursorForHandle(int handle)
{
    switch (handle) {
    case 0:
    case 2: return Qt::SizeFDiagCursor;
    case 1:
    case 3: return Qt::SizeBDiagCursor;
    case 4:
    case 6: return Qt::SizeVerCursor;
    case 5:
    case 7: return Qt::SizeHorCursor;
    default: return Qt::SizeAllCursor;
    }
}

// These keys must not end a drag, because release looks at Ctrl to decide whether the selection is
// kept.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// The least width and height that resizeMove allows, leaving room for a handle at either end of a
// side.
constexpr int kMinResize = 2 * CMultiRectTracker::kHandleSize;
} // namespace

// --- selection helpers ------------------------------------------------------------------------

void CVellixView::rebuildSelectionFromTracker()
{
    // Each tracker element goes to the front: the selection's first element is the one added last.
    const auto &tracked = m_tracker.elements();
    // Replaces the document's whole selection. With A, B, C added to the tracker in that order,
    // the selection becomes C, B, A. Whoever changes the tracker has to call this before the
    // document knows of it.
    m_doc.setSelection(std::vector<CElement *>(tracked.rbegin(), tracked.rend()));
}

// Ends whatever drag is under way: a move is carried out, a resize is given up, and a half-drawn
// element or rubber band is dropped without reaching the document. With no drag it only clears
// m_capturing, so callers need not check first.
void CVellixView::endDrag()
{
    switch (m_drag) {
    case Drag::Move: finishMove(true); break; // ends the move where the outline was shown
    case Drag::Resize: finishResize(true); break;
    case Drag::Draw:
    case Drag::RubberBand:
        // The area has to be invalidated while the element still exists, since it is worked out
        // from the element.
        if (m_inProgress)
            invalidateElementArea(*m_inProgress);
        m_inProgress.reset();
        m_drag = Drag::None;
        viewport()->update();
        break;
    case Drag::None: break;
    }
    m_capturing = false;
}

void CVellixView::wheelEvent(QWheelEvent *event)
{
    // Scrolling would move the pixel outlines of a drag away from the elements.
    runGuarded(lcView, "wheel", [&] { endDrag(); });
    // The scrolling comes last: finishMove turns pixel outlines into document positions, which
    // must happen while the old scroll position still holds.
    QAbstractScrollArea::wheelEvent(event);
}

void CVellixView::focusOutEvent(QFocusEvent *event)
{
    // Another window, a side tab or a dialog took the keyboard: the drag ends here.
    runGuarded(lcView, "focus out", [&] { endDrag(); });
    QAbstractScrollArea::focusOutEvent(event);
}

// Empties only the document's selection. The tracker keeps its elements and therefore its handles,
// so a caller that wants both cleared must empty the tracker too.
void CVellixView::deselectAllKeepingTracker() { m_doc.setSelection({}); }

// Changes tracker and document together, so no rebuild is needed afterwards. A null element leaves
// nothing selected.
void CVellixView::selectOnly(CElement *e)
{
    m_tracker.removeAll();
    deselectAllKeepingTracker();
    if (e) {
        m_doc.select(e);
        m_tracker.add(e);
    }
    viewport()->update();
}

void CVellixView::clickSelect(QPoint p)
{
    // The top-most opaque element under the point wins; transparent ones only when smaller
    // than anything found so far (starting from a 550 x 850 area).
    CElement *candidate = nullptr;
    // Equals 467,500 square units. A transparent element of that area or more is not picked by a
    // click.
    long long candidateArea = 550LL * 850LL;
    const auto &elements = m_doc.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        CElement *e = it->get();
        // The background picture and elements on the other side of the design cannot be picked by
        // a click.
        if (e->m_kind == ElementKind::BkgImage || e->m_side != m_doc.currentSide())
            continue;
        if (!boundsRect(*e).contains(p))
            continue;
        // An opaque element wins outright only while nothing has been found above it. Below a
        // transparent candidate it has to be smaller as well: under a transparent 200 x 100
        // element (20,000), an opaque one of 100 x 100 (10,000) takes over, but one of 400 x 300
        // (120,000) does not.
        if (e->m_transparentFill == 0 && !candidate) {
            candidate = e;
            break;
        }
        const DocRect b = e->GetBounds();
        // Widened before multiplying, so that large sides cannot overflow an int.
        const long long area = (long long)b.width() * b.height();
        if (area < candidateArea) {
            candidate = e;
            candidateArea = area;
        }
    }
    // Only the tracker learns of the hit; the caller has to rebuild the document's selection. An
    // element already tracked is not checked for here.
    if (candidate)
        m_tracker.add(candidate);
}

void CVellixView::bandSelect(const QRect &pixelBand)
{
    const QPoint a = toDocument(pixelBand.topLeft());
    // QRect::bottomRight is the last pixel inside the band, so one is added to reach the edge just
    // beyond it. A band from 10 with width 20 ends at pixel 29, and the edge converted is 30.
    const QPoint b = toDocument(pixelBand.bottomRight() + QPoint(1, 1));
    // Built from a corner and a size, because the QRect constructor taking two points would count
    // the end point as inside and make the band one unit larger.
    const QRect band(a, QSize(b.x() - a.x(), b.y() - a.y()));
    for (const ElementPtr &e : m_doc.elements()) {
        if (e->m_side != m_doc.currentSide())
            continue;
        const QRect r = boundsRect(*e);
        // True only if the element lies wholly within the band; touching it is not enough. The
        // empty test keeps out a rectangle without area, which could otherwise equal an empty
        // intersection.
        if (band.intersected(r) == r && !r.isEmpty())
            m_tracker.add(e.get());
    }
}

// Returns the top-most element whose own HitTest accepts the point, or null. Side and kind are not
// checked here, so the double click handler tests for the background picture itself.
CElement *CVellixView::hitTestAt(QPoint doc) const
{
    const auto &elements = m_doc.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((*it)->HitTest(doc))
            return it->get();
    return nullptr;
}

// --- press, move, release --------------------------------------------------------------------

void CVellixView::press(QPoint pixel, Qt::KeyboardModifiers mods)
{
    const QPoint p = toDocument(pixel);
    m_start = m_end = p;
    // The pixel positions are kept beside the document ones because move outlines and the rubber
    // band are tracked in pixels, while drawing and resizing work in document units.
    m_pressPixel = m_lastPixel = pixel;
    m_capturing = m_doc.currentTool() != ElementKind::Pointer;
    // The tracker holds plain pointers to elements that the document owns, so it is matched
    // against the document before any of them is used.
    m_tracker.prune(m_doc);

    // Three outcomes follow: the body of a tracked element starts a move, a handle number starts a
    // resize, and anything else is a press beside the selection.
    const int hit = m_tracker.hitTest(p);
    if (hit == CMultiRectTracker::kBody) {
        m_drag = Drag::Move;
        m_moveRects.clear();
        // The outlines are stored in tracker order, because finishMove pairs them with the
        // elements by index.
        for (CElement *e : m_tracker.elements())
            m_moveRects.push_back(toPixelRect(boundsRect(*e)));
    } else if (hit >= 0) {
        m_drag = Drag::Resize;
        // A resize works on one element, so the others leave the tracker first; the selection is
        // rebuilt from that single element further down.
        m_tracker.keepOnlyCurrent();
        m_resizeHandle = hit;
        m_resizeRect = m_resizeOriginal = boundsRect(*m_tracker.current());
        // The edge keeps its distance from the pointer, so grabbing a handle does not make it jump.
        const QRect &r = m_resizeRect;
        // Finds the edges that the handle moves. For handle 2 on a rectangle with left 100 and
        // width 50, edgeX is 150; a press at x = 153 stores a grab of 3, which resizeMove
        // subtracts again, so the edge starts at 150. For an edge handle the other coordinate has
        // no effect.
        const int edgeX = (hit == 1 || hit == 2 || hit == 5) ? r.left() + r.width() : r.left();
        const int edgeY = (hit == 2 || hit == 3 || hit == 6) ? r.top() + r.height() : r.top();
        m_resizeGrab = p - QPoint(edgeX, edgeY);
    } else {
        clearFontStates(); // a press beside the selection
        // With Ctrl held the tracked elements stay, so the click or band adds to them.
        if (!(mods & Qt::ControlModifier))
            m_tracker.removeAll();
        if (m_capturing) {
            // A drawing tool holds the mouse, so no rubber band: the press selects by point.
            clickSelect(p);
            m_drag = Drag::Draw;
        } else {
            // Returning here leaves the document's selection untouched until release, even though
            // the tracker may already be empty.
            m_drag = Drag::RubberBand;
            return; // the band or the click is decided on release
        }
    }
    if (m_drag == Drag::Move || m_drag == Drag::Resize)
        m_capturing = false; // a press on the selection moves or resizes it instead of drawing
    rebuildSelectionFromTracker();
    Q_EMIT showProperties(m_doc.selection().size() == 1 ? m_doc.selection().front() : nullptr, false);
    // Paints at once, so the new handles are visible before the other views are told.
    viewport()->repaint();
    m_doc.updateAllViews();
}

// Carries the outlines' positions over to the document. When nothing moved the document is not
// called at all and the view is only redrawn.
void CVellixView::finishMove(bool moved)
{
    // Cleared before the document changes, so an endDrag set off in the meantime finds no drag to
    // finish a second time.
    m_drag = Drag::None;
    if (!moved) {
        viewport()->update();
        return;
    }
    // The elements keep their sizes; only the outlines' positions are taken back.
    std::vector<std::pair<CElement *, QPoint>> topLefts;
    const auto &elements = m_tracker.elements();
    for (size_t i = 0; i < elements.size() && i < m_moveRects.size(); ++i)
        topLefts.emplace_back(elements[i], toDocument(m_moveRects[i].topLeft()));
    m_moveRects.clear();
    // All elements go to the document in a single call, so that the move is one operation.
    m_doc.moveElements(topLefts);
}

void CVellixView::finishResize(bool cancelled)
{
    m_drag = Drag::None;
    CElement *e = m_tracker.current();
    // During the drag only the outline changed, so cancelling means leaving the element alone and
    // redrawing.
    if (cancelled || !e) {
        viewport()->update();
        return;
    }
    const QRect r = m_resizeRect.normalized();
    // The right and bottom of DocRect are edges, not last pixels, hence left + width. With left 10
    // and width 30 this gives 40, where QRect::right() would give 39.
    m_doc.resizeElement(e, DocRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

// Makes an element for tools drawn from corner to corner and returns null for others. It empties
// the tracker and the selection first, so they are gone even when no element results.
std::unique_ptr<CElement> CVellixView::shapeFactory(QPoint s, QPoint e)
{
    m_tracker.removeAll();
    deselectAllKeepingTracker();
    const int w = m_doc.pageWidth(), h = m_doc.pageHeight();
    auto clampToPage = [w, h](QPoint p) { return QPoint(std::clamp(p.x(), 0, w), std::clamp(p.y(), 0, h)); };
    s = clampToPage(s);
    e = clampToPage(e);
    // After clamping, a point fails this test only on the right or bottom limit. On a page of 600
    // x 400, (700, 50) and (650, 90) become (600, 50) and (600, 90): both lie off the page and
    // nothing is made. One point inside is enough.
    if (!isInsidePage(s, w, h) && !isInsidePage(e, w, h))
        return nullptr;
    const int tool = m_doc.currentTool();
    if (insertModeOf(tool) != InsertMode::Corners)
        return nullptr;
    ElementPtr created = createElement(int16_t(tool), s, e);
    if (created) {
        // The document's current shadow settings are copied in when the element is made, as
        // drawingMove does for elements built from points.
        created->m_shadowColor = m_doc.shadowColor();
        created->m_shadowOffset = m_doc.shadowLength();
    }
    return created;
}

// Follows two schemes. A Points tool keeps one element and adds each pointer position to it; other
// tools throw the previous shape away and build a new one from the start to the pointer.
void CVellixView::drawingMove(QPoint pixel)
{
    const QPoint p = toDocument(pixel);
    // Points left of or above the page are pulled back to zero. The right and bottom limits are
    // left to shapeFactory.
    m_start = QPoint(std::max(0, m_start.x()), std::max(0, m_start.y()));
    m_end = QPoint(std::max(0, m_end.x()), std::max(0, m_end.y()));
    const int tool = m_doc.currentTool();
    if (insertModeOf(tool) == InsertMode::Points) {
        // Created at the first movement, not at the press, so a plain click with a Points tool
        // leaves m_inProgress empty.
        if (!m_inProgress) {
            m_inProgress = createElement(int16_t(tool), m_start, m_end);
            if (m_inProgress) {
                m_inProgress->m_shadowColor = m_doc.shadowColor();
                m_inProgress->m_shadowOffset = m_doc.shadowLength();
            }
        }
        if (m_inProgress)
            m_inProgress->AddPoint(p);
    } else {
        if (m_inProgress) {
            // The old shape's area is invalidated before the shape goes, otherwise its outline
            // could remain on screen.
            invalidateElementArea(*m_inProgress);
            m_inProgress.reset();
        }
        m_end = p;
        // The Pointer tool can get here after a double click, which sets the Draw state without
        // any drawing tool.
        if (tool != ElementKind::Pointer)
            m_inProgress = shapeFactory(m_start, m_end);
    }
    m_end = p;
    viewport()->update();
}

void CVellixView::release(QPoint pixel, Qt::KeyboardModifiers mods)
{
    const QPoint p = toDocument(pixel);
    m_end = p;
    // The state is reset before the drag is finished, while the switch still works on the old
    // value.
    const Drag drag = std::exchange(m_drag, Drag::None);
    switch (drag) {
    // Counts as a move if the button came up on another pixel or the last move event was on one. A
    // plain click on the selection therefore moves nothing.
    case Drag::Move: finishMove(pixel != m_pressPixel || m_lastPixel != m_pressPixel); break;
    case Drag::Resize: finishResize(false); break;
    case Drag::RubberBand: {
        // Normalised so that dragging up or to the left gives the same band as dragging down and
        // to the right.
        const QRect band = QRect(m_pressPixel, pixel).normalized();
        if (pixel != m_pressPixel)
            bandSelect(band);
        else
            clickSelect(p);
        rebuildSelectionFromTracker();
        Q_EMIT showProperties(m_doc.selection().size() == 1 ? m_doc.selection().front() : nullptr, false);
        break;
    }
    case Drag::Draw: {
        // Without Ctrl the document's selection is emptied here, while the tracker keeps its
        // handles.
        if (!(mods & Qt::ControlModifier) && m_capturing)
            deselectAllKeepingTracker();
        if (!m_capturing)
            break;
        const int tool = m_doc.currentTool();
        const ElementClassInfo *cls = findElementKind(tool);
        // Lets a click without a drag produce an element of the class's click size. insertAtCentre
        // uses the same call with start and end equal.
        m_end = ViewGeometry::clickEndPoint(cls ? cls->clickSize : ClickSize{}, m_start, m_end);
        if (m_inProgress && cls && cls->insertMode == InsertMode::Points) {
            m_inProgress->FinishDrawing();
        } else if (tool != ElementKind::Pointer) {
            m_inProgress = shapeFactory(m_start, m_end);
            // shapeFactory has already emptied the selection, so the property sheet is emptied to
            // match.
            if (!m_inProgress)
                Q_EMIT showProperties(nullptr, false);
        }
        if (m_inProgress)
            placeNewElement();
        break;
    }
    case Drag::None: break;
    }
    // Drops a shape that was not placed. After placeNewElement the pointer is already empty,
    // because the document took the element.
    m_inProgress.reset();
    m_capturing = false;
    m_doc.updateAllViews();
}

// Returns false when the tool cannot be placed this way, so that the key goes on to the base
// class. For a Corners tool the result is true even if no element came about.
bool CVellixView::insertAtCentre()
{
    const int tool = m_doc.currentTool();
    const ElementClassInfo *cls = findElementKind(tool);
    if (tool == ElementKind::Pointer || !cls || cls->insertMode != InsertMode::Corners)
        return false;
    // The element takes the size a click gives it, centred on the part of the page in view.
    const int pageW = m_doc.pageWidth(), pageH = m_doc.pageHeight();
    const QPoint a = toDocument(QPoint(0, 0)), b = toDocument(QPoint(viewport()->width(), viewport()->height()));
    // Intersects the visible area with the page. With a 600 x 400 page and a view showing x from
    // 200 to 900 and y from -50 to 350, this leaves 200 to 600 and 0 to 350, so the centre is
    // (400, 175).
    int l = std::max(0, a.x()), t = std::max(0, a.y()), r = std::min(pageW, b.x()), btm = std::min(pageH, b.y());
    if (r <= l || btm <= t) { // the page is out of view: its own middle
        l = t = 0;
        r = pageW;
        btm = pageH;
    }
    const QPoint centre((l + r) / 2, (t + btm) / 2);
    // The substitute height of 50 only helps to centre classes without a click height; the real
    // size comes from clickEndPoint. For centre (400, 175), width 100 and height 0, the start is
    // (350, 150).
    const int w = cls->clickSize.width, h = cls->clickSize.height > 0 ? cls->clickSize.height : 50;
    const QPoint start(std::max(0, centre.x() - w / 2), std::max(0, centre.y() - h / 2));
    m_start = start;
    m_end = ViewGeometry::clickEndPoint(cls->clickSize, start, start);
    m_inProgress = shapeFactory(m_start, m_end);
    if (m_inProgress)
        placeNewElement();
    m_doc.updateAllViews();
    return true;
}

// Needs a non-null m_inProgress. The element is prepared and given its side before the document
// takes it over; from then on only the returned pointer may be used. Going back to Pointer means
// that a tool places one element each time it is chosen.
void CVellixView::placeNewElement()
{
    m_inProgress->PrepareInserted(m_doc.dataTable());
    m_inProgress->m_side = m_doc.currentSide();
    CElement *added = m_doc.addNewElement(std::move(m_inProgress));
    Q_EMIT showProperties(added, true);
    setTool(ElementKind::Pointer);
}

// --- Qt events -------------------------------------------------------------------------------

void CVellixView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pixel = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    runGuarded(lcView, "mouse press", [&] {
        if (event->button() == Qt::LeftButton) {
            press(pixel, event->modifiers());
        } else if (event->button() == Qt::RightButton) {
            // These returns leave only the lambda. They come before the ordinary press handling,
            // which would otherwise start a new drag on top of the running one.
            if (m_drag == Drag::Move) { // the right button ends a move where the outline is
                finishMove(true);
                return;
            }
            if (m_drag == Drag::Resize) { // ... and cancels a resize
                finishResize(true);
                return;
            }
            // Remembered for contextMenuFor, which chooses between the element menu and the design
            // menu.
            m_pressedOnElement = hitTestAt(toDocument(pixel)) != nullptr;
            press(pixel, event->modifiers());
            release(pixel, event->modifiers()); // a right press selects like a click, then the menu opens
        }
    });
}

// Moves only the edges belonging to the handle and holds the opposite ones still. Each edge stops
// kMinResize short of its opposite: with the right edge at 200, the left one goes no further than
// 200 - kMinResize, so the rectangle cannot turn over.
void CVellixView::resizeMove(QPoint pixel)
{
    const QPoint p = toDocument(pixel) - m_resizeGrab;
    QRect &r = m_resizeRect;
    int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    switch (m_resizeHandle) {
    case 0:
        l = std::min(p.x(), rr - kMinResize);
        t = std::min(p.y(), b - kMinResize);
        break;
    case 1:
        rr = std::max(p.x(), l + kMinResize);
        t = std::min(p.y(), b - kMinResize);
        break;
    case 2:
        rr = std::max(p.x(), l + kMinResize);
        b = std::max(p.y(), t + kMinResize);
        break;
    case 3:
        l = std::min(p.x(), rr - kMinResize);
        b = std::max(p.y(), t + kMinResize);
        break;
    case 4: t = std::min(p.y(), b - kMinResize); break;
    case 5: rr = std::max(p.x(), l + kMinResize); break;
    case 6: b = std::max(p.y(), t + kMinResize); break;
    case 7: l = std::min(p.x(), rr - kMinResize); break;
    default: break;
    }
    r = QRect(l, t, rr - l, b - t);
    viewport()->update();
}

void CVellixView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pixel = event->position().toPoint();
    runGuarded(lcView, "mouse move", [&] {
        if (m_hRuler)
            m_hRuler->mark(pixel.x(), pixel.y(), CRulerView::Horizontal, false);
        if (m_vRuler)
            m_vRuler->mark(pixel.x(), pixel.y(), CRulerView::Vertical, false);
        const QPoint p = toDocument(pixel);
        showPaneText(StatusPane::Position, QStringLiteral("x,y:%1, %2").arg(p.x()).arg(p.y()));
        showSelectedSize();
        // With the left button up there is no drag to follow, so only the cursor is brought up to
        // date.
        if (!(event->buttons() & Qt::LeftButton)) {
            updateCursor(pixel);
            return;
        }
        switch (m_drag) {
        case Drag::Move:
            // The outlines shift by the step since the last event, so m_lastPixel must be updated
            // afterwards. Going from 10 to 14 and then to 19 shifts them by 4 and then 5. The
            // elements themselves wait for finishMove.
            for (QRect &r : m_moveRects)
                r.translate(pixel - m_lastPixel);
            m_lastPixel = pixel;
            viewport()->update();
            break;
        case Drag::Resize: resizeMove(pixel); break;
        case Drag::RubberBand:
            m_lastPixel = pixel;
            viewport()->update();
            break;
        case Drag::Draw:
            if (m_capturing)
                drawingMove(pixel);
            break;
        case Drag::None: break;
        }
    });
}

void CVellixView::mouseReleaseEvent(QMouseEvent *event)
{
    // A right press has already done its own release in mousePressEvent, so the real one is
    // ignored.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pixel = event->position().toPoint();
    if (m_hRuler)
        m_hRuler->mark(pixel.x(), pixel.y(), CRulerView::Horizontal, true);
    if (m_vRuler)
        m_vRuler->mark(pixel.x(), pixel.y(), CRulerView::Vertical, true);
    runGuarded(lcView, "mouse release", [&] { release(pixel, event->modifiers()); });
}

void CVellixView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    runGuarded(lcView, "double click", [&] {
        CElement *hit = hitTestAt(toDocument(event->position().toPoint()));
        if (hit && hit->m_kind != ElementKind::BkgImage) {
            // The step that the property sheet's changes to the element go back to.
            m_doc.edit([] { return false; });
            Q_EMIT showProperties(hit, true);
        } else {
            m_doc.updateAllViews();
            // An empty part of the design (or its background picture) opens Options, once
            // the release that belongs to this double click has come.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_runCommand)
                        m_runCommand(Cmd::Options);
                },
                Qt::QueuedConnection);
        }
        // The double click holds the mouse: its release empties the selection (the handles stay).
        m_drag = Drag::Draw;
        // Makes release enter its Draw branch. With the Pointer tool that branch creates no
        // element.
        m_capturing = true;
    });
}

// Prunes again because the document can change between two mouse moves. A handle gives its resize
// cursor; elsewhere the cursor tells whether a drawing tool is chosen.
void CVellixView::updateCursor(QPoint pixel)
{
    m_tracker.prune(m_doc);
    const int hit = m_tracker.hitTest(toDocument(pixel));
    if (hit >= 0)
        viewport()->setCursor(cursorForHandle(hit));
    else
        viewport()->setCursor(m_doc.currentTool() == ElementKind::Pointer ? Qt::ArrowCursor : Qt::CrossCursor);
}

// --- keys --------------------------------------------------------------------------------------

void CVellixView::deleteSelection()
{
    // The Delete command is enabled even without a selection, so the empty case is settled here
    // and the property sheet stays as it is.
    if (m_doc.selection().empty())
        return;
    m_doc.deleteSelection();
    Q_EMIT showProperties(nullptr, false);
}

void CVellixView::selectAll()
{
    deselectAllKeepingTracker();
    m_tracker.removeAll(); // without this the tracker would hold elements twice
    for (const ElementPtr &e : m_doc.elements()) {
        // Leaves out the same elements as clickSelect: the background picture and those on the
        // other side.
        if (e->m_side != m_doc.currentSide() || e->m_kind == ElementKind::BkgImage)
            continue;
        m_tracker.add(e.get());
    }
    rebuildSelectionFromTracker();
    m_doc.updateAllViews();
    showSingleSelected(); // as a band around several elements: the bar shows none of them
}

void CVellixView::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // An arrow key nudges by 1 unit, or by 10 with Ctrl.
    const int step = ctrl ? 10 : 1;
    bool handled = true;
    runGuarded(lcView, "key press", [&] {
        if (isDragging() && !isModifierKey(event->key()))
            endDrag(); // a key command never runs in mid-drag
        switch (event->key()) {
        case Qt::Key_Left: m_doc.nudgeSelection(-step, 0); return;
        case Qt::Key_Right: m_doc.nudgeSelection(step, 0); return;
        case Qt::Key_Up: m_doc.nudgeSelection(0, -step); return;
        case Qt::Key_Down: m_doc.nudgeSelection(0, step); return;
        // With Shift held the key is not taken as a deletion and goes on to the base class.
        case Qt::Key_Delete:
            if (!(event->modifiers() & Qt::ShiftModifier)) {
                deleteSelection();
                return;
            }
            break;
        case Qt::Key_Escape: endDrag(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A drawing tool chosen from the keyboard or a menu places its element without the mouse.
            if (insertAtCentre())
                return;
            break;
        default: break;
        }
        if (ctrl && event->key() == Qt::Key_A) {
            selectAll();
            return;
        }
        // Reached only when no case above returned, so only then does the key go on to the base
        // class.
        handled = false;
        const int key = event->key();
        const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
        // Typing while a single text element is selected brings up its properties. The key still
        // counts as unhandled and is passed on.
        if (letterOrDigit && !ctrl && m_doc.selection().size() == 1) {
            CElement *e = m_doc.selection().front();
            if (e->m_kind == ElementKind::Text || e->m_kind == ElementKind::DbText)
                Q_EMIT showProperties(e, true);
        }
    });
    if (!handled)
        QAbstractScrollArea::keyPressEvent(event);
}

// --- context menus -----------------------------------------------------------------------------

QMenu *CVellixView::buildContextMenu(bool elementMenu)
{
    auto *menu = new QMenu(this);
    // The menu deletes itself when it closes. popup returns while the menu is still open, so
    // contextMenuEvent could not delete it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [this](QMenu *m, const char *text, int id) {
        QAction *a = m->addAction(QString::fromUtf8(text));
        // The state is asked once, while the menu is being built. Without a state callback each
        // entry is disabled.
        const CommandState s = m_commandState ? m_commandState(id) : CommandState{false, false};
        a->setEnabled(s.enabled);
        // Runs through the callback instead of this view's own onCommand, since entries such as
        // Options have no row of their own in the view's table.
        connect(a, &QAction::triggered, this, [this, id] {
            if (m_runCommand)
                m_runCommand(id);
        });
    };
    if (elementMenu) {
        add(menu, "Cu&t", Cmd::EditCut);
        add(menu, "&Copy", Cmd::EditCopy);
        add(menu, "Pa&ste", Cmd::EditPaste);
        add(menu, "&Delete", Cmd::EditDelete);
        QMenu *moveTo = menu->addMenu(QStringLiteral("&Move To"));
        add(moveTo, "&Front", Cmd::BringToFront);
        add(moveTo, "&Back", Cmd::SendToBack);
        add(moveTo, "&One Step Front", Cmd::OneStepFront);
        add(moveTo, "O&ne Step Back", Cmd::OneStepBack);
        add(menu, "&Lock", Cmd::Lock);
        add(menu, "&Unlock", Cmd::Unlock);
        add(menu, "&Properties...", Cmd::Properties);
    } else {
        add(menu, "&Undo", Cmd::EditUndo);
        add(menu, "&Redo", Cmd::EditRedo);
        add(menu, "&Paste", Cmd::EditPaste);
        add(menu, "Select &Background...", Cmd::SelectBackgroundImage);
        add(menu, "&Remove Background", Cmd::RemoveBackground);
        add(menu, "Zoom &In", Cmd::ZoomIn);
        add(menu, "Zoom &Out", Cmd::ZoomOut);
        add(menu, "Select &All", Cmd::SelectAll);
        add(menu, "&Options...", Cmd::Options);
    }
    return menu;
}

// The element menu needs both a selection and a right press that hit an element. A press on an
// empty part gives the design menu even if Ctrl kept something selected.
QMenu *CVellixView::contextMenuFor() { return buildContextMenu(!m_doc.selection().empty() && m_pressedOnElement); }

void CVellixView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = contextMenuFor();
    menu->popup(event->globalPos());
}
