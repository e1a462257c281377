/*
 * Builds filled elements and compares two of them field by field, so that a test can store an
 * element, read it back and see what was lost. The sample function creates an object from a
 * registry entry, fills the common fields and then uses casts to fill those of its particular
 * class; the comparison branches on the same classes. A new stored field has to be added to both,
 * because a field left at its default or not compared would go unnoticed.
 */
#pragma once
// Elements of every class with a non-default value in every stored field, for round trips.
#include "elements/CBarcode.h"
#include "elements/CDBImage.h"
#include "elements/ElementRegistry.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/TextElements.h"

#include <gtest/gtest.h>

// Each channel depends on the pixel's position, so swapped rows, columns or colour channels show
// up in a comparison. Alpha grows by 40 per column: at (2, 1) it is 121. From seven columns on it
// would pass 255, and qRgba keeps only the low byte.
inline PicturePtr samplePicture(int w = 3, int h = 2)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(10 * x + 1, 20 * y + 2, 7 * (x + y) + 3, 40 * (x + 1) + y));
    return makePicture(image);
}

// `seed` varies the values so two samples of a class differ.
inline ElementPtr sampleElement(const ElementClassInfo &info, int seed = 0, bool columnMode = false)
{
    ElementPtr e = info.create();
    e->m_lineColor = 0xFF102030 + seed;
    e->m_fillColor = 0xFF405060 + seed;
    e->m_patternColor = 0xFF708090 + seed;
    e->m_dashStyle = 3;
    // Only the first and last values move with the seed; with seed 1 they become -14 and 988.
    e->m_bounds = {-15 + seed, 25, 1234, 987 + seed};
    e->m_reserved = 0x5A5A + seed;
    e->m_lineWidth = 7;
    e->m_angle = -45;
    e->m_fillStyle = 38;
    e->m_transparentFill = 1;
    e->m_shadow = 1;
    e->m_side = 2;
    // These fields are declared in CElement itself, but they are filled and compared only for text
    // elements.
    if (dynamic_cast<CTextElement *>(e.get())) {
        e->m_hAlign = 2;
        e->m_vAlign = 1;
        // The umlaut, sharp s and euro sign check that text outside ASCII survives, and arg()
        // replaces %1 with the seed.
        e->m_text = QString::fromUtf8("Gr\u00fc\u00dfe [#num#] \u20ac%1").arg(seed);
        e->m_verticalText = 1;
        e->m_columnList = QStringLiteral("2-0");
        e->m_textColor = 0xFFAA5511;
        e->m_font = LogFont{-16, 5, 900, 450, 700, 1, 1, 1, 2, 3, 4, 5, 49, QStringLiteral("Liberation Serif")};
    }
    if (auto *line = dynamic_cast<CLine *>(e.get()))
        line->m_lineDirection = 2;
    // The points mix fractions, a negative, a large value and -0.1, which a float cannot hold
    // exactly. They are compared for equality, so storing them must not round.
    if (auto *p = dynamic_cast<CPointElement *>(e.get()))
        p->setPoints({{1.5f, -2.25f}, {100.125f, 3e6f}, {-0.1f, 7.0f + float(seed)}});
    if (auto *b = dynamic_cast<CBtImage *>(e.get()))
        b->setPicture(samplePicture());
    // Two wide and three high, the reverse of the picture above, so an exchange of width and
    // height cannot go unnoticed.
    if (auto *b = dynamic_cast<CBkgImage *>(e.get()))
        b->setPicture(samplePicture(2, 3));
    if (auto *b = dynamic_cast<CBarcode *>(e.get())) {
        // For seeds from 0 upwards this stays within 10 to 16; seed 9 gives 12.
        b->m_symbology = 10 + seed % 7;
        b->m_text = QString::fromUtf8("Gr\u00fc\u00dfe [#num#] %1").arg(seed);
        b->m_humanReadable = 0;
        b->m_columnList = QStringLiteral("3-1");
    }
    if (auto *d = dynamic_cast<CDBImage *>(e.get())) {
        d->m_pictureWidth = 640;
        d->m_pictureHeight = 480;
        // The flag decides which source is filled, the column or the file list. The other stays at
        // its default, so covering both takes two samples.
        d->m_fromColumn = columnMode ? 1 : 0;
        if (columnMode)
            d->m_column = QStringLiteral("3");
        else
            d->m_files = {QStringLiteral("/pics/a.png"), QStringLiteral("/pics/b\u00e9.jpg")};
    }
    return e;
}

