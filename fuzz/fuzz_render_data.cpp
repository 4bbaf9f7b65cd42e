// The rendering's data files: the light and fog time sheets, the colour sheets in both forms and the
// ".lit" light sets. The first byte picks the reader; what a colour sheet reads must write back the same.
#include <cstdlib>
#include <string>

#include "client/render/LightSetFile.h"
#include "client/render/TimeSheets.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/RenderDataFiles.h"

namespace {

void FuzzColorSheet(std::span<const uint8_t> bytes, ColorSheetForm form) {
    const auto keys = ReadColorTimeSheet(bytes, form);
    if (!keys) return;
    ColorTimeSheet sheet;
    for (const ColorKey& key : *keys) sheet.Append(key);
    tagQN_4DVECTOR out;
    for (const float phase : {0.0f, 0.5f, 0.999f}) SampleColorTimeSheet(sheet, phase, out, true);
    if (form == ColorSheetForm::Colour) {
        const auto again = ReadColorTimeSheet(testsupport::WriteColorTimeSheet(*keys, form), form);
        if (!again || again->size() != keys->size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            const std::vector<NamedTimeKey> keys = ReadNamedTimeSheet(body);
            if (ReadNamedTimeSheet(testsupport::WriteNamedTimeSheet(keys)).size() != keys.size())
                std::abort();
            break;
        }
        case 1:
            FuzzColorSheet(body, ColorSheetForm::Vector);
            break;
        case 2:
            FuzzColorSheet(body, ColorSheetForm::Colour);
            break;
        default:
            ReadLightSetFile(body);
            break;
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    LightSetRow row;
    row.name = u"SUN";
    row.light.Diffuse = {1, 1, 1, 1};
    return {
        KqSeed('\0', testsupport::WriteNamedTimeSheet({{u"LIT_DAY", 0.25f}, {u"LIT_NIGHT", 0.75f}})),
        KqSeed('\1', testsupport::WriteColorTimeSheet({{0.1f, {1, 2, 3, 4}}, {0.6f, {0, 0, 1, 0}}},
                                                      ColorSheetForm::Vector)),
        KqSeed('\2', testsupport::WriteColorTimeSheet({{0.1f, {255, 128, 0, 64}}}, ColorSheetForm::Colour)),
        KqSeed('\3', testsupport::WriteLightSetFile({row, row})),
    };
}
