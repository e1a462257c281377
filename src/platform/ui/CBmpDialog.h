#pragma once
// The picture file dialog: Qt's own file dialog with a preview beside the file list. The
// preview shows the selected picture scaled into its box, with its size in pixels; "Show
// Preview" turns it off for the rest of the program's run.
#include <QFileDialog>
#include <QImage>
#include <functional>

class QCheckBox;
class QLabel;

class CBmpDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit CBmpDialog(QWidget *parent = nullptr, const QString &caption = QString());

    // "Show Preview", shared by every picture dialog of the run (not stored).
    static bool showPreview();
    static void setShowPreview(bool shown);
    // How previews are decoded; the program installs its picture loader (metafiles too).
    // The default reads raster files through Qt. A null image means none could be read.
    using PictureLoader = std::function<QImage(const QString &path)>;
    static void setPictureLoader(PictureLoader loader);
    // Whether the file's name ends in one of the extensions that are previewed.
    static bool isPreviewedFile(const QString &path);
    // Where a picture of `picture` pixels is drawn in a box of `box` pixels: at its own size
    // in the middle when it fits, else as large as fits along its longer side, centred.
    static QRect previewPlacement(QSize box, QSize picture);

    // What the preview shows now (for tests): the picture and the two size lines.
    const QImage &previewPicture() const { return m_picture; }
    QString widthLine() const;
    QString heightLine() const;
    QWidget *previewBox() const;
    QCheckBox *showPreviewBox() const { return m_show; }

    // The selection in the file list changed to `path`.
    void previewFile(const QString &path);

private:
    void clearPreview();
    void showPreviewToggled(bool shown);

    class PreviewBox;
    PreviewBox *m_box = nullptr;
    QCheckBox *m_show = nullptr;
    QLabel *m_width = nullptr;
    QLabel *m_height = nullptr;
    QLabel *m_note = nullptr; // the third line, kept empty
    QImage m_picture;
    QString m_current; // the file last selected
};