// Every stored field of two elements of the same class.
inline void expectSameStoredFields(const CElement &a, const CElement &b)
{
    SCOPED_TRACE(a.className());
    // This check does not stop the function. With b of another class, a reference cast further
    // down can throw std::bad_cast, so callers must pass two elements of one class.
    EXPECT_STREQ(a.className(), b.className());
    EXPECT_EQ(a.m_lineColor, b.m_lineColor);
    EXPECT_EQ(a.m_fillColor, b.m_fillColor);
    EXPECT_EQ(a.m_patternColor, b.m_patternColor);
    EXPECT_EQ(a.m_dashStyle, b.m_dashStyle);
    EXPECT_EQ(a.m_bounds, b.m_bounds);
    EXPECT_EQ(a.m_reserved, b.m_reserved);
    EXPECT_EQ(a.m_lineWidth, b.m_lineWidth);
    EXPECT_EQ(a.m_angle, b.m_angle);
    EXPECT_EQ(a.m_fillStyle, b.m_fillStyle);
    EXPECT_EQ(a.m_transparentFill, b.m_transparentFill);
    EXPECT_EQ(a.m_shadow, b.m_shadow);
    EXPECT_EQ(a.m_side, b.m_side);
    if (dynamic_cast<const CTextElement *>(&a)) {
        EXPECT_EQ(a.m_hAlign, b.m_hAlign);
        EXPECT_EQ(a.m_vAlign, b.m_vAlign);
        EXPECT_EQ(a.m_text, b.m_text);
        EXPECT_EQ(a.m_verticalText, b.m_verticalText);
        EXPECT_EQ(a.m_columnList, b.m_columnList);
        EXPECT_EQ(a.m_textColor, b.m_textColor);
        EXPECT_EQ(a.m_font, b.m_font);
    }
    if (dynamic_cast<const CLine *>(&a)) {
        EXPECT_EQ(a.m_lineDirection, b.m_lineDirection);
    }
    if (auto *p = dynamic_cast<const CPointElement *>(&a)) {
        EXPECT_EQ(p->points(), dynamic_cast<const CPointElement &>(b).points());
    }
    if (auto *p = dynamic_cast<const CBtImage *>(&a)) {
        const auto &q = dynamic_cast<const CBtImage &>(b);
        // The images are compared by content, since an element that was read back holds a
        // different image object. Both pictures must be present, as they are dereferenced.
        EXPECT_EQ(*p->picture(), *q.picture());
        EXPECT_EQ(q.m_pictureWidth, p->picture()->width());
        EXPECT_EQ(q.m_pictureHeight, p->picture()->height());
    }
    if (auto *p = dynamic_cast<const CBkgImage *>(&a)) {
        EXPECT_EQ(*p->picture(), *dynamic_cast<const CBkgImage &>(b).picture());
    }
    if (auto *p = dynamic_cast<const CBarcode *>(&a)) {
        const auto &q = dynamic_cast<const CBarcode &>(b);
        EXPECT_EQ(p->m_symbology, q.m_symbology);
        EXPECT_EQ(p->m_text, q.m_text);
        EXPECT_EQ(p->m_humanReadable, q.m_humanReadable);
        EXPECT_EQ(p->m_columnList, q.m_columnList);
    }
    if (auto *p = dynamic_cast<const CDBImage *>(&a)) {
        const auto &q = dynamic_cast<const CDBImage &>(b);
        EXPECT_EQ(p->m_pictureWidth, q.m_pictureWidth);
        EXPECT_EQ(p->m_pictureHeight, q.m_pictureHeight);
        EXPECT_EQ(p->m_fromColumn, q.m_fromColumn);
        EXPECT_EQ(p->m_column, q.m_column);
        EXPECT_EQ(p->m_files, q.m_files);
    }
}
