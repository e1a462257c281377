#pragma once
// The design document: one publication with its ordered element list (the first element
// is drawn first), its size, its two sides, the default shadow of its elements, its kind,
// the link to a data source, the undo and redo history and the selection. It owns the
// elements; the selection and the history hold pointers into, or objects of, their own.
#include "data/LinkedImageChoice.h"
#include "data/table/DataTable.h"
#include "document/HistoryLevel.h"
#include "document/PublicationKind.h"
#include "elements/CElement.h"
#include "elements/Picture.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CArchive;
struct ElementProperties;

// The header of the design file last read, as it was in the file.
struct DesignFileHeader {
    QString application;
    QString maker;
    QString tag;
    uint32_t version = 0;
    int32_t kind = 0;
};

// The values of a new design; a document returns to them when its contents are deleted.
struct DesignDefaults {
    int32_t pageWidth = 400;
    int32_t pageHeight = 200;
    int32_t sheetWidth = 850;
    int32_t sheetHeight = 1100;
    int32_t pubKind = 0;
    int16_t currentTool = ElementKind::Pointer;
    uint32_t frontColor = 0xFFFFFFFF;
    uint32_t backColor = 0xFFFFFFFF;
    uint32_t shadowColor = 0xFFC8C8C8;
    int32_t shadowLength = 6;
    int32_t currentSide = ElementSide::Front;
};

class CVellixDoc : public QObject {
    Q_OBJECT
public:
    static constexpr int kUndoLevels = 5;
    static inline const QString kWrongFormatMessage =
        QStringLiteral("The file has wrong format and not made to be used with this application.");
    static inline const QString kNoDatabaseMessage =
        QStringLiteral("Could not connect to the database. \nPlease reconnect to the database by clicking \non "
                       "'Set Database'! And ignore the error messages.");
    static inline const QString kSaveFilter = QStringLiteral("Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|");

    explicit CVellixDoc(QObject *parent = nullptr);
    ~CVellixDoc() override;

    // --- whole document ---
    // Back to an empty design with default values (elements, history, selection, data link).
    void deleteContents();
    // A new design: the defaults, the pointer tool. The new-publication wizard runs after it.
    bool onNewDocument();
    // Reads or writes the whole document (header, elements, tail).
    void serialize(CArchive &ar);
    // Opening a file: messages through prompt(); false leaves an empty default design.
    bool onOpenDocument(const QString &path);
    // Writes the design to `path`, never leaving a cut-off file where a good one was.
    bool onSaveDocument(const QString &path);
    // Save and Save As: `path` empty asks for a file; `replace` false saves a copy.
    bool doSave(const QString &path, bool replace = true);
    // The header of the last file read.
    const DesignFileHeader &lastReadHeader() const { return m_readHeader; }
    // True when the last file read had a tag this program does not accept.
    bool lastReadHadWrongTag() const { return m_wrongTag; }

    QString pathName() const { return m_path; }
    QString title() const { return m_title; }
    void setPathName(const QString &path); // the title becomes the file's name
    void setTitle(const QString &title) { m_title = title; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified = true);
    // Asks every view to redraw.
    void updateAllViews(int hint = 0) { Q_EMIT updated(hint); }

    // --- edits: every user change of the design goes through one of these ---
    // One undoable step: takes the undo snapshot, runs `change`, marks the document modified
    // when `change` returns true, and asks the views to redraw once.
    void edit(const std::function<bool()> &change);
    // The same for a step that only moves or resizes the elements of `moving`: the history
    // keeps their places, not a copy of the design. `change` must touch nothing else.
    void editPlaces(const std::vector<CElement *> &moving, const std::function<bool()> &change);
    // A new element on top of all others, alone in the selection; returns it.
    CElement *addNewElement(ElementPtr e);
    // Moves each unlocked element's top-left corner to the given point, keeping its size.
    void moveElements(const std::vector<std::pair<CElement *, QPoint>> &topLefts);
    // Gives an unlocked element new bounds; the step is taken even when nothing changes.
    void resizeElement(CElement *e, const DocRect &bounds);
    // Moves the unlocked selected elements by (dx, dy); an element whose centre would leave
    // the page stays. Nothing happens without a selection.
    void nudgeSelection(int dx, int dy);
    // Deletes the unlocked selected elements and empties the selection.
    void deleteSelection();

