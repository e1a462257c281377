/*
 * Runs the dialog that chooses what a new publication starts from and keeps its preview in step. A
 * change of category rebuilds the stock search, the size list and the template list; a new
 * template or background redraws the preview picture. The check boxes, size list and search
 * controls lead to applyEnabling, which also decides whether a stock sheet takes the picture's
 * place. Size entries carry catalogue row numbers, so filtering can move an entry without changing
 * what it stands for. accept gathers the choices and closes the dialog only when a result comes
 * back.
 */
#include "setup/ui/CNewCardWizard.h"

#include "document/PublicationKind.h"
#include "setup/SheetPicture.h"
#include "setup/StockFinder.h"
#include "setup/TemplateFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The picture area inside the Preview frame: the preview at (10, 10) at its drawn size, framed;
// or the chosen stock's sheet with its labels.
class CNewCardWizard::PreviewArea : public QWidget {
public:
    // Both the drawn size and the sheet's scale are worked out from this fixed size. The area
    // reads the wizard's private state at paint time and keeps no copy, so a change of that state
    // needs an update() to show.
    explicit PreviewArea(CNewCardWizard &wizard) : QWidget(nullptr), m_wizard(wizard) { setFixedSize(331, 251); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_wizard.m_sheet) {
            paintSheet(p, *m_wizard.m_sheet);
            return;
        }
        const QRect target(QPoint(10, 10), m_wizard.m_drawnSize);
        if (m_wizard.m_previewPicture.isNull() || target.isEmpty())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_wizard.m_previewPicture);
        // A pen of width 0 is one pixel at any scale. The frame's right and bottom edges fall just
        // outside the picture: one 100 wide covers x 10 to 109 and its right edge is at x 110.
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(target);
    }

private:
    void paintSheet(QPainter &p, const StockGeometry &sheet)
    {
        // Taking off 21 leaves 10 pixels on each side and one for the outline: of the 331 x 251
        // area, the sheet may span x 10 to 320 and y 10 to 240.
        const SheetPicture picture = SheetPicture::of(sheet, QRectF(10, 10, width() - 21, height() - 21));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        p.drawRect(picture.paper);
        p.setPen(QPen(QColor(40, 70, 140), 0));
        p.setBrush(QColor(214, 226, 245));
        for (const QRectF &cell : picture.cells) {
            // A disc is a full circle trimmed to its cell: a circle 60 across in a cell of 60 x 40
            // loses its top and bottom, as a business-card CD does.
            if (picture.discDiameter > 0) {
                QPainterPath disc, card;
                disc.addEllipse(centred(cell.center(), picture.discDiameter));
                card.addRect(cell);
                p.drawPath(disc.intersected(card));
                if (picture.holeDiameter > 0) {
                    p.setBrush(Qt::white);
                    p.drawEllipse(centred(cell.center(), picture.holeDiameter));
                    p.setBrush(QColor(214, 226, 245));
                }
            } else if (picture.elliptic) {
                p.drawEllipse(cell);
            } else {
                p.drawRect(cell);
            }
        }
    }

    static QRectF centred(QPointF centre, double diameter)
    {
        return QRectF(centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    }

    CNewCardWizard &m_wizard;
};

