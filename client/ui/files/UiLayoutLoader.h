#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CUiLayout;
class CUiLayoutRegistry;

// The layout files of the client.
inline constexpr char16_t kLayoutCommonFile[] = u"./resource/DATA/DAT_0003/LAYOUT_COMMON.LBD";
inline constexpr char16_t kLayoutTsFile[] = u"./resource/DATA/DAT_0003/LAYOUT_TS.LBD";
inline constexpr char16_t kLayoutVornFile[] = u"./resource/DATA/DAT_0003/LAYOUT_VORN.LBD";
inline constexpr char16_t kLayoutLogonFile[] = u"./resource/DATA/DAT_0003/LOGON_LAYOUT.LBD";

// A layout file through the untagged serial archive: the narrow magic "WL", the version 3, an unsigned
// 32-bit layout count and the layouts. Bytes after the last layout are ignored.
inline constexpr char kUiLayoutMagic[] = "WL";
inline constexpr uint32_t kUiLayoutVersion = 3;

// Reads layout files into a registry; holds nothing between loads.
class CUiLayoutLoader {
  public:
    // One whole file through the engine's file layer. False for a missing file, a wrong magic or
    // version (the registry unchanged), or a failed layout (those read stay registered).
    bool Load(CUiLayoutRegistry& registry, const char16_t* fileName);
};

// The layouts of the game's in-game screens by the character's nation (1: TS).
const char16_t* UiGameLayoutFile(int32_t nation);

// The whole file of the layouts, in their order.
std::vector<uint8_t> UiWriteLayoutFile(const std::vector<const CUiLayout*>& layouts);
