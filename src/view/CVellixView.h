#pragma once
// The design view: one side of a design at a zoom, scrolled, with the grid, borders,
// elements, selection handles and the element being drawn; mouse and keyboard editing
// with the drawing tools, selection, moving, resizing and nudging.
#include "app/AppSettings.h"
#include "printing/PrintLayout.h"
#include "view/CMultiRectTracker.h"
#include "view/CommandTable.h"
#include "view/StatusPane.h"
#include "view/ViewGeometry.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>

class CElement;
class CRulerView;
class CVellixDoc;
class QMenu;

class CVellixView : public QAbstractScrollArea, public CommandTableTarget<CVellixView> {
    Q_OBJECT
public:
    // Reads the view settings (repairing them when "DisplayGrid" is missing) and copies the
    // default shadow into the document.
    CVellixView(CVellixDoc &doc, AppSettings &settings, QWidget *parent = nullptr);
    ~CVellixView() override;

    CVellixDoc &document() const { return m_doc; }
    AppSettings &appSettings() const { return m_settings; }
    // The print layout: kept for the next job as long as the view lives, never stored.
    PrintLayout &printLayout() { return m_printLayout; }
    void setRulers(CRulerView *horizontal, CRulerView *vertical);

    // --- zoom and mapping ---
    float zoom() const { return m_zoom; }
    void zoomTo(float zoom); // a zoom command
    void zoomIn();
    void zoomOut();
    ViewGeometry::Mapping mapping() const;
    QPoint viewOrigin() const; // document coordinates of the top-left pixel
    QPoint toDocument(QPoint pixel) const { return mapping().toDocument(pixel); }
    QPoint toPixel(QPoint doc) const { return mapping().toPixel(doc); }
    QRect toPixelRect(const QRect &doc) const { return mapping().toPixel(doc); }
    void invalidateElementArea(const CElement &e);

    // --- settings ---
    const ViewOptions &options() const { return m_options; }
    void setOptions(const ViewOptions &options); // applies and saves them
    bool innerBorderShown() const { return m_innerBorder; }
    void setInnerBorderShown(bool shown);

    // --- selection ---
    CMultiRectTracker &tracker() { return m_tracker; }
    void selectOnly(CElement *e);
    // Front or back: only for two-sided publications; drops the selection.
    void showSide(int side);

    // A drag (move, resize, rubber band, drawing) is under way until its button is released.
    bool isDragging() const { return m_drag != Drag::None; }
    // Ends a drag as Esc does: a move stays where its outline is, anything else is dropped.
    // Every command, window switch and close calls it first, so nothing runs in mid-drag.
    void endDrag();

    // How context-menu entries run and show their state (the main frame's routing).
    void setCommandRouter(std::function<bool(int)> run, std::function<CommandState(int)> state)
    {
        m_runCommand = std::move(run);
        m_commandState = std::move(state);
    }
    // The context menu the last press chose: the element menu when it hit a selected
    // element, the page menu otherwise.
    QMenu *contextMenuFor();

    // Renders the whole client area as the screen shows it (tests probe it).
    QImage renderToImage();

    // Shows this design's pointer position, selected size and zoom in the status panes (when
    // its window becomes the active one).
    void showStatus();
    void showSingleSelected(); // the properties of the one selected element, or none

    // --- linking data ---
    // Set Database; `fromButton` for "Add/Update Data Source" and the tab view's button.
    void setDatabase(bool fromButton);
    // "Edit Image List" of a linked picture.
    void editLinkedPicture(CElement *element);

    // --- commands of the view: the rows of commandTable(); each announces commandStatesChanged ---
    void onCommand(int id) override;

Q_SIGNALS:
    void statusText(StatusPane pane, const QString &text);
    // Show an element's properties (nullptr: none); showBar makes the property bar visible.
    void showProperties(CElement *element, bool showBar);
    // Something the commands' enabled or checked states depend on changed.
    void commandStatesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Drag { None, RubberBand, Move, Resize, Draw };

    // painting: the design itself (surround, page, grid, elements), then what lies over it
    // (handles, the element being drawn, drag outlines)
    void paintDesign(QPainter &p, const QRect &area);
    void paintBase(QPainter &p, const QRect &area);
    void paintOverlay(QPainter &p);
    void drawElementOnView(QPainter &p, CElement &e);
    void drawGridAndBorders(QPainter &p);
    void findLabelOutline();
    void drawLabelOutline(QPainter &p, QSizeF page);
    void updateScrollBars();
    void setScrollExtent(QSize pixels);
    void notifyRulers(bool horizontal, bool vertical);
    void showZoomText();
    void showPaneText(StatusPane pane, const QString &text); // remembered for showStatus
    void showSelectedSize(); // the Size pane: the one selected element's width and height

