#include "data/ui/CBrowDataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using Type = DataSourceSelection::SourceType;

namespace {
// Lets refresh() compare the list on screen with the selection's tables.
QStringList itemsOf(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}
} // namespace

CBrowDataSource::CBrowDataSource(const QString &descriptor, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Data Source"));
    build();
    m_selection.open(descriptor);
    refresh();
    connectControls();
}

CBrowDataSource::~CBrowDataSource() = default;

void CBrowDataSource::build()
{
    auto *grid = new QGridLayout;
    int r = 0;
    m_type = new QComboBox(this);
    m_type->addItems(DataSourceSelection::typeNames());
    grid->addWidget(new QLabel(QStringLiteral("Data Source Type:"), this), r, 0);
    grid->addWidget(m_type, r++, 1, 1, 2);

    m_file = new QLineEdit(this); // a typed path counts as one chosen with Browse...
    m_file->setMinimumWidth(360);
    m_browse = new QPushButton(QStringLiteral("Browse..."), this);
    m_browse->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("File Name:"), this), r, 0);
    grid->addWidget(m_file, r, 1);
    grid->addWidget(m_browse, r++, 2);

    // The Excel version list and the password box share one place; the label names the one shown.
    m_versionLabel = new QLabel(this);
    m_version = new QComboBox(this);
    m_version->addItems(DataSourceSelection::excelVersions());
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_versionLabel, r, 0);
    grid->addWidget(m_version, r, 1);
    grid->addWidget(m_password, r++, 1);

    // The table list and the delimiter list share one place too.
    m_tableLabel = new QLabel(this);
    m_tables = new QComboBox(this);
    m_delimiterLabel = new QLabel(QStringLiteral("Delimiter:"), this);
    m_delimiters = new QComboBox(this);
    m_delimiters->addItems(DataSourceSelection::delimiterNames());
    m_delimiter = new QLineEdit(this);
    m_delimiter->setMaxLength(1);
    m_delimiter->setFixedWidth(40);
    grid->addWidget(m_tableLabel, r, 0);
    grid->addWidget(m_tables, r, 1, 1, 2);
    grid->addWidget(m_delimiterLabel, r, 0);
    grid->addWidget(m_delimiters, r, 1);
    grid->addWidget(m_delimiter, r++, 2);

    m_firstRow = new QCheckBox(QStringLiteral("First Row Contains Column Names"), this);
    grid->addWidget(m_firstRow, r++, 1, 1, 2);

    m_useSql = new QCheckBox(QStringLiteral("Use a SQL Statement"), this);
    m_query = new QPlainTextEdit(this);
    m_query->setFixedHeight(m_query->fontMetrics().lineSpacing() * 4 + 10);
    grid->addWidget(m_useSql, r++, 1, 1, 2);
    grid->addWidget(m_query, r++, 0, 1, 3);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addStretch(1);
    box->addWidget(m_buttons);
}

void CBrowDataSource::connectControls()
{
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        takeTyped();
        m_selection.setType(Type(index));
        refresh();
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        takeTyped();
        m_selection.browse();
        refresh();
    });
    connect(m_file, &QLineEdit::editingFinished, this, [this] {
        takeTyped();
        refresh();
    });
    connect(m_tables, &QComboBox::activated, this, [this](int index) {
        takeTyped();
        m_selection.selectTable(index);
        refresh();
    });
    connect(m_useSql, &QCheckBox::toggled, this, [this](bool on) {
        takeTyped();
        m_selection.setUseSql(on);
        refresh();
    });
    connect(m_delimiters, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selection.chooseDelimiter(index);
        refresh();
    });
    connect(m_delimiter, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_selection.setDelimiterText(text); });
    connect(m_firstRow, &QCheckBox::toggled, this, [this](bool on) { m_selection.setFirstRowHasNames(on); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CBrowDataSource::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CBrowDataSource::reject);
}

void CBrowDataSource::takeTyped()
{
    m_selection.setPassword(m_password->text());
    m_selection.setExcelVersion(m_version->currentIndex());
    m_selection.setQuery(m_query->toPlainText());
    m_selection.setFileName(m_file->text());
}

void CBrowDataSource::refresh()
{
    const DataSourceSelection &s = m_selection;
    const DataSourceSelection::Controls shown = DataSourceSelection::controlsFor(s.type());
    const QSignalBlocker b1(m_type), b2(m_tables), b3(m_useSql), b4(m_delimiters), b5(m_firstRow);
    m_type->setCurrentIndex(int(s.type()));
    if (m_file->text().trimmed() != s.fileName())
        m_file->setText(s.fileName());

    m_versionLabel->setText(shown.versionLabel);
    m_version->setVisible(shown.versionList);
    m_version->setCurrentIndex(s.excelVersion());
    m_password->setVisible(shown.password);

    m_tableLabel->setText(shown.tableLabel);
    m_tableLabel->setVisible(shown.tableList);
    m_tables->setVisible(shown.tableList);
    if (s.tables() != itemsOf(*m_tables)) {
        m_tables->clear();
        m_tables->addItems(s.tables());
    }
    m_tables->setCurrentIndex(s.tableIndex());

    m_useSql->setVisible(shown.query);
    m_useSql->setChecked(s.useSql());
    m_query->setVisible(shown.query);
    m_query->setEnabled(s.useSql());
    if (m_query->toPlainText() != s.query())
        m_query->setPlainText(s.query());

    m_delimiterLabel->setVisible(shown.delimiterGroup);
    m_delimiters->setVisible(shown.delimiterGroup);
    m_delimiter->setVisible(shown.delimiterGroup);
    m_firstRow->setVisible(shown.delimiterGroup);
    m_delimiters->setCurrentIndex(s.delimiterIndex());
    m_delimiter->setText(s.delimiterText());
    m_delimiter->setEnabled(s.delimiterEditable());
    m_firstRow->setChecked(s.firstRowHasNames());
}

void CBrowDataSource::accept()
{
    // OK may follow directly after typing, with no other handler having run, so the fields are
    // collected here before the load uses them.
    takeTyped();
    // A failed load has shown its message; the dialog stays for another try.
    if (m_selection.accept())
        QDialog::accept();
}
