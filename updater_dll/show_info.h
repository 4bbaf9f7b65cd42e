#pragma once
// The version dialog 102: the product title and the file versions of the start program, the updater
// library and the game client.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/Dialog.h"
#include "platform/resources/VersionResource.h"

namespace updater {

// The version text is cut to this many characters.
inline constexpr std::size_t kVersionTextLimit = 1024;

// The file's version resource and its first translation; no value when it has none.
struct VersionBlock {
    platform::VersionResource resource;
    platform::VersionTranslation translation;
};
std::optional<VersionBlock> LoadVersionBlock(std::u16string_view fileName);
// The value under the block's first translation, else under the first of the usual code pages and
// languages that has it; empty when none has.
std::u16string QueryVersionString(const VersionBlock& block, std::u16string_view valueName);
// The value of the file found by its name in the current folder; empty without one.
std::u16string FileVersionString(std::u16string_view fileName, std::u16string_view valueName);

// The five lines of the dialog, for the library file name that the caller gave.
std::u16string FormatVersionText(std::u16string_view libraryName);
void ShowVersionInfo(const char16_t* libraryName, const char16_t* mutexName);
bool VersionDialogProc(platform::dialog::Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam);

}  // namespace updater
