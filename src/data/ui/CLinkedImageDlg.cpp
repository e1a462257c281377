/*
 * Lets the user pick the source of a linked picture's images, while the LinkedImageEditor member
 * holds the answer. Control signals pass changes to the editor, and the file list is rebuilt from
 * it, so the widgets mirror the editor's state. The constructor fills the widgets first, connects
 * their signals next and shows the starting files and mode last. OK goes through the editor's
 * accept, which can keep the dialog open by returning false.
 */
#include "data/ui/CLinkedImageDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Push buttons in a QDialog are auto-default, so without this Enter could press Add or Clear
    // instead of OK.
    b->setAutoDefault(false);
    return b;
}
} // namespace

CLinkedImageDlg::CLinkedImageDlg(const LinkedImageChoice &choice, const QStringList &columnNames, QWidget *parent)
    : QDialog(parent), m_editor(choice, columnNames)
{
    setWindowTitle(QStringLiteral("Add Images"));
    m_filesMode = new QRadioButton(QStringLiteral("Select individual filenames"), this);
    m_files = new QTreeWidget(this);
    m_files->setColumnCount(1);
    m_files->setHeaderLabels({QStringLiteral("Image Files")});
    m_files->header()->resizeSection(0, 400);
    m_files->setRootIsDecorated(false);
    m_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_add = button(QStringLiteral("Add"), this);
    m_clear = button(QStringLiteral("Clear"), this);
    m_clearAll = button(QStringLiteral("Clear All"), this);
    m_columnMode = new QRadioButton(QStringLiteral("Select a database fileld that contains filenames"), this);
    m_columns = new QComboBox(this);
    m_columns->addItems(m_editor.columnNames());
    // Done before currentIndexChanged is connected below, so filling the box does not write an
    // index back into the editor. An index of -1 shows no column.
    m_columns->setCurrentIndex(m_editor.columnIndex());

    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(m_add);
    fileButtons->addWidget(m_clear);
    fileButtons->addWidget(m_clearAll);
    fileButtons->addStretch(1);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("To add linked images, click Add to select files"), this), 0, 0, 1, 2);
    grid->addWidget(m_filesMode, 1, 0, 1, 2);
    grid->addWidget(m_files, 2, 0);
    grid->addLayout(fileButtons, 2, 1);
    grid->addWidget(m_columnMode, 3, 0, 1, 2);
    grid->addWidget(m_columns, 4, 0);
    auto *noteText = new QLabel(QStringLiteral("Note: If dropdown is empty, click \"Cancel\" and  go to \"File "
                                               "->Database Settings\" menu to select a database. Then add linked "
                                               "image again."),
                                this);
    noteText->setWordWrap(true);
    grid->addWidget(noteText, 5, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLinkedImageDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid, 1);
    box->addWidget(buttons);
    resize(560, 420);

    // The two radio buttons share a parent and so exclude each other; this one's toggled signal
    // therefore reports a switch in either direction.
    connect(m_filesMode, &QRadioButton::toggled, this, [this](bool on) {
        m_editor.setFromColumn(!on);
        showMode();
    });
    connect(m_columns, &QComboBox::currentIndexChanged, this, [this](int index) { m_editor.setColumnIndex(index); });
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_editor.addFiles())
            showFiles(-1);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        const QModelIndex current = m_files->currentIndex();
        // A tree can have a current item that is not selected, so both conditions are checked.
        const bool selected = current.isValid() && m_files->selectionModel()->isSelected(current);
        // The editor is called even without a selected row, with -1 standing for none. Its result
        // is the row to select after the rebuild.
        const int next = m_editor.clearSelected(selected ? current.row() : -1);
        if (!selected)
            return;
        showFiles(next);
        m_files->setFocus();
    });
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        if (m_editor.clearAll())
            showFiles(-1);
    });

    showFiles(-1);
    (m_editor.fromColumn() ? m_columnMode : m_filesMode)->setChecked(true);
    // When the dialog starts in column mode, m_filesMode was never checked and emits nothing, so
    // the handler above does not run and the controls must be enabled or disabled here.
    showMode();
}

void CLinkedImageDlg::showFiles(int selected)
{
    m_files->clear();
    for (const QString &path : m_editor.files())
        m_files->addTopLevelItem(new QTreeWidgetItem(QStringList{path}));
    // The row counts in the rebuilt list, since clear destroyed the old items; a negative row
    // leaves nothing selected.
    if (selected >= 0)
        m_files->setCurrentItem(m_files->topLevelItem(selected));
}

void CLinkedImageDlg::showMode()
{
    const bool files = !m_editor.fromColumn();
    for (QWidget *w : {static_cast<QWidget *>(m_files), static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_clear),
                       static_cast<QWidget *>(m_clearAll)})
        w->setEnabled(files);
    m_columns->setEnabled(!files);
}

void CLinkedImageDlg::accept()
{
    if (m_editor.accept())
        QDialog::accept();
}
