// The rendering's data files: the light and fog time sheets, the colour sheets in both forms, the ".lit"
// light sets, the sound list and the music's track and package tables. The first byte picks the reader;
// what a sheet reads must write back the same.
#include <cstdlib>
#include <string>

#include "client/render/LightSetFile.h"
#include "client/render/TimeSheets.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundEffectTable.h"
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
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    switch (data[0] % 7) {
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
        case 3:
            ReadLightSetFile(body);
            break;
        case 4:
            for (const SoundEffectRow& row : ReadSoundEffectList(text)) {
                if (!SoundEffectTable::IsValidAddress(row.category, row.entry, row.variant, row.subIndex))
                    std::abort();
            }
            break;
        case 5:
            if (ReadBgmTrackTable(text).size() > kBgmMaxTracks) std::abort();
            break;
        default: {
            uint32_t count = 0;
            for (const BgmPackage& package : ReadBgmPackageTable(text, 8, count)) {
                if (package.count > BgmPackage::kMaxEntries) std::abort();
                for (uint32_t i = 0; i < package.count; ++i) {
                    if (package.track[i] < 0 || package.track[i] >= 8) std::abort();
                }
            }
            break;
        }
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
        KqSeed('\4', testsupport::WriteSoundEffectList(
                         {{1, 2, 0, 0, u"a.wav", 4}, {13, 99, 2, 15, u"last.wav", 1}})),
        KqSeed('\5', testsupport::WriteBgmTrackTable(
                         {{u"town.wav", -3, -10, 500, 0.5f}, {u"field.wav", -1, -1, 1, 0.5f}})),
        KqSeed('\6', testsupport::WriteBgmPackageTable(
                         {{"Town", 0, {{0, -100, 0}, {1, -100, 2}}}, {"Field", 4, {{2, 0, 0}}}})),
    };
}
