#pragma once
// The zlib level of every stream deflated "at the default level" in this process: Qt's PDF
// writer asks for zlib's default (6) for each page's content and each embedded font, and has
// no setting of its own for it. DeflateLevel.cpp defines zlib's `deflateInit_` in the program
// itself, so Qt's call reaches it first (the executable comes first in the symbol lookup);
// it passes an explicit level through unchanged and gives the default one this level.
//
// Why 3: page content of many small fills (a QR code per label is about 2.7 KB of
// "x y w h re") deflates at about 70 MB/s at level 6 and 160 MB/s at level 3, and the
// level-6 deflate was a third of a QR print job's CPU. The page content grows by about a
// quarter (a 30,000-label QR job from 16.6 MB to 21.4 MB); text pages lose less.
constexpr int kDefaultDeflateLevel = 3;
