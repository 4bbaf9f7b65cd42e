/*
 * Answers the HUD port by passing each call to the free function or shared object that does the
 * work. The class keeps no state of its own, so what a call changes lives in the message column,
 * the target selection, the marker sets and the like. What the methods add is small: casts between
 * signed and unsigned ids, a range check on the filter list, and the masked copy of a chat text.
 */
#include "client/hud/HudManager.h"

#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/hud/CityNameTitle.h"
#include "client/hud/CommandRegistry.h"
#include "client/hud/DetailPanelSkin.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/HudMarkerSet.h"
#include "client/hud/MachineActions.h"
#include "client/hud/ShieldChange.h"
#include "client/hud/TargetSelection.h"
#include "client/hud/WeaponChange.h"
#include "client/hud/WordFilter.h"
#include "client/hud/WorldPicking.h"

HudManager& HudManager::GetInstance() {
    static LongLivedSlot<HudManager> manager;
    return manager.Get();
}

// The port's sequence is the banner id and flag is the keep value: 0 plays the message in the
// column once, 1 holds it until stopped.
void HudManager::PlayAnimMessage(std::uint32_t sequence, std::uint32_t message, std::int32_t flag) {
    HudAnimMessage::GetInstance().Play(std::int32_t(sequence), std::int32_t(message), flag);
}
void HudManager::StopAnimMessage(std::uint32_t message) { StopHudAnimMessage(std::int32_t(message)); }
// Also true while the message still waits behind its banner, since FindSlot does not look at the
// released mark.
bool HudManager::IsAnimMessageShowing(std::uint32_t message) const {
    return HudAnimMessage::GetInstance().IsShowing(std::int32_t(message));
}
void HudManager::StopAllAnimMessages() { HudAnimMessage::GetInstance().StopAll(); }
// The leading :: selects the free function of the same name; without it the method would call
// itself without end. The same holds for the other forwards written this way.
void HudManager::UpdateBodyDamageWarning() { ::UpdateBodyDamageWarning(); }
void HudManager::UpdateWeaponBrokenWarning() { ::UpdateWeaponBrokenWarning(); }
void HudManager::UpdateOverloadWarning() { ::UpdateOverloadWarning(); }
void HudManager::PlayAnimMessage4609() { ::PlayAnimMessage4609(); }
void HudManager::PlayAnimMessage4611() { ::PlayAnimMessage4611(); }
void HudManager::PlayAnimMessage4613() { ::PlayAnimMessage4613(); }
// The marker set is made if the player has none yet, even when the call disarms.
void HudManager::SetDirectionArmed(PlayerObject& player, bool armed) {
    GetHudMarkerSet(player).SetDirectionArmed(armed);
}
void HudManager::UpdateAmmunitionWarning() { ::UpdateAmmunitionWarning(); }

tagQN_TCB* HudManager::ShowCityName(tagQN_TASK* task, std::uint32_t id, const char16_t* sequenceName,
                                    const char16_t* patternName, std::int32_t repeat) {
    return ::ShowCityName(task, id, sequenceName, patternName, repeat);
}
void HudManager::ClearTargetSelection() { TargetSelection::GetInstance().Clear(); }
std::int32_t HudManager::SelectPlayerById(std::int32_t playerId) { return ::SelectPlayerById(playerId); }
bool HudManager::GetTargetedPlayerId(std::int32_t& playerId) const {
    return TargetSelection::GetInstance().GetPlayerId(playerId);
}
// The chosen members are the friends checked in the community window, read when the chat is
// opened.
void HudManager::StartGroupChatWithChosenMembers() {
    CommandRegistry::GetInstance().OpenCheckedFriendsGroupChat();
}
std::int32_t HudManager::SelectSpaceItem(const KQ_ItemIDPack& item) { return ::SelectSpaceItem(item); }
void HudManager::SelectBackgroundObject(const KQ_ItemIDPack& object) { ::SelectBackgroundObject(object); }
bool HudManager::LoadWordFilters() { return WordFilter::GetInstance().LoadAll(); }
void HudManager::ReopenShopBuyWindow(std::int32_t townId, std::int32_t facilityId) {
    ::ReopenShopBuyWindow(townId, facilityId);
}

void HudManager::OpenShopSellWindow(std::int32_t townId, std::int32_t facilityId) {
    ::OpenShopSellWindow(townId, facilityId);
}

std::int32_t HudManager::MatchWordFilter(std::int32_t list, std::u16string_view text) {
    // Keeps GetList from being reached with an index outside 0 to kListCount - 1; such an index
    // answers 1 whatever the text.
    if (list < 0 || list >= WordFilter::kListCount) return 1;
    return WordFilter::GetInstance().GetList(list).Match(text);
}
// The caller's text is left alone: Mask writes into a new string, which is returned by value and
// does not depend on the view.
std::u16string HudManager::MaskChatText(std::u16string_view text) {
    std::u16string masked;
    WordFilter::GetInstance().GetList(WordFilter::Chat).Mask(masked, text, kWordFilterMask);
    return masked;
}
// A call while the notice still has a slot does nothing; once it has played out, it can start
// again.
void HudManager::ShowTeamMessageNotice() { ShowAnimMessage5125(); }
void HudManager::UseFirstAidItem(const KQ_ItemIDPack& item) {
    CommandRegistry::GetInstance().UseFirstAidItem(item);
}
bool HudManager::RequestReloadAmmunition() { return ::RequestReloadAmmunition(); }
std::int32_t HudManager::ChangeShieldEquip() { return ::ChangeShieldEquip(); }
// The free function answers a number; the port passes on just whether it was nonzero.
bool HudManager::BeginWeaponChange() { return ::BeginWeaponChange() != 0; }
void HudManager::EndWeaponChange() { ::EndWeaponChange(); }
std::int32_t HudManager::GetRankIcon(std::int32_t set, std::int32_t rank) {
    // The game state is dereferenced unchecked, so it must exist before an icon is asked for.
    return GetDetailPanelSkin(*GetGameState()).GetRankIcon(set, rank);
}
