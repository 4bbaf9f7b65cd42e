// The rendering's data files: the light and fog time sheets, the colour sheets in both forms, the ".lit"
// light sets, the sound list and the music's track and package tables, each by its parser and again by
// its loading step through the engine's files; the music's area maps, the resource-definer scripts the
// light task applies, the effect scripts of the size-classed effects and the background models the sky's
// loader reads a frame at a time. The first byte picks the reader; what a sheet reads must write back the
// same.
#include <cstdlib>
#include <memory>
#include <string>

#include "client/core/GameState.h"
#include "client/core/TaskPair.h"
#include "client/render/LightSetFile.h"
#include "client/render/LightTask.h"
#include "client/render/RenderChains.h"
#include "client/render/TimeSheets.h"
#include "client/render/effects/ClassedEffects.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/xm/XmLights.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ModelFile.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/support/RenderDataFiles.h"

namespace {

// The parsers take the first seven values of the first byte, the loading steps the rest.
enum Reader : uint8_t {
    kNamedSheet,
    kVectorSheet,
    kColourSheet,
    kLightSet,
    kSoundList,
    kBgmTracks,
    kBgmPackages,
    // The border between the two groups, with value 7. LLVMFuzzerTestOneInput sends this reader
    // and those after it to FuzzLoader, so a new parser belongs above this line and a new loading
    // step below it.
    kLoadRecordSheets,
    kLoadVectorSheet,
    kLoadColourSheet,
    kLoadLightSet,
    kLoadSoundList,
    kLoadBgmTables,
    kLoadAreaMaps,
    kApplyDefiner,
    // Has no case of its own in FuzzLoader; its default branch handles it.
    kLoadEffectScripts,
    kLoadBackgrounds,
    // The number of readers, 17, and not a reader itself. It has to stay last, since the first
    // byte is reduced by it: byte 20 gives 20 % 17 = 3, which is kLightSet.
    kReaders
};

constexpr char kFuzzedPath[] = "resource/DATA/DAT_0007/fuzzed.dat";
// The same path as kFuzzedPath in UTF-16. The file is added under one and opened under the other,
// so they have to be changed together.
constexpr char16_t kFuzzedFile[] = u"resource/DATA/DAT_0007/fuzzed.dat";

// The music player and its area maps live for the process: the player starts its worker once.
BgmPlayer& Music() {
    // Held by pointer and not deleted, so no destructor runs at process exit. The one player also
    // serves all later inputs.
    static BgmPlayer* player = new BgmPlayer();
    return *player;
}
BgmAreaMap& Areas() {
    static BgmAreaMap* map = new BgmAreaMap();
    return *map;
}

// The earth's and then space's background models, each one the input, loaded by the backgrounds' loader
// routines (one element a frame) in the back-scene chain, which deletes them as it ends.
void LoadBackgrounds(QnMemoryFileSystem& files, std::string_view bytes) {
    // All eight models get the same bytes, whichever side reads them.
    for (const char* name : {"STARMAP_BASE", "SUN_SPACE", "EARTHBALL", "MOONBALL", "EARTHSKY_BASE",
                             "SUN_EARTH", "CLOUD_HIGH", "CLOUD_LOW"})
        files.AddFile(std::string("OBJECT/terrain/") + name + ".DET", bytes);
    CQnTask tasks;
    // Needs the graphics already set in the global block, so this function has to be called from
    // within FuzzLoader's graphics scope.
    CQnfHierarchy hierarchy(*QN::g_pGlobal->pGraphics);
    QN::g_pGlobal->pTask = &tasks;
    QN::g_pGlobal->pHierarchy = &hierarchy;
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotRend3DBs] =
        tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, InitRend3DBsTask, EndRend3DBsTask);
    // Selects one side, then the other, and gives each five frames. As the loader takes one
    // element a frame, a single frame would get no further than the first model.
    for (const int32_t side : {0, 1}) {
        state.screenSpacePair->Select(side);
        for (int frame = 0; frame < 5; ++frame) tasks.ExecuteAllTask();
    }
    // The tasks end before the game state is destroyed and while the hierarchy above still exists,
    // because the chain deletes its models as it ends.
    tasks.DeleteAllTask();
    DestroyGameState();
}

