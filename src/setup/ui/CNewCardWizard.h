#pragma once
// The New Publication Options dialog: category, template, background, blank design, the
// stock size (found by a search text, paper and shape) or a size of one's own, and a preview
// of template and background, or of the chosen stock's sheet. It gathers the choices; the
// rules and their effect on the new design are NewPublication's, the finding StockFinder's.
#include "setup/NewPublication.h"
#include "setup/StockCatalogue.h"

#include <QDialog>
#include <QImage>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QLabel;
class StockFinder;

class CNewCardWizard : public QDialog {
    Q_OBJECT
public:
    explicit CNewCardWizard(const StockCatalogue &catalogue, QWidget *parent = nullptr);
    ~CNewCardWizard() override;

    // What OK closed with; nothing after Cancel or before OK.
    const std::optional<NewPublication::Result> &result() const { return m_result; }

    // The controls, for the program's own look and for tests.
    QComboBox *categoryCombo() const { return m_category; }
    QListWidget *templateList() const { return m_templates; }
    QListWidget *backgroundList() const { return m_backgrounds; }
    QCheckBox *blankDesignCheck() const { return m_blank; }
    QCheckBox *keepSizeCheck() const { return m_keepSize; }
    // The stock list: "Other - Specify your own design size", then the rows found; each
    // row's item data is its index in the kind's stock.
    QComboBox *stockCombo() const { return m_stock; }
    QLineEdit *stockSearchEdit() const { return m_stockSearch; }
    QComboBox *paperFilterCombo() const { return m_paperFilter; }
    QComboBox *shapeFilterCombo() const { return m_shapeFilter; }
    QLabel *stockCountLabel() const { return m_stockCount; }
    QLineEdit *widthEdit() const { return m_width; }
    QLineEdit *heightEdit() const { return m_height; }
    QComboBox *unitCombo() const { return m_unit; }
    QGroupBox *previewFrame() const { return m_previewFrame; }
    QSize templateSize() const { return m_templateSize; }
    QSize previewDrawnSize() const { return m_drawnSize; }
    // The sheet the preview shows; nothing while it shows the template.
    const std::optional<StockGeometry> &previewSheet() const { return m_sheet; }

    // OK: closes only when the choices pass the rules.
    void accept() override;

protected:
    // Up and Down in the search field step through the stock found, the field keeping the keys.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class PreviewArea;
    void buildLayout();
    void categoryChanged(int kind);
    void fillTemplates(int kind);
    void fillStock();
    int stockEntry() const;
    void choiceChanged();
    void applyEnabling();
    void updatePreview();
    QString chosenPath(const QListWidget *list) const;

    const StockCatalogue &m_catalogue;
    QComboBox *m_category = nullptr;
    QListWidget *m_templates = nullptr;
    QListWidget *m_backgrounds = nullptr;
    QCheckBox *m_blank = nullptr;
    QGroupBox *m_previewFrame = nullptr;
    PreviewArea *m_preview = nullptr;
    QCheckBox *m_keepSize = nullptr;
    QComboBox *m_stock = nullptr;
    QLineEdit *m_stockSearch = nullptr;
    QComboBox *m_paperFilter = nullptr;
    QComboBox *m_shapeFilter = nullptr;
    QLabel *m_stockCount = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QComboBox *m_unit = nullptr;

    QString m_templatePath;
    QString m_backgroundPath;
    QSize m_templateSize{400, 200};
    QImage m_previewPicture;
    QSize m_drawnSize;
    std::optional<NewPublication::Result> m_result;
    std::unique_ptr<StockFinder> m_finder; // the current kind's
    std::optional<StockGeometry> m_sheet;
};