    // --- arranging the selection (CVellixDocArrange.cpp) ---
    // The selection's first element is the one selected last; its last element, the one
    // selected first, is the reference that gives the size for the same-size commands.
    // Locked elements keep their place and size, but count for the edge others align to.
    enum class Align { Left, Right, Center, Top, Bottom, Middle };
    void alignSelection(Align how);
    // Every unlocked selected element takes the reference element's width and/or height.
    void makeSameSize(bool width, bool height);
    // Centres every unlocked selected element on the page, keeping its size.
    void centerSelection(bool horizontally, bool vertically);
    // Stacking of the first selected element; background pictures stay at the bottom.
    // Returns false when nothing was done (no selection, or no neighbour to change with).
    enum class Stacking { Front, Back, OneStepFront, OneStepBack };
    bool restack(Stacking how);
    // Locks or unlocks the selected elements, or every element of both sides. Not an undo
    // step and not a change of the file: the lock is never stored.
    void setLocked(bool locked, bool everyElement);
    // Turns every selected element by `degrees` (+45 anticlockwise, -45 clockwise), keeping
    // the angle within one turn either way.
    void rotateSelection(int degrees);

    // --- texts (CVellixDocText.cpp) ---
    enum class FontStyle { Bold, Italic, Underline };
    // Whether any selected element takes font styles.
    bool selectionHasStyledText() const;
    // Switches the style of every selected element that takes it; the new state of the last
    // one changed, or nothing when none took it.
    std::optional<bool> toggleFontStyle(FontStyle style);
    // Two or more selected elements, all of them database texts.
    bool canMergeSelection() const;
    // Merges the selected database texts into the one selected first: its column list and
    // text gather the others', its width theirs; the others are deleted. False when the
    // selection cannot be merged.
    bool mergeSelectedTexts();

    // --- pasting and pictures (CVellixDocInsert.cpp) ---
    // The offset of pasted and duplicated elements from the ones copied.
    static constexpr int kPasteOffset = 10;
    // Adds elements read from the clipboard, offset from where they were copied, on the
    // current side with the document's shadow; they become the selection.
    void pasteElements(std::vector<ElementPtr> elements);
    // A text element holding `text` (at most 255 characters), sized by its length, selected.
    CElement *pasteText(const QString &text);
    // A picture element of `picture` at the top left of the page, selected.
    CElement *pastePicture(PicturePtr picture);
    // Copies of the selected elements, offset, which become the selection.
    void duplicateSelection();
    // A picture element from a picture file, selected; null (nothing changed) when the file
    // cannot be read or decoded.
    CElement *insertPictureFile(const QString &path);
    // The Clip-Art command: the picture tool while the user chooses a picture file (starting
    // in the Graphics folder, which then becomes the chosen file's), the picture inserted,
    // then the pointer again. Null when nothing was inserted.
    CElement *insertPicture();

    // --- elements, in stacking order ---
    const std::vector<ElementPtr> &elements() const { return m_elements; }
    int elementCount() const { return int(m_elements.size()); }
    CElement *elementAt(int index) const
    {
        Q_ASSERT(index >= 0 && index < elementCount());
        return m_elements[size_t(index)].get();
    }
    int indexOf(const CElement *e) const; // -1 when not in the list
    CElement *addElement(ElementPtr e);   // on top of all others
    CElement *insertElement(int index, ElementPtr e);
    // Takes the element out of the list (and out of the selection); null when not there.
    // Deleting commands take a snapshot first and destroy what they get back.
    ElementPtr removeElement(CElement *e);
    // Moves the element to `index` in the stacking order.
    void moveElement(CElement *e, int index);
    // Takes every element out, leaving the list and the selection empty.
    std::vector<ElementPtr> takeElements();

