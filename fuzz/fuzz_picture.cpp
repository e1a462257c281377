// A picture file in any format the picture loader takes (Qt's raster formats and Windows
// metafiles), decoded from memory as a placed or linked picture is.
#include "FuzzSupport.h"

#include "elements/PictureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    decodePicture(FuzzSupport::bytes(data, size));
    return 0;
}
