/*
 * Translates between the key file's text, input codes and the labels of the key rows. Reading goes
 * from file bytes through the config parser and CodeOfValue to bindings in ControlInput; writing
 * goes from labels to one complete text, which is built before the file is touched. The row table
 * drives both directions, and its order decides which row keeps a key named twice.
 */
#include "client/sheetwindows/KeyConfigFile.h"

#include "chrCommon/chrConfig.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace key_file {
namespace {

// Only ASCII letters: a byte of a double-byte character must stay as it is.
std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The device sits above the low 16 bits: 0x00010005 belongs to device 1.
std::int32_t DeviceOf(std::int32_t code) { return code >> 16; }

// kNoInput carries no device of its own (-1 shifted by 16 is still -1), so clearing an action
// names the keyboard explicitly.
void Bind(ControlInput& input, std::int32_t action, std::int32_t code) {
    input.SetBinding(action, code,
                     code == ControlInput::kNoInput ? ControlInput::kKeyDevice : DeviceOf(code));
}

// Without the kNoInput test, actions that have no key would count as sharing one.
bool IsBoundTo(const ControlInput& input, std::int32_t action, std::int32_t code) {
    return code != ControlInput::kNoInput && input.GetBinding(action, DeviceOf(code)) == code;
}

std::optional<std::string> ReadText(const char16_t* path) {
    CQnFile* files = QN::g_pGlobal ? QN::g_pGlobal->pFile : nullptr;
    tagQN_FILE* file = files ? files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return std::nullopt;
    // Copied with its length before the file object, which owns the buffer, is deleted.
    std::string text(reinterpret_cast<const char*>(file->GetBuffer()), file->GetSize());
    files->DeleteFileObject(file);
    return text;
}

}  // namespace

std::int32_t CodeOfValue(std::string_view value) {
    // The limit counts the bytes as stored, before decoding.
    if (value.size() > kMaxValueBytes) return ControlInput::kNoInput;
    const std::optional<std::u16string> name = platform::DecodeCp932(UpperAscii(value));
    return name ? ControlInput::CodeOfEnabledName(name->c_str()) : ControlInput::kNoInput;
}

std::int32_t DefaultCode(const KeyBindingRow& row, DefaultSet set) {
    const char16_t* name = set == DefaultSet::A ? row.setA : row.setB;
    return name ? ControlInput::CodeOfEnabledName(name) : ControlInput::kNoInput;
}

std::u16string LabelOf(std::int32_t code) {
    const char16_t* name = ControlInput::NameOfInput(code);
    return name ? std::u16string(name) : std::u16string(kNoKeyText);
}

bool ReadKeyFile(const char16_t* path, ControlInput& input) {
    devUZI::chrConfig config;
    if (const std::optional<std::string> text = ReadText(path)) config.Parse(*text);
    // Clearing comes first so that a row absent from the file ends without a key instead of
    // keeping its earlier one.
    for (const KeyBindingRow& row : kKeyBindingRows) Bind(input, row.action, ControlInput::kNoInput);
    // A file that could not be read leaves the config empty too, so both cases take the defaults.
    if (config.IsEmpty()) {
        for (const KeyBindingRow& row : kKeyBindingRows)
            Bind(input, row.action, DefaultCode(row, DefaultSet::A));
        return false;
    }
    for (const KeyBindingRow& row : kKeyBindingRows) {
        std::string value;
        if (!config.GetString(row.fileName, value)) continue;
        const std::int32_t code = CodeOfValue(value);
        Bind(input, row.action, code);
        // Takes the key from whichever other action holds it. If Reload and then Move_Front name
        // R, Move_Front gets R and Reload ends without a key. A value that names no key takes
        // nothing from the others.
        for (const KeyBindingRow& other : kKeyBindingRows)
            if (other.action != row.action && IsBoundTo(input, other.action, code))
                Bind(input, other.action, ControlInput::kNoInput);
    }
    return true;
}

std::optional<std::string> BuildKeyFileText(
    std::span<const std::optional<std::u16string>, kKeyBindingRowCount> labels) {
    std::string text;
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i) {
        if (!labels[i] || labels[i]->empty()) continue;
        const KeyBindingRow& row = kKeyBindingRows[i];
        std::string name;
        // For the no-key label the name stays empty, and the line ends after " = ".
        if (*labels[i] != kNoKeyText) {
            std::optional<std::string> encoded = platform::EncodeCp932(*labels[i]);
            // One unwritable name refuses the whole text, not just its row.
            if (!encoded || encoded->size() > kMaxValueBytes) return std::nullopt;
            name = std::move(*encoded);
        }
        std::optional<std::string> description = platform::EncodeCp932(row.description);
        if (!description) return std::nullopt;
        // The description brings its own line end. With the label TAB the first row continues as
        // "Battle_Mode = TAB", then an empty line.
        text += *description;
        text += row.fileName;
        text += " = ";
        text += name;
        text += "\r\n\r\n";
    }
    return text;
}

bool WriteKeyFile(const char16_t* path,
                  std::span<const std::optional<std::u16string>, kKeyBindingRowCount> labels) {
    const std::optional<std::string> text = BuildKeyFileText(labels);
    CQnFile* files = QN::g_pGlobal ? QN::g_pGlobal->pFile : nullptr;
    // Tested before the file is created, so a refused text leaves the old file alone.
    if (!text || !files) return false;
    // Written whole on close: the file system makes the new file beside the old and renames it into place.
    tagQN_FILE* file = files->CreateFileObject(path, kQnGenericWrite, kQnCreateAlways, 0, 1);
    if (!file) return false;
    if (!file->Write(text->data(), static_cast<std::uint32_t>(text->size()))) {
        // Abandoned, not closed, because closing would put the incomplete file in place of the old
        // one.
        files->AbandonFileObject(file);
        return false;
    }
    // The replacement happens in this call, so its result decides whether the write succeeded.
    return files->DeleteFileObject(file);
}

}  // namespace key_file
