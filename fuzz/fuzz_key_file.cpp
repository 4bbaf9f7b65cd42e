// The key file, read from untrusted bytes. Whatever bindings the reader makes, the file the writer makes of
// them must read back to the same bindings (unless no row has a key).
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "client/sheetwindows/KeyConfigFile.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

using Labels = std::array<std::optional<std::u16string>, kKeyBindingRowCount>;

Labels LabelsOf(const ControlInput& input) {
    Labels labels;
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        labels[i] = key_file::LabelOf(input.GetBinding(kKeyBindingRows[i].action, ControlInput::kKeyDevice));
    return labels;
}

// The engine's file layer over one file in memory for the life of the object.
struct Files {
    Files() : saved(QN::g_pGlobal) {
        QN::g_pGlobal = &block;
        block.pFileSystem = &files;
        block.pFile = &factory;
    }
    ~Files() { QN::g_pGlobal = saved; }
    tagQN_GLOBAL block;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    tagQN_GLOBAL* saved;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files files;
    files.files.AddFile("kqkey.cfg", std::vector<std::uint8_t>(data, data + size));
    ControlInput first;
    key_file::ReadKeyFile(key_file::kFileName, first);
    const Labels labels = LabelsOf(first);
    if (!key_file::WriteKeyFile(u"saved.cfg", labels)) std::abort();
    // A file whose every row is without key holds no entry, and reads as a missing one.
    ControlInput second;
    if (key_file::ReadKeyFile(u"saved.cfg", second) && LabelsOf(second) != labels) std::abort();
    return 0;
}

// The default file our writer makes, one with set B, and one with the cases the reader must take.
std::vector<std::string> KqFuzzSeeds() {
    Files files;
    ControlInput input;
    key_file::ReadKeyFile(key_file::kFileName, input);
    key_file::WriteKeyFile(u"a.cfg", LabelsOf(input));
    Labels setB;
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        setB[i] = key_file::LabelOf(key_file::DefaultCode(kKeyBindingRows[i], key_file::DefaultSet::B));
    key_file::WriteKeyFile(u"b.cfg", setB);
    const auto a = files.files.ReadFile("a.cfg");
    const auto b = files.files.ReadFile("b.cfg");
    const std::string hand =
        "Battle_Mode = tab\r\nMove_Front = W\r\nJump = W\r\nReload=\r\nAccel = left shift\r\n"
        "#Shield = Q\r\nRoll_Left = " +
        std::string(300, 'Q') + "\r\nRoll_Right = \x83\x41\r\n";
    return {std::string(a->begin(), a->end()), std::string(b->begin(), b->end()), hand};
}
