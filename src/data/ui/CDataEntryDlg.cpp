/*
 * Shows a table of records in a read-only grid and lets the user change one record at a time in a
 * text area below it. The data, the current record and the rules for moving between values belong
 * to m_editor, whose model the grid displays. The button handlers call the editor and most then
 * call showEditArea(), which redraws the title, text and buttons from its state. The grid's
 * selection and the editor's current record are separate: handlers carry a user's selection to the
 * editor, while m_quiet holds that back when the code moves the selection itself.
 */
#include "data/ui/CDataEntryDlg.h"

#include "data/DataExport.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kNumberWidth = 30;
constexpr int kValueWidth = 100;

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Keeps Enter from pressing one of these buttons, which in a dialog would otherwise be
    // auto-default.
    b->setAutoDefault(false);
    return b;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
} // namespace

CDataEntryDlg::CDataEntryDlg(DataTable table, QWidget *parent) : QDialog(parent), m_editor(std::move(table))
{
    setWindowTitle(QStringLiteral("View/Edit Data"));
    // Must run before connectControls(), which needs the widgets and the selection model that the
    // list gets along with its model.
    build();
    connectControls();
    showEditArea();
}

CDataEntryDlg::~CDataEntryDlg() = default;

void CDataEntryDlg::build()
{
    m_list = new QTableView(this);
    m_list->setModel(&m_editor.model());
    // Whole rows and one at a time: selectedRecord() relies on both, since it asks for fully
    // selected rows and takes the first.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells aren't edited in place, so changes pass through the editor and the text area.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    // Fixed sizes: nothing is measured from the cells, so any number of records opens at once.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setDefaultSectionSize(kValueWidth);
    // Overrides the default width for the first column only, so it has to follow the default set
    // above.
    m_list->horizontalHeader()->resizeSection(0, kNumberWidth);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setMinimumSize(640, 280);

    m_add = button(QStringLiteral("Add New Data"), this);
    m_delete = button(QStringLiteral("Delete Selected"), this);
    m_deleteAll = button(QStringLiteral("Delete All Data"), this);
    m_exportDelimiter = new QLineEdit(QStringLiteral("|"), this);
    m_exportDelimiter->setMaxLength(1);
    m_exportDelimiter->setFixedWidth(30);
    m_export = button(QStringLiteral("Export Data..."), this);

    auto *side = new QVBoxLayout;
    side->addWidget(m_add);
    side->addWidget(m_delete);
    side->addWidget(m_deleteAll);
    side->addSpacing(16);
    auto *delimiterRow = new QHBoxLayout;
    delimiterRow->addWidget(new QLabel(QStringLiteral("Delimiter:"), this));
    delimiterRow->addWidget(m_exportDelimiter);
    delimiterRow->addStretch(1);
    side->addLayout(delimiterRow);
    side->addWidget(note(QStringLiteral("(use t for tab delimiter)"), this));
    side->addWidget(m_export);
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);

    m_group = new QGroupBox(this);
    m_value = new QPlainTextEdit(m_group);
    m_value->setFixedHeight(m_value->fontMetrics().lineSpacing() * 4 + 10);
    m_prev = button(QStringLiteral("<< Prev."), m_group);
    m_save = button(QStringLiteral("Save"), m_group);
    m_next = button(QStringLiteral("Next >>"), m_group);
    auto *moves = new QHBoxLayout;
    moves->addWidget(note(QStringLiteral("Click 'Prev.' and 'Next' to edit values of one record set."), m_group), 1);
    moves->addWidget(m_prev);
    moves->addWidget(m_save);
    moves->addWidget(m_next);
    auto *groupBox = new QVBoxLayout(m_group);
    groupBox->addWidget(m_value);
    groupBox->addLayout(moves);
    groupBox->addWidget(note(QStringLiteral("Data Edit: The data edit in this window does not update data in the "
                                            "underlying database/file."),
                             m_group));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons only close the dialog; neither passes the text area's content to the editor.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->addWidget(note(QStringLiteral("Click on a row data and edit its values in 'Data Edit Area' below"), this));
    box->addLayout(top, 1);
    box->addWidget(m_group);
    box->addWidget(note(QStringLiteral("You can export your updated data in a delimiter file for later use. We "
                                       "highly recomend you export your data because they will not be saved with "
                                       "your .dsgf file."),
                        this));
    box->addWidget(buttons);
    resize(860, 640);
}

