#pragma once

#include <cstdint>

#include "client/hud/TargetSelection.h"
#include "qn/math/QnMath.h"

class CXmObjectData;
class PlayerObject;

// Clicks in the 3D view: a press selects what lies under the cursor, a double click selects it and runs
// the command that belongs to it, and a release over an item, an NPC or a facility shows the status tip.
// The four TCBs run in the HUD task (the picking and release checks at 0x100, the tip's creation at
// 0x200 and its control at 0x300).

// The pick kinds the owners register their objects under.
namespace pick_kind {
inline constexpr std::uint32_t kPlayer = 1;
inline constexpr std::uint32_t kSpaceItem = 2;
inline constexpr std::uint32_t kFootItem = 4;
inline constexpr std::uint32_t kFacility = 16;
inline constexpr std::uint32_t kBackgroundObject = 32;
inline constexpr std::uint32_t kBackgroundNpc = 64;
inline constexpr std::uint32_t kOwnPlayer = 256;
// Every kind on foot; in a machine the items of kind 4 cannot be picked.
inline constexpr std::uint32_t kOnFootMask = 0xfff;
inline constexpr std::uint32_t kInMachineMask = 0xffb;
// The tip's objects: kinds 2, 4, 16 and 64 (without 4 in a machine).
inline constexpr std::uint32_t kTipOnFootMask = 0x56;
inline constexpr std::uint32_t kTipInMachineMask = 0x52;
}  // namespace pick_kind

void PickingCheckTcb();
void ReleaseCheckTcb();
void CreatePickingObjectToolTip();
void ControlPickingToolTipTcb();

// The nearest target of the mask's kinds under the cursor within GetPickDistance; null for none.
CXmObjectData* PickAtCursor(std::uint32_t kindMask);
// 50 in a machine, 10 on foot.
float GetPickDistance();
// The pick mask of the clicks: all kinds on foot, all but 4 in a machine.
std::uint32_t GetPickMask();
void PickUnderCursor();
// The word of the selection's command, or null when it has none.
const char16_t* SelectionCommandWord();

// 1 when the clicked player was selected; 0 for none, the own player or a player the own account may
// not target.
std::int32_t SelectPlayerObject(const PlayerObject* own, const PlayerObject* clicked);
std::int32_t SelectPlayerById(std::int32_t playerId);
// 1 when the account may use items of the pack's template and the item was selected.
std::int32_t SelectSpaceItem(const KQ_ItemIDPack& pack);
void SelectFacility(const FacilityRef& facility);
void SelectBackgroundNpc(const KQ_ItemIDPack& pack);
void SelectBackgroundObject(const KQ_ItemIDPack& pack);

// True when the point projects outside the screen or outside depths 0 to 1.
bool IsOffScreen(const tagQN_3DVECTOR& position);
bool GetPlayerPosition(std::int32_t playerId, tagQN_3DVECTOR& position);
// Clears the selection when it is that player.
void ReleasePlayerTarget(std::int32_t playerId);