// A loading step over the input as its file, with the engine's files and graphics made for the input (the
// definer scripts add lights, fogs and particle sets to the graphics they run on).
void FuzzLoader(Reader reader, std::string_view bytes) {
    // A block of its own stands in for the engine's globals during this input. The previous
    // pointer is kept and put back at the end.
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    files.AddFile(kFuzzedPath, bytes);
    {
        // The inner scope destroys the graphics while the block is still the current one and the
        // file system and factory still exist.
        CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 64, 64);
        block.pGraphics = &graphics;
        D3DLIGHT9 light{};
        // This light and the fog below carry names the seeds use, so a sheet or script can refer
        // to something that exists. The seeds' LIT_NIGHT has no counterpart here.
        graphics.CreateLight(u"LIT_DAY", light, 1);
        graphics.CreateFog(u"FOG_DAY", 0, 0, 0, 0, 0, 0.0f, 1.0f, 0.0f, 1);
        switch (reader) {
            case kLoadRecordSheets: {
                LightTimeSheet lights;
                LoadLightTimeSheet(kFuzzedFile, lights);
                FogTimeSheet fogs;
                LoadFogTimeSheet(kFuzzedFile, fogs);
                break;
            }
            case kLoadVectorSheet:
            case kLoadColourSheet: {
                ColorTimeSheet sheet;
                LoadColorTimeSheet(
                    kFuzzedFile, sheet,
                    reader == kLoadVectorSheet ? ColorSheetForm::Vector : ColorSheetForm::Colour);
                // The load's result is not looked at, so after a refused file the sampling runs on
                // whatever the sheet then holds, which may be no keys.
                tagQN_4DVECTOR out;
                SampleColorTimeSheet(sheet, 0.5f, out, true);
                break;
            }
            case kLoadLightSet: {
                CXmLightSet set;
                LoadLightSetFile(kFuzzedFile, set);
                break;
            }
            case kLoadSoundList: {
                SoundEffectTable table;
                table.Load(kFuzzedFile);
                // The address of the first row in the sound list seed, so an unchanged seed asks
                // for a sound it has listed.
                table.PlaySE(1, 2, 0, 0);
                break;
            }
            case kLoadBgmTables:
                // Both tables are read from the same input. That is why this reader has two seeds,
                // one in each format.
                Music().LoadReverbTable(kFuzzedFile);
                Music().LoadPackageTable(kFuzzedFile);
                break;
            case kLoadAreaMaps:
                Areas().LoadEarthAreas(kFuzzedFile, 1);
                Areas().LoadSpaceAreas(kFuzzedFile);
                // The lookups run whether or not the loads succeeded, so they also meet maps that
                // an earlier input left behind.
                Areas().Lookup(BgmAreaMap::kEarth, 3.5f, 7.5f, 0.0f);
                Areas().Lookup(BgmAreaMap::kSpace, 1000.0f, -2000.0f, 0.0f);
                break;
            case kApplyDefiner:
                // The seed script defines LIT_DAY and FOG_DAY, which the graphics already have, so
                // applying it also covers names that are taken.
                graphics.ApplyResourceDefiner(kFuzzedFile);
                break;
            case kLoadBackgrounds:
                LoadBackgrounds(files, bytes);
                break;
            // Only kLoadEffectScripts comes here: the caller passes nothing below
            // kLoadRecordSheets, and the other loading steps have their cases above.
            default:
                // The sand pillar's three size classes read their scripts as it is made.
                for (const char* level : {"1", "2", "3"})
                    files.AddFile(
                        std::string("resource/DATA/DAT_0011/3DFX_PARTICLE_SANDPILLAR_LEVEL") + level + ".rdr",
                        bytes);
                // The three files have to be in place before this line, as the scripts are read
                // during construction.
                WeaponRdrEffect effect;
                effect.Render();
                break;
        }
    }
    // The block is a local, so leaving it installed would give the next user of the globals a
    // dangling pointer.
    QN::g_pGlobal = saved;
}

