#pragma once
// Where an element describes its stored fields, by name and in record order: the design
// dump writes them as JSON, a test may collect them. Each class adds its own fields to
// the common ones in its DescribeFields.
#include "elements/ElementTypes.h"

#include <QImage>
#include <QStringList>
#include <cstdint>
#include <vector>

class ElementFieldSink {
public:
    virtual ~ElementFieldSink() = default;
    virtual void number(const char *key, int64_t value) = 0;
    virtual void text(const char *key, const QString &value) = 0;
    virtual void color(const char *key, uint32_t argb) = 0;
    virtual void rect(const char *key, const DocRect &r) = 0;
    virtual void font(const char *key, const LogFont &font) = 0;
    virtual void points(const char *key, const std::vector<PointF> &points) = 0;
    virtual void texts(const char *key, const QStringList &values) = 0;
    // A picture's pixels, by a digest of them (null picture: the digest of nothing).
    virtual void pixels(const char *key, const QImage &image) = 0;
};
