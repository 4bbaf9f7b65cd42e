// The asset library's readers: the text parser's lines, the counted strings of its data files, the
// 32-bit counted strings of the player's files, the human data file and texture list, the wear list, the
// material-replacement file, the 3D object file and the SE list. The first byte picks the reader.
#include <cstdlib>
#include <string>

#include "client/xm/ObjectTree.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmHumanData.h"
#include "client/xm/XmMaterialGroup.h"
#include "client/xm/XmMotionSE.h"
#include "client/xm/XmParser.h"
#include "client/xm/XmWearData.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/string/QnCodePage.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

// Reads strings until one fails.
class Strings : public CXmFileBase {
  public:
    // Called through LoadData. A string that cannot be read is the expected end of the input, so
    // the result is true regardless; what counts is that no string exceeds kMaxString.
    bool ReadBody(tagQN_FILE* file, uint16_t) override {
        std::u16string text;
        while (ReadString(file, text)) {
            if (text.size() > kMaxString) std::abort();
        }
        return true;
    }
};

// The device in reader 6 is static and lives through the whole run, so calls kept by it would pile
// up from input to input.
std::unique_ptr<QnDeviceBackEnd> QuietDevice() {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    backEnd->keepCalls = false;
    return backEnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    QnMemoryFileSystem files;
    CQnFile file{files};
    // The globals point at this call's local objects, so they have to be cleared before it
    // returns.
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    g.pFileSystem = &files;
    g.pFile = &file;
    // The same body is stored under several names because the readers are given paths with
    // different extensions.
    files.AddFile("data.xohd", std::string_view(body));
    files.AddFile("data.xowl", std::string_view(body));
    files.AddFile("data.xmtg", std::string_view(body));
    files.AddFile("OBJECT/data.xobj", std::string_view(body));
    files.AddFile("data.xsel", std::string_view(body));
    // The remainder maps any byte to a reader: 5 and 14 both pick the wear list.
    const int reader = data[0] % 9;
    if (reader == 3) {
        CXmHumanDataManager humans;
        humans.LoadData(u"data.xohd", 1);
    } else if (reader == 4) {
        CXmHumanDataManager humans;
        humans.LoadTextureList(u"data.xohd");
    } else if (reader == 5) {
        CXmWearDataManager wear;
        wear.LoadData(u"data.xowl");
    } else if (reader == 6) {
        // The replaced materials are made on a device that keeps no calls.
        static CQnGraphics graphics(QuietDevice(), 16, 16);
        // Set for this branch alone and put back to null at its end, so the other readers run
        // without a graphics object.
        g.pGraphics = &graphics;
        CXmMaterialGroup group;
        group.ReplaceLoadData(u"data.xmtg");
        g.pGraphics = nullptr;
    } else if (reader == 7) {
        CXm3DObject object;
        object.LoadData(u"OBJECT/data.xobj");
        // The load's result is not looked at, so the loop also walks whatever elements a failed
        // load leaves.
        for (uint32_t i = 0; i < object.ElementCount(); ++i) object.GetDET(i);
    } else if (reader == 8) {
        CXmMotionSEList list;
        list.LoadData(u"data.xsel");
    } else if (reader == 0) {
        CXmParser parser;
        parser.ParseTextFile(u"data.xohd");
        // The same bytes go in once more as a single line, with any line breaks still inside.
        parser.ParseLine(QnMultiByteToWide(body));
    } else if (reader == 1) {
        Strings strings;
        strings.LoadData(u"data.xohd", 1);
    } else if (tagQN_FILE* opened =
                   file.CreateFileObject(u"data.xohd", kQnGenericRead, kQnOpenExisting, 0, 1)) {
        // Reader 2 is the one left over. This function takes an open file and a limit directly, so
        // the branch opens and closes the file itself.
        std::u16string text;
        while (ReadCountedString(opened, 259, text)) {
            // The limit passed in is 259 units, so a longer string means that the count was not
            // checked.
            if (text.size() > 259) std::abort();
        }
        file.DeleteFileObject(opened);
    }
    // The file system and file object end with this call, and the next input sets its own.
    g.pFileSystem = nullptr;
    g.pFile = nullptr;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // One seed per reader, in order; '\10' is octal and means 8. The two handwritten binary seeds
    // pass their lengths, 10 and 8, because a zero byte would otherwise end the string. In the
    // first, a u16 1 is followed by the two-unit string "hi" and an empty one; in the second, the
    // count before "hi" takes four bytes.
    return {
        KqSeed('\0', "BEGIN SCENE\r\na = 1.5f\r\nf(a, \"two words\") # note\r\n= bad\r\n"),
        KqSeed('\1', std::string("\x01\x00\x02\x00h\x00i\x00\x00\x00", 10)),
        KqSeed('\2', std::string("\x02\x00\x00\x00h\x00i\x00", 8)),
        KqSeed('\3', testsupport::WriteHumanDataFile({.structures = {{1, u"m.DET", u"f.DET"}},
                                                      .headParts = {{5, u"h.DET", u"", 1, u"pick"}}})),
        KqSeed('\4', testsupport::WriteHumanTextureList({{3, u"mb", u"mh", u"fb", u"fh"}})),
        KqSeed('\5', testsupport::WriteWearList({{.version = 0x0101, .id = 2, .materials = {9}},
                                                 {.id = 1, .materials = {1, 2}, .det1 = u"a"}})),
        KqSeed('\6', testsupport::WriteMaterialReplacementFile({{4, u"hull_LOF", {}}})),
        KqSeed('\7', testsupport::WriteObjectFile(7, 1.0f, {u"lod0.DET", u"sub/lod1.DET"})),
        KqSeed('\10',
               testsupport::WriteSEList(
                   {{u"walk",
                     {{.start = 15, .living = 20, .type = 2},
                      {.start = 0, .type = 1, .resources = {{.frequency = 40}, {.frequency = 60}}}}}})),
    };
}
