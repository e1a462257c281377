#pragma once
// The zlib level of every stream deflated "at the default level" in this process: Qt's PDF
// writer asks for zlib's default (6) for each page's content and each embedded font, and has
// no setting of its own for it. DeflateLevel.cpp defines zlib's `deflateInit_` in the program
// itself, so Qt's call reaches it first (the executable comes first in the symbol lookup);
// it passes an explicit level through unchanged and gives the default one this level.
//
// Why 2: page content of many small fills (a QR code per label is about 2.7 KB of
// "x y w h re") deflates at about 70 MB/s at level 6 and 230 MB/s at level 2, and the level-6
// deflate was a third of a QR print job's CPU. Measured on 30,000 address labels (2 cores):
// the QR job 1.38 s at level 3 and 1.23 s at level 2, the plain job 0.50 s at both; the files
// grow from 16.6 MB (level 6) to 21.4 MB (3) and 24.4 MB (2) with QR codes, from 3.4 MB to
// 4.0 MB and 4.3 MB without. Level 1 gains little more (1.21 s, 26.5 MB).
constexpr int kDefaultDeflateLevel = 2;
