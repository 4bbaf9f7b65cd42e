#pragma once
// A look at the processors: the vendor, the logical processors per package and the processors, and a walk
// that pins the calling thread to each processor in turn and then restores the mask it had.
#include <string>

namespace platform::probe {

struct ProcessorSurvey {
    // The vendor text of the processor ("GenuineIntel", ...), or the platform's name off x86-64.
    std::string vendor;
    // Read on "GenuineIntel" processors only; 0 otherwise.
    int logicalPerPackage = 0;
    int processors = 0;
    // Whether the walk over the processors ran (only when the process may run on all of them).
    bool walked = false;
};

ProcessorSurvey SurveyProcessors();

// The processors the calling thread may run on, as a list of 0 and 1 (for comparing before and after).
std::string AffinityText();

}  // namespace platform::probe
