#pragma once
// The mixed designs the drawing and export benchmarks draw.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureElements.h"
#include "elements/TextElements.h"

#include "BenchPictures.h"

#include <memory>
#include <random>

namespace BenchDesigns {
// Gradient, hatch and path-gradient fills, solid and none, in turn.
inline const int kFillStyles[] = {25, 3, 37, 26, 7, 38, 29, 12, 42, 31, 20, 40, 33, 16, 32, 1, 41, 35, 24, 39, 0};
inline const int16_t kShapeKinds[] = {ElementKind::Rectangle,   ElementKind::Circle,         ElementKind::Rhombus,
                                      ElementKind::RectRound,   ElementKind::Triangle,       ElementKind::CalloutBL,
                                      ElementKind::CalloutBR,   ElementKind::ShapeParallelo, ElementKind::ShapeArrowL,
                                      ElementKind::ShapeStar,   ElementKind::ShapeExplosion, ElementKind::ShapeMoon,
                                      ElementKind::ShapeArrowR, ElementKind::ShapeSun};

// `count` elements on a `width` x `height` design: a quarter texts, one in forty pictures,
// the rest shapes of every kind with the fills above (one in five turned, one in four
// with a shadow), elements of 30 to 130 units as on labels.
inline std::unique_ptr<CVellixDoc> makeDesign(int count, int width, int height)
{
    auto doc = std::make_unique<CVellixDoc>();
    doc->setPageSize(width, height);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> x(0, width - 140), y(0, height - 140), size(30, 130);
    const int texts = count / 4, picturesWanted = std::max(1, count / 40);
    for (int i = 0; i < count; ++i) {
        const QPoint a(x(rng), y(rng)), b = a + QPoint(size(rng), size(rng));
        ElementPtr e;
        if (i % 4 == 3 && i / 4 < texts) {
            auto t = std::make_unique<CText>(a, b + QPoint(60, 0));
            t->m_text = QStringLiteral("Ann Example %1\n12 Main Street\nSpringfield 1234%2").arg(i).arg(i % 10);
            t->m_hAlign = i % 3;
            t->m_vAlign = (i / 3) % 3;
            t->m_font.height = 10 + i % 8;
            t->m_angle = i % 10 == 0 ? 15 : 0;
            e = std::move(t);
        } else if (i % 40 == 1 && i / 40 < picturesWanted) {
            auto p =
                std::make_unique<CBtImage>(a, benchPictures()[size_t(i / 40) % benchPictures().size()], width, height);
            p->m_bounds = {a.x(), a.y(), b.x() + 60, b.y() + 40};
            p->m_lineWidth = 1;
            e = std::move(p);
        } else {
            e = createElement(kShapeKinds[size_t(i) % std::size(kShapeKinds)], a, b);
            e->m_fillStyle = kFillStyles[size_t(i) % std::size(kFillStyles)];
            e->m_patternColor = 0xFF3060C0;
            e->m_shadow = i % 4 == 0;
            e->m_angle = i % 5 == 0 ? 30 : 0;
        }
        e->m_shadowColor = doc->shadowColor();
        doc->addElement(std::move(e));
    }
    return doc;
}
} // namespace BenchDesigns
