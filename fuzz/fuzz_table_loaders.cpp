// Every master-data table file, read by its loading step into a fresh registry, then looked up.
#include <algorithm>
#include <string>

#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/SampleTableFiles.h"

// The first byte picks the step; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto steps = TemplateReadSteps();
    const TemplateReadStep& step = steps[data[0] % steps.size()];
    TemplateRegistry registry;
    serialbuffer file(data + 1, size - 1);
    step.read(registry, file);
    for (std::uint32_t id : {0u, 1u, 110000u, 280001u, 400002u, 0xFFFFFFFFu}) {
        static_cast<void>(registry.GetItemTemplate(id));
        static_cast<void>(registry.GetVehicleTemplate(id));
        static_cast<void>(registry.GetWeaponTemplate(id));
        static_cast<void>(registry.FindString(id));
        static_cast<void>(registry.GetErrorMessage(id));
        static_cast<void>(registry.GetTownFacility(id, 1));
        static_cast<void>(registry.GetVehicleImprovementLevel(id, 2));
    }
    return 0;
}

// The sample set the tests load: every file written by our writers, behind the byte of its step.
std::vector<std::string> KqFuzzSeeds() {
    const auto steps = TemplateReadSteps();
    std::vector<std::string> seeds;
    for (const auto& [name, file] : SampleTableFiles(3)) {
        const std::u16string fileName(name.begin(), name.end());
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [&](const TemplateReadStep& s) { return fileName == s.fileName; });
        if (step == steps.end()) continue;
        std::string seed(1, static_cast<char>(step - steps.begin()));
        seed.append(reinterpret_cast<const char*>(file.Data()), file.Size());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
