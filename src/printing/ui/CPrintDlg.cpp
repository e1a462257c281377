/*
 * Passes the print options back and forth between a PrintOptions model and the dialog's boxes. A
 * change in most boxes goes one round: readBoxes() copies the typed texts into the model, one
 * model step checks or recalculates, and showValues() writes the result back. While showValues()
 * runs, m_showing stops its own writes from starting another round. The preview reads the boxes
 * again at each paint. The printer offset stays outside the model and is stored only when accept()
 * succeeds.
 */
#include "printing/ui/CPrintDlg.h"

#include "platform/IPrompt.h"
#include "printing/LayoutPreview.h"
#include "printing/PrinterOffsets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// The schematic sheet: repainted from the dialog's boxes every time.
class PreviewBox : public QGroupBox {
public:
    // The values come through a callback that is asked at each paint, so the preview holds no copy
    // that could go stale; a caller only has to call update().
    PreviewBox(std::function<LayoutPreviewValues()> values, QWidget *parent)
        : QGroupBox(QString(), parent), m_values(std::move(values))
    {
        setObjectName(QStringLiteral("layoutPreview")); // control 1113
        setMinimumSize(220, 300);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The group box paints its own frame first, and the schematic goes on top of it.
        QGroupBox::paintEvent(event);
        QPainter p(this);
        LayoutPreview::draw(p, size(), m_values());
    }

private:
    std::function<LayoutPreviewValues()> m_values;
};

QLineEdit *box(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(80);
    return e;
}

// Fills a list with the counts from 1 to kMaxCount. Index and count therefore differ by one: index
// 0 is the count 1, and index 2 is the count 3. Code that needs the count adds one to
// currentIndex(), as the preview does.
QComboBox *countList(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (int i = 1; i <= PrintOptions::kMaxCount; ++i)
        c->addItem(QString::number(i));
    return c;
}
} // namespace

// The order matters: build() creates the widgets that the other two calls use, showValues() fills
// them from the model, and connectBoxes() comes last so that the first filling reaches no handler.
// The incoming layout is also kept whole in m_passed as the base for shownLayout().
CPrintDlg::CPrintDlg(const PrintOptions::Input &input, QSettings *settings, const QString &printerName, QWidget *parent)
    : QDialog(parent), m_options(input), m_passed(input.layout), m_settings(settings), m_printer(printerName),
      m_designWidth(input.designWidth), m_designHeight(input.designHeight)
{
    setWindowTitle(QStringLiteral("Print Options"));
    setObjectName(QStringLiteral("CPrintDlg"));
    build();
    showValues();
    connectBoxes();
}

CPrintDlg::~CPrintDlg() = default;

