#include "platform/DeflateLevel.h"

#include <zlib.h>

// zlib's own deflateInit_ is deflateInit2_ with these values (a window of 15 bits, memory
// level 8, the default strategy); only the level of a "default" request differs.
extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = kDefaultDeflateLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
