#pragma once
// Many black rectangles drawn at once, as one picture: the frames and handles of a large
// selection. The pixels are exactly those of QPainter::drawRects with a black one-pixel pen
// and no brush (`outlines`) and with no pen and a black brush (`fills`), without
// antialiasing; only the cost differs, which no longer grows with how much the rectangles
// overlap. Painters that are scaled, turned, clipped, translucent or not drawing over get
// drawRects, as do outlines that cross the edge of the device.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class QPainter;

class BlackRects {
public:
    // Below this many rectangles drawRects itself is quicker.
    static constexpr size_t kManyRects = 2000;

    void paint(QPainter &p, const std::vector<QRect> &outlines, const std::vector<QRect> &fills);

private:
    bool paintAsPicture(QPainter &p, const std::vector<QRect> &outlines, const std::vector<QRect> &fills);
    void addArea(int64_t left, int64_t top, int64_t right, int64_t bottom); // right and bottom outside

    // Kept between repaints: fresh memory is slow to touch.
    std::vector<int32_t> m_counts; // (width + 1) x (height + 1) corner marks, summed into coverage
    QImage m_picture;
    int m_width = 0, m_height = 0;
};
