// The model layer's readers: the part file of a model's element table and the transform-key file of its
// thrusters; the first byte picks the reader (even: part file) and feeds its look-ups.
#include <string>

#include "client/app/GameState.h"
#include "client/model/ElementTable.h"
#include "client/model/TransformAnimation.h"
#include "client/objectdata/ObjectDataManager.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ModelFiles.h"

namespace {

void ReadPartFile(uint8_t variant) {
    ElementTable table;
    table.Load(u"model.bin");
    ElementEntry entry;
    for (int32_t i = 0; table.GetEntry(i, entry); ++i) {
    }
    for (const int32_t kind : {0, 40, 53}) {
        table.ApplyPartVariant(kind, 0, variant);
        table.GetPartVariantCount(kind, 0);
    }
}

void ReadTransformKeys(uint8_t set) {
    ObjectDataManager objects;
    GetGameState()->objectDataManager = &objects;
    {
        TransformAnimation animation;
        animation.Load(u"model.bin");
        for (const float time : {0.0f, 1.0f, 1e9f}) animation.SetKeySet(set >> 1, time);
        animation.SetKeySet(-1, 0.0f);
    }
    GetGameState()->objectDataManager = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    QnMemoryFileSystem files;
    CQnFile file{files};
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    g.pFileSystem = &files;
    g.pFile = &file;
    files.AddFile("model.bin", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (data[0] % 2 == 0)
        ReadPartFile(data[0] >> 1);
    else
        ReadTransformKeys(data[0]);
    g.pFileSystem = nullptr;
    g.pFile = nullptr;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    testsupport::PartFileFixture parts;
    parts.entries.resize(144);
    testsupport::PartSetFixture set;
    set.pairRecords = 1;
    set.quadRecords = 1;
    set.variantGroups = {
        {.type = 2,
         .records = {{.lastPair = 4, .pairs = {{1, u"a"}, {2, u"b"}, {3, u"c"}, {4, u"d"}, {5, u"e"}}}}}};
    parts.defaults = {set};
    parts.groups = {{.partKind = 53, .sets = {set}}};

    testsupport::TransformKeyFileFixture keys;
    keys.tracks = {
        {.name = u"left",
         .lists = {{.setNumber = 0, .keys = {{.time = 0.5f, .flameKind = 0}, {.time = 2, .flameKind = -1}}},
                   {.setNumber = 3, .keys = {{}}}}},
        {.name = u"", .lists = {}}};
    return {KqSeed('\2', testsupport::WritePartFile(parts)),
            KqSeed('\3', testsupport::WriteTransformKeyFile(keys))};
}
