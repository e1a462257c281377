#pragma once
// The PDF Options dialog: the file name (typed or chosen with Browse), all pages or the
// current one, the quality 1 to 6, and whether to keep texts and shapes sharp (a vector
// PDF, remembered in the settings). The checks of OK are PdfOptions'.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

class CPDFOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // `sides`: the publication's number of sides, for the question about long exports.
    CPDFOptionsDlg(int sides, QSettings &settings, QWidget *parent = nullptr);

    QString fileName() const { return m_fileName; }
    bool exportAll() const { return m_exportAll; }
    int quality() const { return m_quality; } // 1 to 6
    bool vector() const { return m_vector; }

    QLineEdit *fileNameEdit() const { return m_edit; }
    QPushButton *browseButton() const { return m_browse; }
    QRadioButton *allPagesButton() const { return m_all; }
    QRadioButton *currentPageButton() const { return m_current; }
    QComboBox *qualityList() const { return m_qualityList; }
    QCheckBox *vectorBox() const { return m_vectorBox; }

    void accept() override; // stays open on an empty name or a No to the question

private:
    void browse();

    QSettings &m_settings;
    int m_sides;
    QString m_fileName;
    bool m_exportAll = true;
    int m_quality = 3;
    bool m_vector = false;
    QLineEdit *m_edit;
    QPushButton *m_browse;
    QRadioButton *m_all;
    QRadioButton *m_current;
    QComboBox *m_qualityList;
    QCheckBox *m_vectorBox;
};
