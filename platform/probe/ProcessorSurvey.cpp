#include "platform/probe/ProcessorSurvey.h"

#include <sched.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform::probe {

namespace {

std::string Vendor() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return {};
    char text[13] = {};
    std::memcpy(text, &ebx, 4);
    std::memcpy(text + 4, &edx, 4);
    std::memcpy(text + 8, &ecx, 4);
    return text;
#else
    const char* platform = reinterpret_cast<const char*>(::getauxval(AT_PLATFORM));
    return platform ? platform : "";
#endif
}

int LogicalPerPackage() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
    return static_cast<int>((ebx >> 16) & 0xff);
#else
    return 0;
#endif
}

}  // namespace

ProcessorSurvey SurveyProcessors() {
    ProcessorSurvey survey;
    survey.vendor = Vendor();
    if (survey.vendor == "GenuineIntel") survey.logicalPerPackage = LogicalPerPackage();
    survey.processors = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    cpu_set_t original;
    CPU_ZERO(&original);
    if (::sched_getaffinity(0, sizeof original, &original) != 0 || survey.processors <= 0 ||
        survey.processors > CPU_SETSIZE || CPU_COUNT(&original) != survey.processors)
        return survey;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &original)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ::sched_setaffinity(0, sizeof original, &original);
    survey.walked = true;
    return survey;
}

std::string AffinityText() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return {};
    std::string text;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) text += CPU_ISSET(cpu, &mask) ? '1' : '0';
    return text;
}

}  // namespace platform::probe