CNewCardWizard::CNewCardWizard(const StockCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setWindowTitle(QStringLiteral("New Publication Options"));
    buildLayout();

    // The index of this combo is passed on as the publication kind, so the entries have to follow
    // the table's order.
    for (const PublicationKindInfo &k : kPublicationKinds)
        m_category->addItem(QString::fromUtf8(k.category));

    m_backgrounds->addItem(NewPublication::kNoneEntry);
    for (const TemplateFiles::Entry &e : TemplateFiles::backgrounds()) {
        auto *item = new QListWidgetItem(e.name, m_backgrounds);
        item->setData(Qt::UserRole, e.path);
    }
    m_backgrounds->setCurrentRow(0);

    m_keepSize->setChecked(true);
    m_unit->addItems({QStringLiteral("Inch"), QStringLiteral("Cm")});
    m_unit->setCurrentIndex(0);
    m_width->setText(QStringLiteral("8.5"));
    m_height->setText(QStringLiteral("11"));
    // Called by hand because the lists and combos are not connected yet, which keeps slots from
    // running on half-filled controls. The backgrounds must be listed by now, since this leads to
    // choiceChanged, which reads both lists.
    categoryChanged(0);

    connect(m_category, &QComboBox::currentIndexChanged, this, &CNewCardWizard::categoryChanged);
    connect(m_templates, &QListWidget::currentRowChanged, this, &CNewCardWizard::choiceChanged);
    connect(m_backgrounds, &QListWidget::currentRowChanged, this, &CNewCardWizard::choiceChanged);
    connect(m_templates, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_blank, &QCheckBox::toggled, this, &CNewCardWizard::applyEnabling);
    connect(m_keepSize, &QCheckBox::toggled, this, &CNewCardWizard::applyEnabling);
    connect(m_stock, &QComboBox::currentIndexChanged, this, &CNewCardWizard::applyEnabling);
    connect(m_stockSearch, &QLineEdit::textChanged, this, &CNewCardWizard::fillStock);
    connect(m_paperFilter, &QComboBox::currentIndexChanged, this, &CNewCardWizard::fillStock);
    connect(m_shapeFilter, &QComboBox::currentIndexChanged, this, &CNewCardWizard::fillStock);
    applyEnabling();
}

// A control newly connected to a slot of this dialog belongs in the list below. disconnect(this)
// also removes the double-click lambda, as that was connected with the dialog as its context.
CNewCardWizard::~CNewCardWizard()
{
    // The controls go after this dialog's own part: none of them may call back into it then.
    for (QObject *control :
         std::initializer_list<QObject *>{m_category, m_templates, m_backgrounds, m_blank, m_keepSize, m_stock,
                                          m_stockSearch, m_paperFilter, m_shapeFilter})
        control->disconnect(this);
    m_stockSearch->removeEventFilter(this);
}

void CNewCardWizard::buildLayout()
{
    m_category = new QComboBox(this);
    m_templates = new QListWidget(this);
    m_backgrounds = new QListWidget(this);
    m_blank = new QCheckBox(QStringLiteral("Start with a blank design"), this);
    m_previewFrame = new QGroupBox(QStringLiteral("Preview"), this);
    m_preview = new PreviewArea(*this);
    m_keepSize = new QCheckBox(QStringLiteral("Keep Template's size: which is "), this);
    m_stock = new QComboBox(this);
    // The width comes from the 40-character minimum and not from the longest entry, so refilling
    // the list with longer names does not widen the dialog.
    m_stock->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_stock->setMinimumContentsLength(40);
    m_stock->setMaxVisibleItems(20);
    m_stockSearch = new QLineEdit(this);
    m_stockSearch->setPlaceholderText(QStringLiteral("Search: L7160, business card"));
    m_stockSearch->setClearButtonEnabled(true);
    m_stockSearch->installEventFilter(this);
    m_paperFilter = new QComboBox(this);
    // fillStock casts the index of this combo, and of the shape combo, straight to the finder's
    // enumerations, so the names must come in the enumerators' order.
    m_paperFilter->addItems(StockFinder::paperNames());
    m_shapeFilter = new QComboBox(this);
    m_shapeFilter->addItems(StockFinder::shapeNames());
    m_stockCount = new QLabel(this);
    m_width = new QLineEdit(this);
    m_height = new QLineEdit(this);
    m_unit = new QComboBox(this);
    m_templates->setMinimumWidth(220);

    auto *previewLayout = new QVBoxLayout(m_previewFrame);
    previewLayout->addWidget(m_preview);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Category:"), this));
    left->addWidget(m_category);
    left->addWidget(new QLabel(QStringLiteral("Templates:"), this));
    left->addWidget(m_templates, 1);
    left->addWidget(new QLabel(QStringLiteral("Backgrounds:"), this));
    left->addWidget(m_backgrounds, 1);
    left->addWidget(m_blank);

    auto *size = new QGridLayout;
    size->addWidget(new QLabel(QStringLiteral("Width:"), this), 0, 0);
    size->addWidget(m_width, 0, 1);
    size->addWidget(new QLabel(QStringLiteral("Height:"), this), 0, 2);
    size->addWidget(m_height, 0, 3);
    size->addWidget(m_unit, 0, 4);

    auto *right = new QVBoxLayout;
    right->addWidget(m_previewFrame);
    right->addWidget(m_keepSize);
    auto *finding = new QHBoxLayout;
    finding->addWidget(m_stockSearch, 1);
    finding->addWidget(m_paperFilter);
    finding->addWidget(m_shapeFilter);
    auto *sizeCaption = new QHBoxLayout;
    sizeCaption->addWidget(new QLabel(QStringLiteral("Size:"), this));
    sizeCaption->addStretch(1);
    sizeCaption->addWidget(m_stockCount);
    right->addLayout(sizeCaption);
    right->addLayout(finding);
    right->addWidget(m_stock);
    right->addLayout(size);
    right->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewCardWizard::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewCardWizard::reject);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns, 1);
    all->addWidget(buttons);
}