void CPrintDlg::build()
{
    auto *sheetGroup = new QGroupBox(QStringLiteral("Sheet size"), this);
    m_sheet = new QComboBox(sheetGroup);
    m_sheet->setObjectName(QStringLiteral("sheetSize"));
    m_sheet->addItems(PrintOptions::sheetEntries());
    m_width = box("sheetWidth", sheetGroup);
    m_height = box("sheetHeight", sheetGroup);
    auto *sheetLayout = new QGridLayout(sheetGroup);
    sheetLayout->addWidget(m_sheet, 0, 0, 1, 4);
    sheetLayout->addWidget(new QLabel(QStringLiteral("Width"), sheetGroup), 1, 0);
    sheetLayout->addWidget(m_width, 1, 1);
    sheetLayout->addWidget(new QLabel(QStringLiteral("Height"), sheetGroup), 1, 2);
    sheetLayout->addWidget(m_height, 1, 3);

    auto *gridGroup = new QGroupBox(QStringLiteral("Labels on a sheet"), this);
    m_rows = countList("rows", gridGroup);
    m_columns = countList("columns", gridGroup);
    m_rowGap = box("rowGap", gridGroup);
    m_columnGap = box("columnGap", gridGroup);
    m_top = box("topMargin", gridGroup);
    m_left = box("leftMargin", gridGroup);
    m_crop = new QCheckBox(QStringLiteral("Show crop marks"), gridGroup);
    m_crop->setObjectName(QStringLiteral("cropMarks"));
    m_corner = new QCheckBox(QStringLiteral("Show corner marks"), gridGroup);
    m_corner->setObjectName(QStringLiteral("cornerMarks"));
    auto *grid = new QFormLayout(gridGroup);
    grid->addRow(QStringLiteral("No. of Rows"), m_rows);
    grid->addRow(QStringLiteral("No. of Columns"), m_columns);
    grid->addRow(QStringLiteral("Gap between rows"), m_rowGap);
    grid->addRow(QStringLiteral("Gap between cols"), m_columnGap);
    grid->addRow(QStringLiteral("Top Margin"), m_top);
    grid->addRow(QStringLiteral("Left Margin"), m_left);
    grid->addRow(m_crop);
    grid->addRow(m_corner);

    auto *startGroup = new QGroupBox(QStringLiteral("Start Printing From"), this);
    m_startRow = box("startRow", startGroup);
    m_startColumn = box("startColumn", startGroup);
    m_pages = box("pages", startGroup);
    m_estimate = new QPushButton(QStringLiteral("Estimate..."), startGroup);
    m_estimate->setObjectName(QStringLiteral("estimate"));
    auto *start = new QFormLayout(startGroup);
    start->addRow(QStringLiteral("ROW"), m_startRow);
    start->addRow(QStringLiteral("COL"), m_startColumn);
    start->addRow(QStringLiteral("Pages To Print"), m_pages);
    start->addRow(m_estimate);

    auto *offsetGroup = new QGroupBox(QStringLiteral("Printer offset"), this);
    offsetGroup->setObjectName(QStringLiteral("printerOffset"));
    auto spin = [offsetGroup](const char *name) {
        auto *s = new QDoubleSpinBox(offsetGroup);
        s->setObjectName(QString::fromLatin1(name));
        // The range is the same on both sides of zero and comes from PrinterOffsets, so the box
        // cannot hold an offset beyond that limit.
        s->setRange(-PrinterOffsets::kLimit, PrinterOffsets::kLimit);
        s->setSingleStep(PrinterOffsets::kStep);
        s->setDecimals(1);
        s->setSuffix(QStringLiteral(" mm"));
        return s;
    };
    m_offsetX = spin("offsetX");
    m_offsetY = spin("offsetY");
    m_calibrate = new QPushButton(QStringLiteral("Print calibration sheet"), offsetGroup);
    m_calibrate->setObjectName(QStringLiteral("calibrate"));
    auto *offset = new QFormLayout(offsetGroup);
    offset->addRow(new QLabel(m_printer.isEmpty() ? QStringLiteral("(no printer)") : m_printer, offsetGroup));
    offset->addRow(QStringLiteral("Horizontal"), m_offsetX);
    offset->addRow(QStringLiteral("Vertical"), m_offsetY);
    offset->addRow(m_calibrate);
    // Without settings there is nowhere to load or save an offset, so the group is hidden. Its
    // boxes still exist and stay at zero, which lets printerOffset() read them in either case.
    offsetGroup->setVisible(m_settings != nullptr);
    if (m_settings) {
        // Offsets are kept per printer name, so the values shown belong to the printer passed to
        // the constructor.
        const QPointF mm = PrinterOffsets::load(*m_settings, m_printer);
        m_offsetX->setValue(mm.x());
        m_offsetY->setValue(mm.y());
    }

    m_designSize = new QLabel(this);
    m_designSize->setObjectName(QStringLiteral("designSize"));
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("stock"));
    m_stock->setVisible(!m_options.stockName.isEmpty());
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    // Counts, start cell, gaps and margins are read straight from the boxes, so a gap still being
    // typed shows before the model has taken it. The sheet size comes from the model and so
    // follows only once a size box is finished or another sheet is chosen.
    m_preview = new PreviewBox(
        [this] {
            LayoutPreviewValues v;
            v.sheetWidth = m_options.sheetWidth();
            v.sheetHeight = m_options.sheetHeight();
            // List indexes start at 0, while the preview wants counts.
            v.rows = m_rows->currentIndex() + 1;
            v.columns = m_columns->currentIndex() + 1;
            v.startRow = PrintOptions::readInt(m_startRow->text());
            v.startColumn = PrintOptions::readInt(m_startColumn->text());
            v.rowGap = PrintOptions::readInches(m_rowGap->text());
            v.columnGap = PrintOptions::readInches(m_columnGap->text());
            v.topMargin = PrintOptions::readInches(m_top->text());
            v.leftMargin = PrintOptions::readInches(m_left->text());
            v.designWidth = m_designWidth;
            v.designHeight = m_designHeight;
            return v;
        },
        this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintDlg::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(sheetGroup);
    left->addWidget(gridGroup);
    auto *middle = new QVBoxLayout;
    middle->addWidget(startGroup);
    middle->addWidget(offsetGroup);
    middle->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addWidget(m_preview, 1);
    auto *all = new QVBoxLayout(this);
    all->addWidget(m_designSize);
    all->addWidget(m_stock);
    all->addLayout(columns);
    all->addWidget(m_note);
    all->addWidget(buttons);
}

