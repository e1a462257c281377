#pragma once
// Work done ahead on a thread of its own (reading the label library, warming Qt up at the
// start) stays behind the window being made and painted when the two compete for a core.
// Lowers the calling thread only: on Linux the nice value is per thread.
void runBehindTheWindow();
