/*
 * Gives names to window numbers, so that code can refer to a window without knowing its class. The
 * values are distinct and rise down the list, with gaps between them; the array at the end gathers
 * the develop windows for code that has to look at each of them.
 */
#pragma once

#include <cstdint>

// The ids of the game windows that other subsystems reach through the registry.
namespace window_id {

// Starts a run of three: develop window, production list, product preview. The C and D groups
// repeat it from 226 and 230, so kProductPreviewD is 230 + 2 = 232.
inline constexpr std::int32_t kDevelop = 212;
inline constexpr std::int32_t kProductionList = 213;
inline constexpr std::int32_t kProductPreview = 214;
inline constexpr std::int32_t kProduction216 = 216;
inline constexpr std::int32_t kProduction217 = 217;
inline constexpr std::int32_t kRepair = 219;
// The B group has a develop window only. It stands last in kDevelopWindowIds although 222 is below
// the C and D ids, so that array is not in numeric order.
inline constexpr std::int32_t kDevelopB = 222;
inline constexpr std::int32_t kDevelopC = 226;
inline constexpr std::int32_t kProductionListC = 227;
inline constexpr std::int32_t kProductPreviewC = 228;
inline constexpr std::int32_t kDevelopD = 230;
inline constexpr std::int32_t kProductionListD = 231;
inline constexpr std::int32_t kProductPreviewD = 232;
inline constexpr std::int32_t kBackpack = 242;
inline constexpr std::int32_t kContainer = 243;
inline constexpr std::int32_t kHangar = 244;
inline constexpr std::int32_t kJournal = 247;
inline constexpr std::int32_t kMainMenu = 249;
inline constexpr std::int32_t kMachine = 253;
inline constexpr std::int32_t kCharacter = 254;
inline constexpr std::int32_t kWeapon = 257;
inline constexpr std::int32_t kWeaponList = 258;
inline constexpr std::int32_t kRadar = 259;
inline constexpr std::int32_t kSkill = 265;
inline constexpr std::int32_t kBank = 266;
inline constexpr std::int32_t kShopBuy = 269;
inline constexpr std::int32_t kShopSell = 270;
inline constexpr std::int32_t kTrade = 271;
inline constexpr std::int32_t kTradeList = 272;
inline constexpr std::int32_t kAutopilot = 274;
inline constexpr std::int32_t kLaunch = 277;
inline constexpr std::int32_t kReentry = 278;
inline constexpr std::int32_t kItemUse284 = 284;
inline constexpr std::int32_t kLoot = 287;
inline constexpr std::int32_t kPutDown = 297;
inline constexpr std::int32_t kCoordinate = 298;
inline constexpr std::int32_t kMining = 299;
inline constexpr std::int32_t kDebugConsole = 305;

}  // namespace window_id

// The development windows of the four facility kinds, in the order they are looked at.
inline constexpr std::int32_t kDevelopWindowIds[] = {window_id::kDevelop, window_id::kDevelopC,
                                                     window_id::kDevelopD, window_id::kDevelopB};
