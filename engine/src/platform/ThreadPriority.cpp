#include "platform/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The processors the process was allowed before the main thread was pinned: on Linux a
// pinned thread passes its mask to every thread it starts, and ours must not inherit it.
struct SAllowedProcessors {
    cpu_set_t set;
    bool known = false;
};

SAllowedProcessors& ProcessProcessors() {
    static SAllowedProcessors processors = [] {
        SAllowedProcessors p;
        CPU_ZERO(&p.set);
        p.known = sched_getaffinity(0, sizeof(p.set), &p.set) == 0;
        return p;
    }();
    return processors;
}

}  // namespace

bool PinCurrentThreadToFirstProcessor() {
    const SAllowedProcessors& processors = ProcessProcessors();
    if (!processors.known) {
        return false;
    }
    const cpu_set_t& allowed = processors.set;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof(one), &one) == 0;
        }
    }
    return false;
}

bool UnpinCurrentThread() {
    SAllowedProcessors& processors = ProcessProcessors();
    return processors.known && sched_setaffinity(0, sizeof(processors.set), &processors.set) == 0;
}

int CountCurrentThreadProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 0;
    }
    return CPU_COUNT(&set);
}

bool RaiseCurrentThreadToTimeCritical() {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_RR);
    if (param.sched_priority > 0 && pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) {
        return true;
    }
    // Without real-time rights: the best nice value this user may take, for this thread.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    for (int nice = -20; nice < 0; ++nice) {
        if (setpriority(PRIO_PROCESS, tid, nice) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
