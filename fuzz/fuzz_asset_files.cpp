// The asset library's readers: the text parser's lines, the counted strings of its data files and the
// 32-bit counted strings of the player's files. The first byte picks the reader.
#include <cstdlib>
#include <string>

#include "client/player/ObjectTree.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmParser.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/string/QnCodePage.h"

namespace {

// Reads strings until one fails.
class Strings : public CXmFileBase {
  public:
    bool ReadBody(tagQN_FILE* file, uint16_t) override {
        std::u16string text;
        while (ReadString(file, text)) {
            if (text.size() > kMaxString) std::abort();
        }
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    QnMemoryFileSystem files;
    CQnFile file{files};
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    g.pFileSystem = &files;
    g.pFile = &file;
    files.AddFile("data.xohd", std::string_view(body));
    if (data[0] % 3 == 0) {
        CXmParser parser;
        parser.ParseTextFile(u"data.xohd");
        parser.ParseLine(QnMultiByteToWide(body));
    } else if (data[0] % 3 == 1) {
        Strings strings;
        strings.LoadData(u"data.xohd", 1);
    } else if (tagQN_FILE* opened =
                   file.CreateFileObject(u"data.xohd", kQnGenericRead, kQnOpenExisting, 0, 1)) {
        std::u16string text;
        while (ReadCountedString(opened, 259, text)) {
            if (text.size() > 259) std::abort();
        }
        file.DeleteFileObject(opened);
    }
    g.pFileSystem = nullptr;
    g.pFile = nullptr;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    return {
        KqSeed('\0', "BEGIN SCENE\r\na = 1.5f\r\nf(a, \"two words\") # note\r\n= bad\r\n"),
        KqSeed('\1', std::string("\x01\x00\x02\x00h\x00i\x00\x00\x00", 10)),
        KqSeed('\2', std::string("\x02\x00\x00\x00h\x00i\x00", 8)),
    };
}