void CNewCardWizard::categoryChanged(int kind)
{
    // Built before fillStock, which asks it for rows, and from the same catalogue list that
    // fillStock indexes with them.
    m_finder = std::make_unique<StockFinder>(m_catalogue.forKind(kind), kind);
    {
        // A new kind starts on its first row found, not on the place the last kind's row had.
        const QSignalBlocker block(m_stock);
        m_stock->clear();
    }
    fillStock();
    fillTemplates(kind);
    applyEnabling();
}

void CNewCardWizard::fillStock()
{
    const std::vector<StockItem> &stock = m_catalogue.forKind(m_category->currentIndex());
    const QVariant chosen = m_stock->currentData();
    StockFinder::Query query;
    query.text = m_stockSearch->text();
    query.paper = StockFinder::Paper(std::max(0, m_paperFilter->currentIndex()));
    query.shape = StockFinder::Shape(std::max(0, m_shapeFilter->currentIndex()));
    const std::vector<int> found = m_finder->find(query);
    {
        // Filling a combo moves its current index, which would run applyEnabling on a half-filled
        // list; it is called once at the end instead.
        const QSignalBlocker block(m_stock);
        m_stock->clear();
        m_stock->addItem(NewPublication::kOtherSizeEntry, -1);
        for (const int row : found) {
            const StockItem &item = stock[size_t(row)];
            m_stock->addItem(item.name, row);
            if (!item.description.isEmpty())
                m_stock->setItemData(m_stock->count() - 1, item.description, Qt::ToolTipRole);
        }
        // The row chosen stays chosen while it is still found; else the first one found.
        const int kept = chosen.isValid() ? m_stock->findData(chosen) : -1;
        // With rows 4 and 9 found the list holds -1, 4, 9: a chosen row 9 stays, at place 2; a
        // chosen row 7 gives way to row 4 at place 1; with nothing found, place 0, the other size,
        // is left. That entry is in the list whatever is found, so once chosen it stays through
        // later searches of the same kind.
        m_stock->setCurrentIndex(kept >= 0 ? kept : (m_stock->count() > 1 ? 1 : 0));
    }
    m_stockCount->setText(QStringLiteral("%1 of %2").arg(found.size()).arg(stock.size()));
    applyEnabling();
}

int CNewCardWizard::stockEntry() const
{
    // Entry n of the dialog's rules is row n - 1 of the kind's stock, whatever its place in the list.
    const QVariant row = m_stock->currentData();
    // An entry holding row 9 gives 10, even at place 2 of a filtered list. The other size (-1) and
    // an empty list both give 0.
    return row.isValid() && row.toInt() >= 0 ? row.toInt() + 1 : 0;
}

