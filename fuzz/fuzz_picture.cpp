// A picture file in any format the picture loader takes (Qt's raster formats and Windows
// metafiles), decoded from memory as a placed or linked picture is; metafiles in this process,
// where the sanitizers see libwmf, not in the helper the program hands them to.
#include "FuzzSupport.h"

#include "elements/PictureLoader.h"
#include "elements/WmfDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool inProcess =
        (installInProcessMetafiles(), setMetafileIsolation(MetafileIsolation::InProcess), true);
    (void)inProcess;
    decodePicture(FuzzSupport::bytes(data, size));
    return 0;
}
