// The character filters' bit-set files, loaded through the engine's files as the chat and name filters
// are: a filter that loads lets through exactly the units its bits allow.
#include <cstdlib>
#include <string>

#include "client/gamewindow/CharacterFilter.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    files.AddFile("resource/DATA/DAT_0003/charafilter_name.lst",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    CharacterFilter filter;
    filter.Load(u"resource/DATA/DAT_0003/charafilter_name.lst");
    // A filter without bits leaves the text whole; one with bits keeps only what they allow.
    const std::u16string original = u"aZ\u3042\u30A2 9\uFFFF";
    tagQN_STRING text(original);
    filter.Strip(text);
    if (text.str() != original) {
        for (const char16_t unit : text.str()) {
            if (!filter.Allows(unit)) std::abort();
        }
    }
    QN::g_pGlobal = saved;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    for (const std::u16string& allowed : {std::u16string(u"abc\u3042"), std::u16string()}) {
        tagQN_BITSET bits;
        bits.Resize(tagQN_BITSET::kMaxBits);
        for (const char16_t unit : allowed) bits.Set(unit, true);
        const std::vector<uint8_t> bytes = bits.WriteFile();
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    tagQN_BITSET few;
    few.Resize(9);
    few.Set(8, true);
    const std::vector<uint8_t> bytes = few.WriteFile();
    seeds.emplace_back(bytes.begin(), bytes.end());
    return seeds;
}
