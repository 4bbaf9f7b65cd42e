#include "updater_dll/show_info.h"

#include <array>
#include <cstdio>

#include "platform/text/Utf8.h"
#include "platform/window/WindowMessages.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"

namespace updater {

namespace {

// The lists of the version resource definition, searched when the first translation has no value.
constexpr std::array<std::uint16_t, 12> kCodePages{0,    932,  949,  950,  1200, 1250,
                                                   1251, 1252, 1253, 1254, 1255, 1256};
constexpr std::array<std::uint16_t, 45> kLanguages{
    0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C,
    0x040D, 0x040E, 0x040F, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418,
    0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0804, 0x0807, 0x0809,
    0x080A, 0x080C, 0x0810, 0x0813, 0x0814, 0x0816, 0x081A, 0x0C0C, 0x100C};
// The longest value copied out of a version resource.
constexpr std::size_t kValueLimit = 260;

// The text of the dialog, kept until the next call.
std::u16string versionText;

std::optional<std::u16string> QueryString(const platform::VersionResource& resource,
                                          platform::VersionTranslation translation,
                                          std::u16string_view valueName) {
    char table[16];
    std::snprintf(table, sizeof table, "%04x%04x", translation.language, translation.codePage);
    const std::u16string subBlock =
        u"\\StringFileInfo\\" + platform::Utf8ToUtf16(table) + u"\\" + std::u16string(valueName);
    std::optional<std::u16string> value = resource.Query(subBlock);
    if (value && value->size() > kValueLimit) value->resize(kValueLimit);
    return value;
}

}  // namespace

std::optional<VersionBlock> LoadVersionBlock(std::u16string_view fileName) {
    std::optional<platform::VersionResource> resource =
        platform::ReadVersionResource(platform::Utf16ToUtf8(fileName));
    if (!resource || !resource->Query(u"\\VarFileInfo\\Translation")) return std::nullopt;
    const platform::VersionTranslation translation = *resource->FirstTranslation();
    return VersionBlock{std::move(*resource), translation};
}

std::u16string QueryVersionString(const VersionBlock& block, std::u16string_view valueName) {
    if (std::optional<std::u16string> value = QueryString(block.resource, block.translation, valueName))
        return *value;
    for (const std::uint16_t codePage : kCodePages) {
        for (const std::uint16_t language : kLanguages) {
            if (std::optional<std::u16string> value =
                    QueryString(block.resource, {language, codePage}, valueName))
                return *value;
        }
    }
    return {};
}

std::u16string FileVersionString(std::u16string_view fileName, std::u16string_view valueName) {
    const std::optional<VersionBlock> block = LoadVersionBlock(fileName);
    return block ? QueryVersionString(*block, valueName) : std::u16string();
}

std::u16string FormatVersionText(std::u16string_view libraryName) {
    std::u16string text;
    text += u"TITLE : " + std::u16string(kProductTitle) + u"\r\n";
    text += u"EXEC VERSION : " + FileVersionString(kStartProgramFile, u"FileVersion") + u"\r\n";
    text += u"EXEC DLL NAME : " + std::u16string(libraryName) + u"\r\n";
    text += u"DLL VERSION : " + FileVersionString(kUpdaterLibraryFile, u"FileVersion") + u"\r\n";
    text += u"KQCLIENT VERSION : " + FileVersionString(kClientFile, u"FileVersion") + u"\r\n";
    if (text.size() > kVersionTextLimit) text.resize(kVersionTextLimit);
    return text;
}

void ShowVersionInfo(const char16_t* libraryName, const char16_t*) {
    versionText = FormatVersionText(libraryName ? std::u16string_view(libraryName) : std::u16string_view());
    ShowUpdaterDialog(VersionDialogTemplate(), VersionDialogProc);
}

bool VersionDialogProc(platform::dialog::Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t) {
    switch (message) {
        case platform::WM_INITDIALOG:
            dialog.SetText(IDC_VERSION_TEXT, versionText);
            dialog.SetCaption(std::u16string(kProductTitle) + u"のバージョン情報");
            return true;
        case platform::WM_COMMAND:
            if (wParam != IDC_VERSION_OK) return false;
            dialog.End(1);
            return true;
        case platform::WM_CLOSE:
            dialog.End(1);
            return true;
        default:
            return false;
    }
}

}  // namespace updater