// Copies the model into the boxes and greys out those the model does not allow to be edited now.
// It must run after each model step, since a step may change texts, indexes or the note other than
// the one the user touched.
void CPrintDlg::showValues()
{
    // Setting a box's text is not the user's change: no check runs for it.
    m_showing = true;
    const PrintOptions &o = m_options;
    m_sheet->setCurrentIndex(o.sheetIndex);
    m_width->setText(o.widthText);
    m_height->setText(o.heightText);
    m_width->setEnabled(o.sheetBoxesEnabled());
    m_height->setEnabled(o.sheetBoxesEnabled());
    m_rows->setCurrentIndex(o.rowsIndex);
    m_columns->setCurrentIndex(o.columnsIndex);
    // A text is written only when it differs. The start cell and page boxes run this on each
    // keystroke, and setText() would throw the cursor to the end of the box while the user is
    // typing in the middle.
    for (auto [edit, text] : {std::pair{m_rowGap, o.rowGapText},
                              {m_columnGap, o.columnGapText},
                              {m_top, o.topMarginText},
                              {m_left, o.leftMarginText},
                              {m_startRow, o.startRowText},
                              {m_startColumn, o.startColumnText},
                              {m_pages, o.pagesText}})
        if (edit->text() != text)
            edit->setText(text);
    m_crop->setChecked(o.cropMarks);
    m_corner->setChecked(o.cornerMarks);
    m_estimate->setEnabled(o.estimateEnabled());
    m_note->setText(o.noteText);
    m_designSize->setText(o.designSizeText);
    m_stock->setText(QStringLiteral("Stock: ") + o.stockName);
    // Handlers answer the user again from here on. A return placed before this line would leave
    // the dialog deaf to later changes.
    m_showing = false;
    m_preview->update();
}

// Copies texts and check marks only. The indexes of the three lists are not read here; each list's
// handler gives its new index to the model through a select call instead.
void CPrintDlg::readBoxes()
{
    PrintOptions &o = m_options;
    o.widthText = m_width->text();
    o.heightText = m_height->text();
    o.rowGapText = m_rowGap->text();
    o.columnGapText = m_columnGap->text();
    o.topMarginText = m_top->text();
    o.leftMarginText = m_left->text();
    o.startRowText = m_startRow->text();
    o.startColumnText = m_startColumn->text();
    o.pagesText = m_pages->text();
    o.cropMarks = m_crop->isChecked();
    o.cornerMarks = m_corner->isChecked();
}