// Parses the sheet, rebuilds it key by key and samples it. A refused sheet ends the run without a
// finding.
void FuzzColorSheet(std::span<const uint8_t> bytes, ColorSheetForm form) {
    const auto keys = ReadColorTimeSheet(bytes, form);
    if (!keys) return;
    ColorTimeSheet sheet;
    for (const ColorKey& key : *keys) sheet.Append(key);
    tagQN_4DVECTOR out;
    // The start, the middle and a point just short of the end, so sampling also happens before the
    // first key and after the last.
    for (const float phase : {0.0f, 0.5f, 0.999f}) SampleColorTimeSheet(sheet, phase, out, true);
    // Only the colour form is written back and read again, and it is the number of keys that has
    // to match, not their values.
    if (form == ColorSheetForm::Colour) {
        const auto again = ReadColorTimeSheet(testsupport::WriteColorTimeSheet(*keys, form), form);
        if (!again || again->size() != keys->size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // There is no byte to pick a reader, and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    // A second view of the same bytes for the readers that take text. It copies nothing, may
    // contain zero bytes and is not zero-terminated.
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    const Reader reader = Reader(data[0] % kReaders);
    if (reader >= kLoadRecordSheets) {
        FuzzLoader(reader, text);
        return 0;
    }
    switch (reader) {
        case kNamedSheet: {
            const std::vector<NamedTimeKey> keys = ReadNamedTimeSheet(body);
            // Whatever was read has to survive writing and reading with the same number of keys;
            // an input that yields none is held to that as well.
            if (ReadNamedTimeSheet(testsupport::WriteNamedTimeSheet(keys)).size() != keys.size())
                std::abort();
            break;
        }
        case kVectorSheet:
            FuzzColorSheet(body, ColorSheetForm::Vector);
            break;
        case kColourSheet:
            FuzzColorSheet(body, ColorSheetForm::Colour);
            break;
        case kLightSet:
            ReadLightSetFile(body);
            break;
        case kSoundList:
            for (const SoundEffectRow& row : ReadSoundEffectList(text)) {
                // The parser has to leave out rows with an invalid address itself: a single one
                // among the rows it returns is a finding.
                if (!SoundEffectTable::IsValidAddress(row.category, row.entry, row.variant, row.subIndex))
                    std::abort();
            }
            break;
        case kBgmTracks:
            if (ReadBgmTrackTable(text).size() > kBgmMaxTracks) std::abort();
            break;
        // Only kBgmPackages is left for this branch.
        default: {
            uint32_t count = 0;
            // The 8 is the number of tracks the packages may refer to, and the check below uses
            // the same figure: tracks 0 to 7 pass, while -1 or 8 aborts.
            for (const BgmPackage& package : ReadBgmPackageTable(text, 8, count)) {
                // Comes before the loop because package.count is its bound, and a count above
                // kMaxEntries would take it past the entries.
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

// Makes one well-formed file of each format. Most serve twice, once for the parser and once for
// the loading step.
std::vector<std::string> KqFuzzSeeds() {
    LightSetRow row;
    row.name = u"SUN";
    row.light.Diffuse = {1, 1, 1, 1};
    const std::vector<uint8_t> namedSheet =
        testsupport::WriteNamedTimeSheet({{u"LIT_DAY", 0.25f}, {u"FOG_DAY", 0.5f}, {u"LIT_NIGHT", 0.75f}});
    // With keys at 0.1 and 0.6, the sampled phases 0, 0.5 and 0.999 fall before, between and after
    // them.
    const std::vector<uint8_t> vectorSheet = testsupport::WriteColorTimeSheet(
        {{0.1f, {1, 2, 3, 4}}, {0.6f, {0, 0, 1, 0}}}, ColorSheetForm::Vector);
    // A single key, so sampling has no second one to blend with.
    const std::vector<uint8_t> colourSheet =
        testsupport::WriteColorTimeSheet({{0.1f, {255, 128, 0, 64}}}, ColorSheetForm::Colour);
    // The same row twice, which makes a set with a duplicate name.
    const std::string lightSet = testsupport::WriteLightSetFile({row, row});
    const std::string soundList =
        testsupport::WriteSoundEffectList({{1, 2, 0, 0, u"a.wav", 4}, {13, 99, 2, 15, u"last.wav", 1}});
    const std::string tracks =
        testsupport::WriteBgmTrackTable({{u"town.wav", -3, -10, 500, 0.5f}, {u"field.wav", -1, -1, 1, 0.5f}});
    const std::string packages = testsupport::WriteBgmPackageTable(
        {{"Town", 0, {{0, -100, 0}, {1, -100, 2}}}, {"Field", 4, {{2, 0, 0}}}});
    QnResourceDefinitions definitions;
    definitions.lights.push_back(QnDefaultLightDefinition());
    definitions.lights.back().name = "LIT_DAY";
    definitions.fogs.push_back({"FOG_DAY", kQnFogOn | (D3DFOG_EXP2 << 4), 0xFF102040, 10, 900, 0.01f});
    QnParticleSetDefinition pillar{"3DFX_PARTICLE_SANDPILLAR_LEVEL1", 0, 64, "", {}};
    pillar.groups.push_back({QnEmitterDefinition{}});
    definitions.particleSets.push_back(pillar);
    QnModelFrame sky{.name = "sky", .id = 0x0001FFFF, .parent = -1};
    QnModelMesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, 0xFFFFFFFF, {0, 0}},
                     {{1, 0, 0}, {0, 0, 1}, 0xFFFFFFFF, {1, 0}},
                     {{0, 1, 0}, {0, 0, 1}, 0xFFFFFFFF, {0, 1}}};
    mesh.indices = {0, 1, 2};
    QnModelAttribute attribute;
    // Has to agree with the three indices above, which form one triangle over vertices 0 to 2.
    attribute.indexCount = 3;
    mesh.attributes = {attribute};
    sky.meshes = {mesh};
    // Exactly as long as an earth map. The first byte is then changed, so the map holds two
    // different values.
    std::string areas(BgmAreaMap::kEarthBytes, '\3');
    areas[0] = '\0';
    return {
        KqSeed(char(kNamedSheet), namedSheet),
        KqSeed(char(kVectorSheet), vectorSheet),
        KqSeed(char(kColourSheet), colourSheet),
        KqSeed(char(kLightSet), lightSet),
        KqSeed(char(kSoundList), soundList),
        KqSeed(char(kBgmTracks), tracks),
        KqSeed(char(kBgmPackages), packages),
        KqSeed(char(kLoadRecordSheets), namedSheet),
        KqSeed(char(kLoadVectorSheet), vectorSheet),
        KqSeed(char(kLoadColourSheet), colourSheet),
        KqSeed(char(kLoadLightSet), lightSet),
        KqSeed(char(kLoadSoundList), soundList),
        KqSeed(char(kLoadBgmTables), tracks),
        KqSeed(char(kLoadBgmTables), packages),
        KqSeed(char(kLoadAreaMaps), areas),
        KqSeed(char(kApplyDefiner), WriteResourceDefiner(definitions)),
        KqSeed(char(kLoadEffectScripts), WriteResourceDefiner(definitions)),
        KqSeed(char(kLoadBackgrounds), WriteModelFile({sky})),
    };
}
