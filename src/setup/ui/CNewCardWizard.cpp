#include "setup/ui/CNewCardWizard.h"

#include "document/PublicationKind.h"
#include "setup/StockCatalogue.h"
#include "setup/TemplateFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The picture area inside the Preview frame: the preview at (10, 10) at its drawn size, framed.
class CNewCardWizard::PreviewArea : public QWidget {
public:
    explicit PreviewArea(CNewCardWizard &wizard) : QWidget(nullptr), m_wizard(wizard) { setFixedSize(331, 251); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect target(QPoint(10, 10), m_wizard.m_drawnSize);
        if (m_wizard.m_previewPicture.isNull() || target.isEmpty())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_wizard.m_previewPicture);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(target);
    }

private:
    CNewCardWizard &m_wizard;
};

CNewCardWizard::CNewCardWizard(const StockCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    setWindowTitle(QStringLiteral("New Publication Options"));
    buildLayout();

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
    categoryChanged(0);

    connect(m_category, &QComboBox::currentIndexChanged, this, &CNewCardWizard::categoryChanged);
    connect(m_templates, &QListWidget::currentRowChanged, this, &CNewCardWizard::choiceChanged);
    connect(m_backgrounds, &QListWidget::currentRowChanged, this, &CNewCardWizard::choiceChanged);
    connect(m_templates, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_blank, &QCheckBox::toggled, this, &CNewCardWizard::applyEnabling);
    connect(m_keepSize, &QCheckBox::toggled, this, &CNewCardWizard::applyEnabling);
    connect(m_stock, &QComboBox::currentIndexChanged, this, &CNewCardWizard::applyEnabling);
    applyEnabling();
}

CNewCardWizard::~CNewCardWizard()
{
    // The controls go after this dialog's own part: none of them may call back into it then.
    for (QObject *control :
         std::initializer_list<QObject *>{m_category, m_templates, m_backgrounds, m_blank, m_keepSize, m_stock})
        control->disconnect(this);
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
    m_stock->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_stock->setMinimumContentsLength(40);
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
    right->addWidget(new QLabel(QStringLiteral("Size:"), this));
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
    {
        const QSignalBlocker block(m_stock);
        m_stock->clear();
        m_stock->addItem(NewPublication::kOtherSizeEntry);
        for (const StockItem &item : m_catalogue.forKind(kind))
            m_stock->addItem(item.name);
        m_stock->setCurrentIndex(m_stock->count() > 1 ? 1 : 0);
    }
    fillTemplates(kind);
    applyEnabling();
}

void CNewCardWizard::fillTemplates(int kind)
{
    {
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
        NewPublication::enabling(m_blank->isChecked(), m_keepSize->isChecked(), m_stock->currentIndex());
    {
        const QSignalBlocker block(m_keepSize);
        m_keepSize->setChecked(e.keepTemplateSizeChecked);
    }
    m_keepSize->setEnabled(e.keepTemplateSize);
    m_stock->setEnabled(e.stockList);
    m_templates->setEnabled(e.templateList);
    m_backgrounds->setEnabled(e.backgroundList);
    m_width->setEnabled(e.customSize);
    m_height->setEnabled(e.customSize);
    m_unit->setEnabled(e.customSize);
}

void CNewCardWizard::accept()
{
    NewPublication::Choices c;
    c.kind = m_category->currentIndex();
    c.stockEntry = m_stock->currentIndex();
    c.widthText = m_width->text();
    c.heightText = m_height->text();
    c.centimetres = m_unit->currentText() == QLatin1String("Cm");
    c.keepTemplateSize = m_keepSize->isChecked();
    c.blankDesign = m_blank->isChecked();
    c.templatePath = m_templatePath;
    c.backgroundPath = m_backgroundPath;
    c.templateSize = m_templateSize;
    m_result = NewPublication::accept(c, m_catalogue);
    if (m_result)
        QDialog::accept();
}
