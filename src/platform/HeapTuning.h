#pragma once
// Large passing buffers stay in the heap. Writing a PDF page grows and frees two 16 MB
// buffers; with the C library's defaults each comes from the system anew and its pages fault
// in one by one, which was a tenth of a merged print job's time. Call once at start-up.
void keepLargeBuffersInHeap();
