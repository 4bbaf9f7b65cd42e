#include "platform/process/Machine.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::process {

std::size_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? std::size_t(size) : 4096;
}

std::uint32_t OnlineProcessors() {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    return processors > 0 ? std::uint32_t(processors) : 1;
}

std::uint32_t AllowedProcessorMask() {
    std::uint32_t mask = 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int cpu = 0; cpu < 32; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) mask |= 1u << cpu;
        }
    }
    return mask;
}

void SetCurrentThreadPriority(int priority) {
    if (priority == 0) return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -priority);
}

}  // namespace platform::process
