// The model layer's readers: the part file of a model's element table.
#include <string>

#include "client/model/ElementTable.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ModelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    QnMemoryFileSystem files;
    CQnFile file{files};
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    g.pFileSystem = &files;
    g.pFile = &file;
    files.AddFile("parts.bin", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    ElementTable table;
    table.Load(u"parts.bin");
    ElementEntry entry;
    for (int32_t i = 0; table.GetEntry(i, entry); ++i) {
    }
    for (const int32_t kind : {0, 40, 53}) {
        table.ApplyPartVariant(kind, 0, data[0]);
        table.GetPartVariantCount(kind, 0);
    }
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
    return {KqSeed('\1', testsupport::WritePartFile(parts))};
}