void CPrintDlg::connectBoxes()
{
    // Each change: the boxes into the model, the model's step, the model back into the boxes.
    auto on = [this](auto step) {
        // The step is captured by value because the returned handler lives on in its connection
        // after connectBoxes() has returned.
        return [this, step] {
            if (m_showing)
                return;
            readBoxes();
            step(m_options);
            showValues();
        };
    };
    // The lists have handlers of their own because the step needs the new index. The boxes are
    // still read first: showValues() writes the model's texts back, and without the reading it
    // would replace text typed but not yet taken over.
    connect(m_sheet, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showing)
            return;
        readBoxes();
        m_options.selectSheet(index);
        showValues();
    });
    connect(m_rows, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showing)
            return;
        readBoxes();
        m_options.selectRows(index);
        showValues();
    });
    connect(m_columns, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showing)
            return;
        readBoxes();
        m_options.selectColumns(index);
        showValues();
    });
    // Sizes, gaps and margins are taken when editing finishes, by Enter or by leaving the box, so
    // a half-typed number such as "0." is not judged early.
    connect(m_width, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.sheetBoxLeft(); }));
    connect(m_height, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.sheetBoxLeft(); }));
    connect(m_rowGap, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.rowGapLeft(); }));
    connect(m_columnGap, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.columnGapLeft(); }));
    connect(m_top, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.topMarginLeft(); }));
    connect(m_left, &QLineEdit::editingFinished, this, on([](PrintOptions &o) { o.leftMarginLeft(); }));
    // The start cell and the page count act on each keystroke, so whatever depends on them in the
    // model keeps up with the typing.
    connect(m_startRow, &QLineEdit::textChanged, this, on([](PrintOptions &o) { o.startRowChanged(); }));
    connect(m_startColumn, &QLineEdit::textChanged, this, on([](PrintOptions &o) { o.startColumnChanged(); }));
    connect(m_pages, &QLineEdit::textChanged, this, on([](PrintOptions &o) { o.pagesChanged(); }));
    // These four wait for the end of editing before the model sees them, but the schematic follows
    // each keystroke. The overload without arguments is picked because the signal's text is of no
    // use to update().
    for (QLineEdit *e : {m_rowGap, m_columnGap, m_top, m_left})
        connect(e, &QLineEdit::textChanged, m_preview, qOverload<>(&QWidget::update));
    // The marks need no model step and no guard: when showValues() sets a check box, the handler
    // only writes back the value that came from the model.
    connect(m_crop, &QCheckBox::toggled, this, [this](bool on) { m_options.cropMarks = on; });
    connect(m_corner, &QCheckBox::toggled, this, [this](bool on) { m_options.cornerMarks = on; });
    connect(m_estimate, &QPushButton::clicked, this, &CPrintDlg::onEstimate);
    connect(m_calibrate, &QPushButton::clicked, this, [this] {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_printCalibration)
            m_printCalibration(shownLayout(), printerOffset());
    });
}

// The boxes are read first so that the estimate uses what is on screen. They are filled again
// before the message opens, so any change the estimate makes in the model is already visible
// behind it.
void CPrintDlg::onEstimate()
{
    readBoxes();
    const QString message = m_options.estimateMessage();
    showValues();
    prompt().message(message, PromptIcon::Information);
}

// The offset goes through PrinterOffsets::normalized(), so calibration and saving both use the
// same adjusted value and not the raw box contents.
QPointF CPrintDlg::printerOffset() const
{
    return PrinterOffsets::normalized({m_offsetX->value(), m_offsetY->value()});
}

// Applies a copy of the model to a copy of the layout passed in. Neither member changes, so this
// can be called repeatedly while the dialog is open, and whatever applyTo() does not set keeps its
// passed value.
PrintLayout CPrintDlg::shownLayout() const
{
    PrintOptions shown = m_options;
    PrintLayout layout = m_passed;
    shown.applyTo(layout);
    return layout;
}

// Reads the boxes once more, because a text may not have had its end of editing yet. If the model
// reports a problem, the message is shown and the dialog stays open with the entries untouched.
void CPrintDlg::accept()
{
    readBoxes();
    if (const std::optional<QString> problem = m_options.confirmProblem()) {
        prompt().message(*problem, PromptIcon::Warning);
        return;
    }
    // Saved only after the check has passed, so neither Cancel nor a refused OK alters the stored
    // offset.
    if (m_settings)
        PrinterOffsets::save(*m_settings, m_printer, printerOffset());
    QDialog::accept();
}
