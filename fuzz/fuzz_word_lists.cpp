// A word-list file read from untrusted bytes: a list that loads holds only non-empty, lower-case, unique
// words of at most 259 characters without line ends or full-width spaces; masking keeps a text's length (cut
// to 259) and its every character but those turned into the mask.
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "client/hud/WordFilter.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/WordListFiles.h"

namespace {

bool StoredForm(const std::u16string& word) {
    if (word.empty() || word.size() > WordFilterList::kMaxWord) return false;
    for (char16_t c : word)
        if ((c >= u'A' && c <= u'Z') || c == u'\r' || c == u'\n' || c == u'\u3000') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    files.AddFile("DICTIONARY/ct.dat", std::vector<std::uint8_t>(data, data + size));

    WordFilterList list;
    if (list.LoadFile(kWordFilterFolder, u"ct.dat")) {
        std::unordered_set<std::u16string> seen;
        for (const std::u16string& word : list.Words())
            if (!StoredForm(word) || !seen.insert(word).second) std::abort();
        // The file's own text as a chat line.
        std::u16string line;
        for (std::size_t i = 0; i + 1 < size; i += 2)
            line += static_cast<char16_t>(data[i] | data[i + 1] << 8);
        std::u16string masked;
        list.Mask(masked, line, kWordFilterMask);
        if (masked.size() != std::min(line.size(), WordFilterList::kMaxWord)) std::abort();
        for (std::size_t i = 0; i < masked.size(); ++i)
            if (masked[i] != line[i] && masked[i] != kWordFilterMask) std::abort();
        if (list.Match(masked) == 0 && list.Match(line) == 1) std::abort();
    }
    QN::g_pGlobal = saved;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    using testsupport::WordListFile;
    return {
        WordListFile({u"bad", u"BAD", u"ng\u3000word", std::u16string(300, u'q')}),
        WordListFile(u"names: Kq Filter Word List", u"character names", {u"\u6B7B", u"x\ry"}),
        "#Kq Filter Word List\r\n#narrow\r\nabc\r\n\r\nABC\r\n",
        "#no header\r\n#d\r\nw\r\n",
    };
}
