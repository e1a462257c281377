#pragma once
// Windows metafiles are drawn by libwmf, a C library that trusts what it reads: fuzzing made it
// read a bitmap FreeType hadn't made. So the program hands each metafile to its helper
// ("label-read-source metafile", the same helper and limits as the data readers') and takes
// the drawn picture back; a metafile that crashes, hangs or exhausts libwmf costs only the
// picture, never the program and its unsaved designs.
#include <QByteArray>
#include <QImage>

// The metafile drawn as by decodeWmf at 96 dpi; a null picture when it can't be drawn, or
// when the helper fails, runs out of time or can't be started (logged in lcData).
QImage decodeMetafileInChild(const QByteArray &bytes);
