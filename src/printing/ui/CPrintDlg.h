#pragma once
// The Print Options dialog: the sheet size, the grid of label cells, gaps, margins, marks,
// the start cell and the pages to print, with the estimate of sheets and a schematic of
// the sheet. What it checks and computes is PrintOptions'; the dialog shows it. Beside
// those, the printer offset of the printer the job goes to and the calibration sheet.
#include "printing/PrintOptions.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

class CPrintDlg : public QDialog {
    Q_OBJECT
public:
    // `settings` keeps the printer offsets (none: the offset row is hidden).
    CPrintDlg(const PrintOptions::Input &input, QSettings *settings, const QString &printerName,
              QWidget *parent = nullptr);
    ~CPrintDlg() override;

    PrintOptions &options() { return m_options; }
    const PrintOptions &options() const { return m_options; }
    // The offset shown for the printer, millimetres.
    QPointF printerOffset() const;
    // Runs when "Print calibration sheet" is pressed, with the layout and offset shown now.
    void setCalibrationPrinter(std::function<void(const PrintLayout &, QPointF offsetMm)> print)
    {
        m_printCalibration = std::move(print);
    }
    // The layout the dialog shows now (what OK would give).
    PrintLayout shownLayout() const;

    void accept() override; // refuses a start cell beyond the grid

private:
    void build();
    void showValues(); // the model's texts into the boxes
    void readBoxes();  // the boxes' texts into the model
    void onEstimate();
    void connectBoxes();

    PrintOptions m_options;
    PrintLayout m_passed;
    QSettings *m_settings;
    QString m_printer;
    int m_designWidth = 0;
    int m_designHeight = 0;
    std::function<void(const PrintLayout &, QPointF)> m_printCalibration;
    bool m_showing = false;

    QComboBox *m_sheet = nullptr;
    QLineEdit *m_width = nullptr, *m_height = nullptr;
    QComboBox *m_rows = nullptr, *m_columns = nullptr;
    QLineEdit *m_rowGap = nullptr, *m_columnGap = nullptr, *m_top = nullptr, *m_left = nullptr;
    QCheckBox *m_crop = nullptr, *m_corner = nullptr;
    QLineEdit *m_startRow = nullptr, *m_startColumn = nullptr, *m_pages = nullptr;
    QPushButton *m_estimate = nullptr;
    QLabel *m_note = nullptr, *m_designSize = nullptr, *m_stock = nullptr;
    QWidget *m_preview = nullptr;
    QDoubleSpinBox *m_offsetX = nullptr, *m_offsetY = nullptr;
    QPushButton *m_calibrate = nullptr;
};