void CDataEntryDlg::connectControls()
{
    // A click on a record (or a move of the selection with the keys) makes it the record
    // edited; a click beside the rows leaves none.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Set while selectQuietly() changes the selection, so the row it highlights doesn't become
        // the record being edited.
        if (m_quiet)
            return;
        const int selected = selectedRecord();
        // Nothing is redrawn when the record is already the current one, because showEditArea()
        // would replace the text in the box with the stored value.
        if (selected != m_editor.currentRecord()) {
            m_editor.clickRecord(selected);
            showEditArea();
        }
    });
    // Pressing a row that is already selected changes no selection, so the handler above stays
    // silent. This one still starts the edit, for example on the row highlighted after a delete.
    connect(m_list, &QTableView::pressed, this, [this](const QModelIndex &index) {
        m_editor.clickRecord(index.row());
        showEditArea();
    });
    // Save, Next and Prev hand the box's text to the editor, which decides what to do with it and
    // which value comes next. The redraw must follow, as it reads the editor's new state.
    connect(m_save, &QPushButton::clicked, this, [this] {
        m_editor.save(m_value->toPlainText());
        showEditArea();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        m_editor.next(m_value->toPlainText());
        showEditArea();
    });
    connect(m_prev, &QPushButton::clicked, this, [this] {
        m_editor.prev(m_value->toPlainText());
        showEditArea();
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_editor.addRecord();
        showEditArea();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // The row is read before the delete, because the selection may change with it. The editor
        // returns the row to highlight next.
        const int before = selectedRecord();
        const int after = m_editor.deleteRecord(before);
        if (before < 0)
            return;
        showEditArea();
        // Comes after showEditArea(), which may have filled the box. The next row is then only
        // highlighted, and the box stays empty until a record is chosen.
        m_value->clear();
        selectQuietly(after);
        // Gives the keyboard back to the list, so the arrow keys move on from the highlighted row.
        m_list->setFocus();
    });
    connect(m_deleteAll, &QPushButton::clicked, this, [this] {
        m_editor.deleteAll();
        showEditArea();
    });
    // The delimiter is passed on just as typed; the "t" for tab isn't translated here.
    connect(m_export, &QPushButton::clicked, this,
            [this] { DataExport::run(m_editor.table(), m_exportDelimiter->text()); });
}

// Returns -1 when no row is selected. Grid rows and records share the same index, so no mapping is
// needed.
int CDataEntryDlg::selectedRecord() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CDataEntryDlg::selectQuietly(int record)
{
    // The flag works because the selection signal is delivered directly, inside the calls below,
    // and so is handled before the flag is cleared.
    m_quiet = true;
    // Selecting by rows matters, since selectedRecord() finds only rows that are selected in full.
    // A negative record clears the selection.
    if (record >= 0)
        m_list->selectionModel()->setCurrentIndex(m_editor.model().index(record, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_list->selectionModel()->clearSelection();
    m_quiet = false;
}

void CDataEntryDlg::showEditArea()
{
    m_group->setTitle(m_editor.title());
    // With no current record there is no value to show, so the box keeps its text; a caller that
    // wants it empty clears it itself, as the delete handler does.
    if (m_editor.currentRecord() >= 0)
        m_value->setPlainText(m_editor.currentValue());
    m_prev->setEnabled(m_editor.prevEnabled());
    m_save->setEnabled(m_editor.saveEnabled());
    m_next->setEnabled(m_editor.nextEnabled());
}