void CNewCardWizard::fillTemplates(int kind)
{
    {
        // Clearing and refilling can change the current row more than once, and each change would
        // draw a preview; with signals blocked the call below does it once.
        const QSignalBlocker block(m_templates);
        m_templates->clear();
        m_templates->addItem(NewPublication::kNoneEntry);
        for (const TemplateFiles::Entry &e : TemplateFiles::templatesOf(kind)) {
            auto *item = new QListWidgetItem(e.name, m_templates);
            item->setData(Qt::UserRole, e.path);
        }
        m_templates->setCurrentRow(0);
    }
    choiceChanged();
}

QString CNewCardWizard::chosenPath(const QListWidget *list) const
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void CNewCardWizard::choiceChanged()
{
    m_templatePath = chosenPath(m_templates);
    m_backgroundPath = chosenPath(m_backgrounds);
    updatePreview();
}

void CNewCardWizard::updatePreview()
{
    QSize page;
    // `page` receives the template's own size, used for the caption and handed on by accept, while
    // m_drawnSize only scales the picture on screen.
    m_previewPicture = TemplateFiles::renderPreview(m_templatePath, m_backgroundPath, &page);
    m_templateSize = page;
    // The frame's right and bottom edges are drawn inside the area too.
    m_drawnSize = NewPublication::previewDrawnSize(page, m_preview->size() - QSize(1, 1));
    m_keepSize->setText(NewPublication::keepSizeCaption(page));
    m_preview->update();
}

void CNewCardWizard::applyEnabling()
{
    const NewPublication::Enabling e =
        NewPublication::enabling(m_blank->isChecked(), m_keepSize->isChecked(), stockEntry());
    {
        // This box's toggled signal is connected to this very method, so a change made here would
        // call it again from inside.
        const QSignalBlocker block(m_keepSize);
        m_keepSize->setChecked(e.keepTemplateSizeChecked);
    }
    m_keepSize->setEnabled(e.keepTemplateSize);
    m_stock->setEnabled(e.stockList);
    m_stockSearch->setEnabled(e.stockList);
    m_paperFilter->setEnabled(e.stockList);
    m_shapeFilter->setEnabled(e.stockList);
    m_templates->setEnabled(e.templateList);
    m_backgrounds->setEnabled(e.backgroundList);
    m_width->setEnabled(e.customSize);
    m_height->setEnabled(e.customSize);
    m_unit->setEnabled(e.customSize);

    const int kind = m_category->currentIndex();
    // Cleared first so that a choice without a sheet falls back to the template picture.
    // sheetPreview has to imply an entry of at least 1: entry 1 reads row 0, and entry 0 would
    // index outside the list.
    m_sheet.reset();
    if (e.sheetPreview)
        m_sheet = StockCatalogue::sheetOf(m_catalogue.forKind(kind)[size_t(stockEntry() - 1)], kind);
    m_preview->update();
}

bool CNewCardWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search box step through the found sizes while the focus stays there.
    // setCurrentIndex emits its signal, so the sheet preview follows. At either end the key is
    // used up and the choice stays.
    if (watched == m_stockSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int next = m_stock->currentIndex() + (key == Qt::Key_Down ? 1 : -1);
            if (next >= 0 && next < m_stock->count())
                m_stock->setCurrentIndex(next);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CNewCardWizard::accept()
{
    NewPublication::Choices c;
    c.kind = m_category->currentIndex();
    c.stockEntry = stockEntry();
    c.widthText = m_width->text();
    c.heightText = m_height->text();
    // Compared with the text the constructor gave the entry, so the two have to change together.
    c.centimetres = m_unit->currentText() == QLatin1String("Cm");
    c.keepTemplateSize = m_keepSize->isChecked();
    c.blankDesign = m_blank->isChecked();
    c.templatePath = m_templatePath;
    c.backgroundPath = m_backgroundPath;
    c.templateSize = m_templateSize;
    m_result = NewPublication::accept(c, m_catalogue);
    // Without a result the dialog stays open with its entries kept. The base class is named
    // because a plain accept() would call this method again.
    if (m_result)
        QDialog::accept();
}
