#include "platform/ThreadPriority.h"

#include <sys/resource.h>

void runBehindTheWindow()
{
    // 10, not 19: the window waits for some of this work, and a thread at the lowest
    // priority could take long on a busy machine.
    setpriority(PRIO_PROCESS, 0, 10);
}