    // input
    void press(QPoint pixel, Qt::KeyboardModifiers mods);
    void clickSelect(QPoint doc);
    void bandSelect(const QRect &pixelBand);
    void rebuildSelectionFromTracker();
    void finishMove(bool moved);
    void finishResize(bool cancelled);
    void release(QPoint pixel, Qt::KeyboardModifiers mods);
    void drawingMove(QPoint pixel);
    void resizeMove(QPoint pixel);
    std::unique_ptr<CElement> shapeFactory(QPoint start, QPoint end);
    void placeNewElement();
    // Enter with a drawing tool: its element at the click size, in the middle of the page's
    // part in view. False when the tool draws by points or is the pointer.
    bool insertAtCentre();
    CElement *hitTestAt(QPoint doc) const;
    void updateCursor(QPoint pixel);
    void deselectAllKeepingTracker();
    void deleteSelection();
    void selectAll();
    void setTool(int kind);
    QMenu *buildContextMenu(bool elementMenu);

    // The view's commands, one row each (CVellixViewCommandTable.cpp): whether it is enabled
    // and checked now, and what it does. handlesCommand, commandState and onCommand read it.
    friend class CommandTableTarget<CVellixView>;
    static const CommandTable<CVellixView> &commandTable();

    // what the commands do (CVellixView.cpp, CVellixViewCommands.cpp)
    void chooseTool(int kind); // Text from Database asks for a data source first
    void toggleGrid();
    void undoOrRedo(bool undo);
    void printOrPreview(bool preview);
    void exportAs(int id);
    void copySelection();
    void paste();
    void toggleFontStyle(int id);
    void mergeSelected();
    void insertPictureFile();
    void insertLinkedPictures();
    void runEditing(const std::function<void()> &edit);
    void clearFontStates() { m_boldState = m_italicState = m_underlineState = false; }

    CVellixDoc &m_doc;
    AppSettings &m_settings;
    ViewOptions m_options;
    bool m_innerBorder = false;
    struct LabelOutline {
        LabelShape shape = LabelShape::Rectangle;
        double holeFraction = 0; // a disc's hole across, as a part of the label's width
    } m_outline;                 // the design's label stock, found when the design changes
    float m_zoom = 1.0f;
    float m_shownZoom = 0.0f; // the zoom whose text the status bar shows
    QString m_positionText, m_sizeText;
    QSize m_scrollExtent;
    CRulerView *m_hRuler = nullptr;
    CRulerView *m_vRuler = nullptr;
    QImage m_buffer;
    // The design part of the picture is kept while nothing it shows has changed, so a drag
    // repaints only the outlines over it.
    struct LayerKey {
        quint64 generation = 0;
        float zoom = 0;
        QPoint scroll;
        QSize size;
        int side = 0;
        uint32_t front = 0, back = 0;
        int pageWidth = 0, pageHeight = 0;
        ViewOptions options;
        bool innerBorder = false;
        bool operator==(const LayerKey &) const = default;
    };
    LayerKey layerKey() const;
    QImage m_layer;
    LayerKey m_layerKey;
    quint64 m_generation = 1;

    CMultiRectTracker m_tracker;
    Drag m_drag = Drag::None;
    QPoint m_start, m_end; // document units
    QPoint m_pressPixel, m_lastPixel;
    bool m_capturing = false; // a drawing tool holds the mouse
    bool m_pressedOnElement = false;
    std::unique_ptr<CElement> m_inProgress;
    std::vector<QRect> m_moveRects;       // pixel rectangles shown while moving
    QRect m_resizeRect, m_resizeOriginal; // document units
    int m_resizeHandle = -1;
    QPoint m_resizeGrab; // pointer minus the dragged edge, document units
    std::function<bool(int)> m_runCommand;
    std::function<CommandState(int)> m_commandState;
    // The check marks of Bold, Italics and Underlined: the outcome of their last use, until
    // a press beside the selection.
    bool m_boldState = false, m_italicState = false, m_underlineState = false;
    bool m_mergeNoticeShown = false; // the merge command explains itself once per view
    PrintLayout m_printLayout;
};
