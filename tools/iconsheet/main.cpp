// Renders every SVG of a folder at 16, 24 and 32 px, plus a 6x nearest-neighbour
// magnification of the 16 px rendering and the 16 px rendering on a dark swatch,
// into one labelled PNG sheet (pane images larger than 32 px also at their own size).
//
// usage: iconsheet [icon-folder] [output.png] [columns] [name-filter]
// defaults: resources/icons  /tmp/iconsheet.png  4  *.svg
// Run with QT_QPA_PLATFORM=offscreen on machines without a display.

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>

static QImage renderIcon(QSvgRenderer &renderer, int px)
{
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer.render(&p, QRectF(0, 0, px, px));
    return img;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args.at(1) : QStringLiteral("resources/icons");
    const QString output = args.size() > 2 ? args.at(2) : QStringLiteral("/tmp/iconsheet.png");
    const int columns = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 4;
    const QString filter = args.size() > 4 ? args.at(4) : QStringLiteral("*.svg");

    QDir dir(folder);
    const QStringList files =
        dir.entryList(filter.split(QLatin1Char(',')), QDir::Files, QDir::Name).filter(QStringLiteral(".svg"));
    if (files.isEmpty()) {
        QTextStream(stderr) << "no SVG files in " << folder << '\n';
        return 1;
    }

    const int sizes[] = {16, 24, 32};
    const int zoom = 6;
    const int cellW = 330;
    const int cellH = 16 * zoom + 30;
    const int rows = (files.size() + columns - 1) / columns;
    const int margin = 10;

    QImage sheet(columns * cellW + 2 * margin, rows * cellH + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf6, 0xf7, 0xf9));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(11);
    painter.setFont(font);

    int invalid = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QString &name = files.at(i);
        const int x0 = margin + (i % columns) * cellW;
        const int y0 = margin + (i / columns) * cellH;

        painter.setPen(QColor(0xd0, 0xd5, 0xdc));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(x0, y0, cellW - 4, cellH - 4);

        painter.setPen(Qt::black);
        painter.drawText(QRect(x0 + 4, y0 + 2, cellW - 12, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QFileInfo(name).completeBaseName());

        QSvgRenderer renderer(dir.filePath(name));
        if (!renderer.isValid()) {
            ++invalid;
            painter.setPen(Qt::red);
            painter.drawText(QRect(x0 + 4, y0 + 20, cellW - 12, 14), Qt::AlignLeft, QStringLiteral("INVALID SVG"));
            continue;
        }

        int x = x0 + 6;
        const int y = y0 + 20;
        for (int px : sizes) {
            painter.drawImage(x, y, renderIcon(renderer, px));
            x += px + 10;
        }
        // Pixel-level view of the 16 px rendering.
        const QImage small = renderIcon(renderer, 16);
        const QImage big = small.scaled(16 * zoom, 16 * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter.fillRect(x, y, big.width(), big.height(), Qt::white);
        painter.drawImage(x, y, big);
        x += big.width() + 8;
        // The 16 px rendering on a dark background.
        painter.fillRect(x, y, 24, 24, QColor(0x30, 0x33, 0x38));
        painter.drawImage(x + 4, y + 4, small);
        x += 24 + 8;
        // Large pane images are also shown at their own size.
        const int native = renderer.defaultSize().width();
        if (native > 32)
            painter.drawImage(x, y, renderIcon(renderer, std::min(native, cellH - 26)));
    }
    painter.end();

    if (!sheet.save(output)) {
        QTextStream(stderr) << "cannot write " << output << '\n';
        return 1;
    }
    QTextStream(stdout) << files.size() << " icons -> " << output
                        << (invalid ? QStringLiteral(" (%1 invalid)").arg(invalid) : QString()) << '\n';
    return invalid ? 2 : 0;
}
