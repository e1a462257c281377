#pragma once
// Path gradients rendered into device pixels: every pixel's colour is taken from its
// place along the ray from the centre point to the boundary (0 at the centre, 1 on the
// boundary), exactly, for the ellipse and the rectangle boundaries.
#include "platform/GdiBrush.h"

#include <QImage>
#include <QRect>
#include <QTransform>

// The fraction s of the way from the centre to the boundary at world point p; above 1
// outside the boundary.
double pathGradientPosition(const GdiBrush &brush, QPointF p);

// Renders the gradient over `pixels` (device pixels, `toDevice` maps world to device), one
// image pixel per `step` x `step` device pixels, sampled at their centres. The image is
// premultiplied ARGB, pixels.size() / step rounded up. The image shares a per-thread buffer
// with the next call: use it (or copy it) before rendering another.
// With `clearOutside`, pixels whose sampled point lies outside the boundary are transparent.
QImage renderPathGradient(const GdiBrush &brush, const QTransform &toDevice, const QRect &pixels, int step = 1,
                          bool clearOutside = false);
