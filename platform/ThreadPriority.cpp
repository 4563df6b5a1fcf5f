#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kairon {

namespace {
constexpr int kLowestNice = 19;
}

// On Linux a nice value set for a thread id applies to that thread alone.
bool LowerCurrentThreadPriority() { return setpriority(PRIO_PROCESS, gettid(), kLowestNice) == 0; }

}  // namespace kairon
