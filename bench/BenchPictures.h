#pragma once
// The pictures the drawing benchmarks place on their pages, decoded once per run.
#include "elements/PictureLoader.h"

#include <vector>

inline const std::vector<PicturePtr> &benchPictures()
{
    static const std::vector<PicturePtr> list = [] {
        std::vector<PicturePtr> l;
        for (const char *name : {"pillow_flower.jpg", "pillow_hopper.png", "imagers_progressive_cat.jpg",
                                 "libwmf_sample.wmf", "pngsuite_basn6a08.png"})
            l.push_back(loadPicture(QStringLiteral(LABEL_FIXTURES "/pictures/") + QLatin1String(name)));
        return l;
    }();
    return list;
}
