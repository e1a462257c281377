#include "platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepLargeBuffersInHeap()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, and up to 64 MB of free heap top is kept.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
