#pragma once
// Drawing an encoded barcode into a rectangle, and the box that stands for data its
// symbology cannot encode.
#include "elements/BarcodeEncoder.h"

#include <QRectF>
#include <QRgb>
#include <QTransform>

class CGraphics;

// Where the symbol's units land in `rect`: a linear code stretches to the whole rectangle,
// a matrix code keeps its shape at the largest size that fits, centred.
QTransform barcodePlacement(const QSizeF &symbolSize, const QRectF &rect, bool keepShape);

// The bars in `bars`, knock-outs in `background`, and the texts at a size that keeps their
// shape (narrowed to the room the encoder gives them).
void drawEncodedBarcode(CGraphics &g, const EncodedBarcode &code, const QRectF &rect, bool keepShape, QRgb bars,
                        QRgb background);

// A box hatched in `ink` on `paper`, outlined, with `error` written in its middle.
void drawBarcodeError(CGraphics &g, const QString &error, const QRectF &rect, QRgb ink, QRgb paper);
