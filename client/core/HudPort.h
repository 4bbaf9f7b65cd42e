#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/core/ClientHub.h"

struct KQ_ItemIDPack;
class PlayerObject;
struct tagQN_TASK;
struct tagQN_TCB;

// The HUD's animated messages that lower layers start and stop, and their sprite sequences.
namespace hud_message {
inline constexpr std::uint32_t kWarningSequence = 0x1004;
inline constexpr std::uint32_t kOverloadSequence = 4098;
inline constexpr std::uint32_t kLockOnSequence = 0x1005;
inline constexpr std::uint32_t kAllyAttack = 0x1201;
inline constexpr std::uint32_t kBodyDamage = 0x1202;
inline constexpr std::uint32_t kLockOn = 0x1203;
inline constexpr std::uint32_t kWeaponUnusable = 0x1206;
inline constexpr std::uint32_t kOverload = 4359;
inline constexpr std::uint32_t kChainExplosion = 4613;
// Shown while an autopilot journey runs.
inline constexpr std::uint32_t kAutopilotFlightSequence = 4103;
inline constexpr std::uint32_t kAutopilotFlight = 5126;
}  // namespace hud_message

// What lower layers ask of the HUD: its warnings, animated messages, the markers over hostile players and
// the word filter's lists.
// Without the HUD nothing is shown.
class HudPort : public HubPort<HudPort> {
  public:
    virtual void PlayAnimMessage(std::uint32_t /*sequence*/, std::uint32_t /*message*/,
                                 std::int32_t /*flag*/) {}
    virtual void StopAnimMessage(std::uint32_t /*message*/) {}
    virtual bool IsAnimMessageShowing(std::uint32_t /*message*/) const { return false; }
    // No animated message shows any more.
    virtual void StopAllAnimMessages() {}
    // Shown while the worn machine's body damage is 80 percent or more.
    virtual void UpdateBodyDamageWarning() {}
    // Shown while the equipped weapon cannot be used.
    virtual void UpdateWeaponBrokenWarning() {}
    // Shown while the worn machine's load is above what it may carry.
    virtual void UpdateOverloadWarning() {}
    virtual void PlayAnimMessage4609() {}
    virtual void PlayAnimMessage4611() {}
    virtual void PlayAnimMessage4613() {}
    // Arms or disarms the arrow pointing at the player who attacked or locked on to the own player.
    virtual void SetDirectionArmed(PlayerObject& /*player*/, bool /*armed*/) {}
    // The low or empty warning of the equipped weapon's ammunition.
    virtual void UpdateAmmunitionWarning() {}
    // Starts the city's name title (the sequence file under "ANIM" and the pattern file it draws from, none
    // when empty) in the task; repeat 1 plays it until the task ends. The control TCB, or null.
    virtual tagQN_TCB* ShowCityName(tagQN_TASK* /*task*/, std::uint32_t /*id*/,
                                    const char16_t* /*sequenceName*/, const char16_t* /*patternName*/,
                                    std::int32_t /*repeat*/) {
        return nullptr;
    }
    // Nothing in the world stays selected (the player leaves the game).
    virtual void ClearTargetSelection() {}
    // The world drag's selections: 1 when the player or the item was selected (without the HUD, none).
    virtual std::int32_t SelectPlayerById(std::int32_t /*playerId*/) { return 0; }
    virtual std::int32_t SelectSpaceItem(const KQ_ItemIDPack& /*item*/) { return 0; }
    virtual void SelectBackgroundObject(const KQ_ItemIDPack& /*object*/) {}
    // The player id of the selected player; false (and -1) when no player is selected.
    virtual bool GetTargetedPlayerId(std::int32_t& playerId) const {
        playerId = -1;
        return false;
    }
    // A new group chat with the members chosen in the community window (its group-chat button).
    virtual void StartGroupChatWithChosenMembers() {}
    // The rank icon of the detail panels' skin: set 1 or 2, rank 0 to 15; -1 otherwise.
    virtual std::int32_t GetRankIcon(std::int32_t /*set*/, std::int32_t /*rank*/) { return -1; }
    // The four forbidden-word lists reloaded; true when all four loaded. Without the HUD there are none.
    virtual bool LoadWordFilters() { return false; }
    // 1 when the word list (0 to 3) finds none of its words in the text, else 0. Without the HUD there are
    // no words.
    virtual std::int32_t MatchWordFilter(std::int32_t /*list*/, std::u16string_view /*text*/) { return 1; }
    // The chat text with every word of the chat list (3) replaced by '*'. Without the HUD it stays as it is.
    virtual std::u16string MaskChatText(std::u16string_view text) { return std::u16string(text); }
    // A team line came while the team member window is hidden: message 5125 plays unless it shows.
    virtual void ShowTeamMessageNotice() {}
    // The first aid of the item on the worn vehicle, from a double click on an item list's row.
    virtual void UseFirstAidItem(const KQ_ItemIDPack& /*item*/) {}
    // The shop windows hand over to each other for the same shop (town id, facility id): the buy window
    // opened as from a town facility, the sell window with the player's items it takes. Nothing opens
    // without the HUD.
    virtual void ReopenShopBuyWindow(std::int32_t /*townId*/, std::int32_t /*facilityId*/) {}
    virtual void OpenShopSellWindow(std::int32_t /*townId*/, std::int32_t /*facilityId*/) {}
    // The machine sheet's buttons: a reload of the equipped weapon, true when its request went out; the
    // shield put on or taken off, 1 when its change started.
    virtual bool RequestReloadAmmunition() { return false; }
    virtual std::int32_t ChangeShieldEquip() { return 0; }
    // The weapon window's change of the active weapon: its start stamped (true when it may start) and its
    // end.
    virtual bool BeginWeaponChange() { return false; }
    virtual void EndWeaponChange() {}
};