    // --- selection: pointers into the element list, in selection order ---
    const std::vector<CElement *> &selection() const { return m_selection; }
    bool isSelected(const CElement *e) const;
    void select(CElement *e); // appends; an element not in the list is ignored
    void deselect(CElement *e);
    // The selection becomes these elements in this order, without repeats or elements not in
    // the list; linear in the design's size, so a selection of everything stays quick.
    void setSelection(const std::vector<CElement *> &elements);
    // Empties the selection and asks the views to drop the tracker's handles.
    void clearSelection();

    // --- undo and redo: five levels each way ---
    // The whole element list, copied, as the level the next step goes back to.
    void takeSnapshot();
    // The places of `moving` only, for a step that moves or resizes those elements and
    // changes nothing else (HistoryLevel.h).
    void takePlaceSnapshot(const std::vector<CElement *> &moving);
    void undo();
    void redo();
    bool canUndo() const { return m_undo[0].isStep(); }
    bool canRedo() const { return m_redo[0].isStep(); }
    // Counts changes of which objects the element list holds (not of their order or
    // attributes): a view keeps what it checked against the list until this moves on.
    quint64 listVersion() const { return m_listVersion; }

    // --- the property sheet ---
    // Writes the sheet's values (ElementProperties.h) into `e` as one step. False, and no
    // step, when `e` is not in the design or the values change nothing; a change of the lock
    // alone redraws but is no step and leaves the modified flag (the lock is not stored).
    bool applyProperties(CElement *e, const ElementProperties &p);

    // --- the members of a design ---
    int32_t pageWidth() const { return m_pageWidth; }
    int32_t pageHeight() const { return m_pageHeight; }
    void setPageSize(int32_t width, int32_t height);
    int32_t sheetWidth() const { return m_sheetWidth; }
    int32_t sheetHeight() const { return m_sheetHeight; }
    void setSheetSize(int32_t width, int32_t height);
    // The stock product the design was made for in this session, by its catalogue name (empty:
    // none chosen); kept in memory only, a design read from a file finds its stock by its sizes.
    const QString &stockName() const { return m_stockName; }
    void setStockName(const QString &name) { m_stockName = name; }
    int32_t publicationKind() const { return m_pubKind; }
    void setPublicationKind(int32_t kind) { m_pubKind = kind; }
    int16_t currentTool() const { return m_currentTool; }
    void setCurrentTool(int16_t tool) { m_currentTool = tool; }
    uint32_t frontColor() const { return m_frontColor; }
    uint32_t backColor() const { return m_backColor; }
    void setFrontColor(uint32_t argb) { m_frontColor = argb; }
    void setBackColor(uint32_t argb) { m_backColor = argb; }
    uint32_t shadowColor() const { return m_shadowColor; }
    int32_t shadowLength() const { return m_shadowLength; }
    void setShadowColor(uint32_t argb) { m_shadowColor = argb; }
    void setShadowLength(int32_t length) { m_shadowLength = length; }
    // Gives every element the document's shadow length and colour.
    void applyShadowToElements();
    int32_t currentSide() const { return m_currentSide; }
    void setCurrentSide(int32_t side) { m_currentSide = side; }
    // Two-sided when any element lies on the back.
    bool hasBackSide() const;
    // Whether the publication kind has a back side to show (labels and envelopes have none).
    bool kindHasTwoSides() const { return publicationKindHasTwoSides(m_pubKind); }
    // The background colour of a side (1 front, 2 back; any other side is white).
    uint32_t sideColor(int side) const;

    // --- data source ---
    const QString &descriptor() const { return m_descriptor; }
    void setDescriptor(const QString &descriptor) { m_descriptor = descriptor; }
    const DataTable &dataTable() const { return m_data; }
    // Rows including the column-name row; -1 when no data source is linked.
    int dataRowCount() const { return m_data.empty() ? -1 : m_data.rowCount(); }
    int dataColumnCount() const { return m_data.empty() ? 0 : m_data.columnCount; }
    // The Set Database command hands over a descriptor and the table it loaded.
    void setDataSource(const QString &descriptor, DataTable table);
    void clearDataTable() { m_data.clear(); }
    // Connects to the data source the descriptor names, without dialogs (after opening).
    void reconnectDataSource();

