#pragma once
// What the Print Options dialog shows and checks, without the widgets: the dialog keeps
// its box texts here, tells it what the user changed, and shows what it answers. The
// headless print command fills its defaults through the same opening.
#include "printing/PrintLayout.h"
#include "setup/StockCatalogue.h"

#include <QString>
#include <QStringList>
#include <optional>

class CVellixDoc;

class PrintOptions {
public:
    struct Input {
        PrintLayout layout;   // rows and columns as counts (0: take the catalogue's)
        int sheetWidth = 850; // document units
        int sheetHeight = 1100;
        int publicationKind = 0;
        int designWidth = 0;
        int designHeight = 0;
        int totalRows = -1; // data table rows with the name row when the design has linked text, else -1
        // The design's stock product (DesignStock::find); none: the first of the design's size.
        std::optional<StockItem> stock;
    };

    static constexpr int kMaxCount = 99; // the rows and columns lists offer "1" to "99"
    static const QString kCustomSheet;

    // What a job passes in for this design: its sheet, kind, size, stock and data rows, the
    // layout kept so far, and the pages of one sheet (two when it is two-sided).
    static Input inputFor(const CVellixDoc &doc, PrintLayout layout, bool twoSided, bool hasLinkedText);

    explicit PrintOptions(const Input &input);

    // --- the boxes, as texts ---
    QString widthText, heightText; // custom sheet size, inches
    QString rowGapText, columnGapText, topMarginText, leftMarginText;
    QString startRowText, startColumnText, pagesText;
    int rowsIndex = 0; // list position: count - 1
    int columnsIndex = 0;
    int sheetIndex = 0; // 0 custom, 1..8 the papers
    bool cropMarks = false;
    bool cornerMarks = false;

    // --- what the dialog shows ---
    QString designSizeText;
    QString noteText;
    QString stockName; // the stock product whose layout is shown; empty: none
    bool estimateEnabled() const { return hasLinkedText(); }
    bool sheetBoxesEnabled() const { return sheetIndex == 0; }
    int sheetWidth() const { return m_sheetWidth; }
    int sheetHeight() const { return m_sheetHeight; }
    int sheets() const { return m_sheets; } // the last estimate
    int rows() const { return rowsIndex + 1; }
    int columns() const { return columnsIndex + 1; }
    bool hasLinkedText() const { return m_totalRows != -1; }
    int records() const { return m_totalRows - 1; }

    // The sheet-size list: the custom entry, then the papers of the catalogue.
    static QStringList sheetEntries();

    // --- what the user does ---
    void selectSheet(int index);
    void sheetBoxLeft(); // width or height box lost the focus: both re-read
    void selectRows(int index);
    void selectColumns(int index);
    void rowGapLeft();
    void columnGapLeft();
    void leftMarginLeft();
    void topMarginLeft();
    void startRowChanged();
    void startColumnChanged();
    void pagesChanged();
    // The message of the Estimate... button.
    QString estimateMessage();
    // The message that keeps the dialog open, if any.
    std::optional<QString> confirmProblem() const;
    // The confirmed values into the view's layout: while the rows and columns are still the
    // stock's, its exact grids (with the margins and gaps typed over its own) and its paper;
    // otherwise one grid of the values as typed.
    void applyTo(PrintLayout &layout) const;
    // Whether the rows and columns shown are still the stock product's.
    bool usesStockGrids() const;
    int cellsPerSheet() const;

    // Box texts read as the dialog reads them: a leading decimal number, 0 when unreadable.
    static double readReal(const QString &text);
    static int readInt(const QString &text);
    // A length box: a decimal number of inches, or of millimetres ("7.2 mm"), centimetres or
    // points when the unit follows it; 0 when unreadable.
    static double readInches(const QString &text);
    // A length in inches as a box shows it: two decimals, three when the third is not 0.
    static QString inchesText(double inches);

private:
    void recomputeEstimate();
    void readSheetBoxes();
    QString estimateNote() const;

    int m_sheetWidth = 850;
    int m_sheetHeight = 1100;
    int m_sides = 1;
    int m_totalRows = -1;
    int m_sheets = 0;
    int m_designWidth = 0;
    int m_designHeight = 0;
    std::vector<StockGrid> stockGrids() const;
    // The stock's exact geometry and the box values it was shown as.
    struct Shown {
        int rowsIndex, columnsIndex;
        QString rowGap, columnGap, top, left;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    std::optional<StockGeometry> m_exact;
    Shown m_exactShown{};
};
