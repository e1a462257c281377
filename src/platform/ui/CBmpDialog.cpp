/*
 * Adds a preview panel to Qt's file dialog and keeps it in step with the selection. Both selection
 * signals lead to previewFile, which loads the picture through the replaceable loader, sets the
 * size lines and repaints the box. The box paints straight from the dialog's own image, so a
 * change to that image needs only an update() to show. The check box writes a flag shared by the
 * dialogs of the run, and clears or reloads the preview of the file last selected.
 */
#include "platform/ui/CBmpDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {
bool g_showPreview = true;

QImage readWithQt(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways is shown upright and
    // the size lines give its turned width and height.
    reader.setAutoTransform(true);
    return reader.read();
}

CBmpDialog::PictureLoader &loader()
{
    static CBmpDialog::PictureLoader l = readWithQt;
    return l;
}
} // namespace

// Paints the picture it refers to, without a copy: the image belongs to the dialog and must
// outlast every paint. A null image leaves just the frame.
class CBmpDialog::PreviewBox : public QFrame {
public:
    explicit PreviewBox(const QImage &picture, QWidget *parent) : QFrame(parent), m_picture(picture)
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setFixedSize(170, 170);
        setObjectName(QStringLiteral("PreviewBox"));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        if (m_picture.isNull())
            return;
        const QRect inside = contentsRect();
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The placement is computed from (0, 0), so it is moved by the corner of the contents
        // rectangle to stay inside the frame.
        p.drawImage(previewPlacement(inside.size(), m_picture.size()).translated(inside.topLeft()), m_picture);
    }

private:
    const QImage &m_picture;
};

CBmpDialog::CBmpDialog(QWidget *parent, const QString &caption) : QFileDialog(parent, caption)
{
    // Qt's own dialog, so the preview can sit beside its file list.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setObjectName(QStringLiteral("CBmpDialog"));

    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Preview"), panel));
    m_box = new PreviewBox(m_picture, panel);
    column->addWidget(m_box);
    m_show = new QCheckBox(QStringLiteral("Show Preview"), panel);
    m_show->setChecked(g_showPreview);
    column->addWidget(m_show);
    m_width = new QLabel(panel);
    m_height = new QLabel(panel);
    m_note = new QLabel(panel);
    column->addWidget(m_width);
    column->addWidget(m_height);
    column->addWidget(m_note);
    column->addStretch(1);
    // With a grid layout the panel goes into a new column after the last one; any other layout
    // takes it at its end.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(panel, 1, grid->columnCount(), 1, 1); // the row of the file list
    else
        layout()->addWidget(panel);

    connect(this, &QFileDialog::currentChanged, this, &CBmpDialog::previewFile);
    // A name typed into the file-name box selects the file without making it current.
    if (auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView")); list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const QStringList files = selectedFiles();
            if (!files.isEmpty())
                previewFile(files.front());
        });
    resize(sizeHint().expandedTo(QSize(820, 460)));
    // Connected after the box got its initial tick, so building the dialog does not run the toggle
    // handler.
    connect(m_show, &QCheckBox::toggled, this, &CBmpDialog::showPreviewToggled);
}

bool CBmpDialog::showPreview() { return g_showPreview; }

// Changes the flag alone: a dialog reads it for its check box when it is built, so the tick in one
// already open stays as it was.
void CBmpDialog::setShowPreview(bool shown) { g_showPreview = shown; }

// An empty function brings back the Qt reader, so loader() can always be called.
void CBmpDialog::setPictureLoader(PictureLoader l) { loader() = l ? std::move(l) : PictureLoader(readWithQt); }

// Compares the lower-cased name and does not open the file: "SCAN.JPG" passes whatever it
// contains.
bool CBmpDialog::isPreviewedFile(const QString &path)
{
    static const QStringList kEndings = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                         QStringLiteral(".gif"), QStringLiteral(".wmf"), QStringLiteral(".png"),
                                         QStringLiteral(".tif")};
    const QString lower = path.toLower();
    for (const QString &ending : kEndings)
        if (lower.endsWith(ending))
            return true;
    return false;
}

// Returns an empty rectangle if any side is zero or negative. A 400 x 200 picture in a 160 x 160
// box takes the full width, becomes 80 high and starts at y = 40. A 300 x 200 picture in a 200 x
// 100 box would be 133 high at full width, so the height limits it instead: 150 x 100, starting at
// x = 25.
QRect CBmpDialog::previewPlacement(QSize box, QSize picture)
{
    const int w = box.width(), h = box.height();
    const int iw = picture.width(), ih = picture.height();
    if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0)
        return {};
    if (iw <= w && ih <= h)
        return QRect((w - iw) / 2, (h - ih) / 2, iw, ih);
    // Scaled along the longer side; when the box's shape would let the other side spill out
    // of it, that side limits the picture instead.
    const int fullWidthHeight = int(std::trunc(float(ih) / float(iw) * float(w)));
    const int fullHeightWidth = int(std::trunc(float(iw) / float(ih) * float(h)));
    // A square picture counts as limited by height here, and turns to width when the box is
    // narrower than it is high.
    bool byWidth = iw > ih;
    if (byWidth && fullWidthHeight > h)
        byWidth = false;
    else if (!byWidth && fullHeightWidth > w)
        byWidth = true;
    if (byWidth)
        return QRect(0, (h - fullWidthHeight) / 2, w, fullWidthHeight);
    return QRect((w - fullHeightWidth) / 2, 0, fullHeightWidth, h);
}

QString CBmpDialog::widthLine() const { return m_width->text(); }

QString CBmpDialog::heightLine() const { return m_height->text(); }

QWidget *CBmpDialog::previewBox() const { return m_box; }

void CBmpDialog::clearPreview()
{
    m_picture = QImage();
    m_width->clear();
    m_height->clear();
    m_note->clear();
    m_box->update();
}

void CBmpDialog::previewFile(const QString &path)
{
    if (path == m_current && !m_picture.isNull())
        return; // shown already (the list reports one choice twice)
    // Remembered even while previews are off, so that ticking the box can show a file selected in
    // the meantime.
    m_current = path;
    if (!g_showPreview) {
        clearPreview();
        return;
    }
    // Any other file (a folder, a text) leaves the last preview on show.
    if (!isPreviewedFile(path) || QFileInfo(path).isDir())
        return;
    m_picture = loader()(path);
    // An unreadable picture also clears the size lines, which would otherwise still describe the
    // file before it.
    if (m_picture.isNull()) {
        clearPreview();
        return;
    }
    m_width->setText(QStringLiteral("Width: %1 pixels").arg(m_picture.width()));
    m_height->setText(QStringLiteral("Height: %1 pixels").arg(m_picture.height()));
    m_box->update();
}

// Hiding empties the picture, and that lets previewFile get past its "shown already" test when the
// same path is shown again. With nothing selected yet the path is empty, matches no extension and
// loads nothing.
void CBmpDialog::showPreviewToggled(bool shown)
{
    g_showPreview = shown;
    if (shown)
        previewFile(m_current);
    else
        clearPreview();
}