    // --- linking data (CVellixDocData.cpp) ---
    static inline const QString kDbTextsResetNotice = QStringLiteral(
        "Your document has one or more database-linked text elements.\nChange all existing database-linked "
        "elements to the correct column names.\n\nHow to do?\n1. Click on 'TextFromDB' element, \n2. Then choose "
        "column name from 'Select Data Field' that will appear in the right hand side.");
    // The notice after `reset` elements lost their columns.
    static QString dbTextsResetMessage(int reset);
    static inline const QString kColumnsOutsideMessage = QStringLiteral(
        "Some data-bound text elements are outside your design area.\nClick on them and drag to place them as needed.");
    // Set Database took a new source: the table and descriptor replace the old ones. Database
    // texts and barcodes linked to columns keep their columns where the new table has columns
    // of the same names (by name, wherever they now stand); the others lose them (a database
    // text shows "<<TextFromDB>>", a barcode keeps its own data), with the notice saying how
    // many. The design counts as changed (its file names the source). Returns the elements reset.
    int takeDataSource(const QString &descriptor, DataTable table);
    // View Data's OK: the edited table replaces the document's (the descriptor stays).
    void replaceDataTable(DataTable table);
    // Choose Data Columns: one database text per column, stacked down the left edge of the
    // current side, as one step; the message when some lie below the design.
    std::vector<CElement *> addColumnTexts(const std::vector<int> &columns);
    // The linked-picture commands after Add Images: a new linked picture (null when none was
    // made), or `e` changed (taken out of the design when its list was emptied). Messages
    // through prompt().
    CElement *insertLinkedPicture(const LinkedImageChoice &choice);
    bool editLinkedPicture(CElement *e, const LinkedImageChoice &choice);
    // The file name a column holds in the first record; empty without one.
    QString firstRecordCell(const QString &column) const;
    // Record-dependent elements (linked pictures) show the first record, as the design view
    // and exports draw them.
    void showFirstRecord();

Q_SIGNALS:
    // Views redraw (hint 0 after loading and every change).
    void updated(int hint);
    // The document changed the selection itself (emptied it on undo, redo or reset, or took a
    // selected element out of the list): views rebuild the tracker from selection().
    void selectionReset();
    // A save with "replace" gave the document a new path: the recent-file list takes it.
    void savedAs(const QString &path);
    // The selection gained or lost elements.
    void selectionChanged();
    // Undo or Redo became available or unavailable (a step was taken, undone or redone).
    void historyChanged();
    // The modified flag changed.
    void modifiedChanged(bool modified);

private:
    void readDocument(CArchive &ar);
    void writeDocument(CArchive &ar);
    using History = std::array<HistoryLevel, kUndoLevels>;
    // Destroys level 4 and moves levels 0..3 up by one, leaving level 0 empty.
    static void pushLevels(History &levels);
    static void popLevels(History &levels);
    void startStep(HistoryLevel level);
    void swapWithHistory(History &from, History &to);
    // The element list now holds other objects: views check their pointers again.
    void listChanged() { ++m_listVersion; }

    static constexpr DesignDefaults kDefaults{};

    // Members of the design, in the order of the design's data.
    DataTable m_data;
    int32_t m_pageWidth = kDefaults.pageWidth;
    int32_t m_pageHeight = kDefaults.pageHeight;
    int32_t m_sheetWidth = kDefaults.sheetWidth;
    int32_t m_sheetHeight = kDefaults.sheetHeight;
    QString m_stockName;
    int32_t m_pubKind = kDefaults.pubKind;
    int16_t m_currentTool = kDefaults.currentTool;
    std::vector<ElementPtr> m_elements;
    std::vector<CElement *> m_selection;
    History m_undo;
    History m_redo;
    quint64 m_listVersion = 0;
    uint32_t m_frontColor = kDefaults.frontColor;
    uint32_t m_backColor = kDefaults.backColor;
    uint32_t m_shadowColor = kDefaults.shadowColor;
    int32_t m_shadowLength = kDefaults.shadowLength;
    QString m_descriptor;
    int32_t m_currentSide = kDefaults.currentSide;
    bool m_modified = false;

    QString m_path;
    QString m_title = QStringLiteral("Untitled");
    DesignFileHeader m_readHeader;
    bool m_wrongTag = false;
};
