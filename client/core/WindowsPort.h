#pragma once

#include <cstdint>
#include <string>

#include "client/core/ClientHub.h"

struct KQ_ItemIDPack;
struct KQ_ReqBGNpcQuest;
struct tagQN_TCB;
struct tagQN_TEXTURE;

// The kinds of the message-log lines; the journal shows the kinds its filter selects.
namespace journal_kind {
inline constexpr std::uint32_t kInfo = 0x1;
inline constexpr std::uint32_t kStatusRaised = 0x2;
inline constexpr std::uint32_t kStatusLowered = 0x4;
inline constexpr std::uint32_t kSkillRaised = 0x8;
inline constexpr std::uint32_t kSkillLowered = 0x10;
// Local and alliance chat of the own faction, and of the other.
inline constexpr std::uint32_t kChatOwnFaction = 0x20;
inline constexpr std::uint32_t kChatOtherFaction = 0x40;
inline constexpr std::uint32_t kChatSystem = 0x80;
inline constexpr std::uint32_t kCombat = 0x100;
inline constexpr std::uint32_t kWarning = 0x200;
inline constexpr std::uint32_t kNotice = 0x400;
inline constexpr std::uint32_t kPromotion = 0x800;
inline constexpr std::uint32_t kDemotion = 0x1000;
inline constexpr std::uint32_t kTalk = 0x2000;
inline constexpr std::uint32_t kTeam = 0x8000;
}  // namespace journal_kind

// What lower layers ask of the game's windows: the registry's operations by window id, the journal, the
// busy cursor, the error box, and the few steps that change one window's own state, each named after what
// happened. Without the windows there is no window: nothing is shown, refreshed or found.
class WindowsPort : public HubPort<WindowsPort> {
  public:
    // The registry, by window id; a window that was not created is left alone.
    virtual bool HasWindow(std::int32_t /*id*/) const { return false; }
    virtual bool IsWindowShown(std::int32_t /*id*/) const { return false; }
    // The window's height in pixels; 0 for a window that was not created.
    virtual std::int32_t WindowHeight(std::int32_t /*id*/) const { return 0; }
    virtual void ShowWindow(std::int32_t /*id*/) {}
    virtual void HideWindow(std::int32_t /*id*/) {}
    virtual void RefreshWindow(std::int32_t /*id*/) {}
    virtual void ResetWindow(std::int32_t /*id*/) {}
    // Every window is deleted (the game scene's windows are set up again).
    virtual void CloseAllWindows() {}
    // The session has ended: every window is deleted, and the layouts and faces they were built from go.
    virtual void CloseGameUi() {}
    // The window of the id comes to the front with the focus.
    virtual void ActivateWindow(std::int32_t /*id*/) {}
    // The windows take input (the logon's last panel may have switched it off).
    virtual void EnableWindowInput() {}
    // The game windows made anew for an entry into the game and reset.
    virtual void CreateGameWindows() {}
    // The game's UI for the player's nationality (1 the first faction's faces and layouts, any other the
    // second's): every window closed, the faces and layouts loaded, the message log cleared, the windows
    // made and reset and the input method's candidate list restyled. False, with nothing made, while a
    // file cannot be loaded; the caller tries again next frame. Without the windows there is nothing to load.
    virtual bool LoadGameUi(std::int32_t /*nationality*/) { return true; }
    // The graphics device was restored: the windows' item pictures are rebuilt.
    virtual void RestoreWindowPictures() {}
    // The map-information TCBs that fetch the overview maps: the earth area map's, the space area map's and
    // the global map's.
    virtual void CreateSetWindowAreaMapEarthInfoTcb() {}
    virtual void CreateGetAreaMapInfoWaitTcb() {}
    virtual void CreateGetGlobalMapInfoWaitTcb() {}
    void RefreshWhenShown(std::int32_t id) {
        if (IsWindowShown(id)) RefreshWindow(id);
    }

    // The trade state of the trade list window (the trade with a background NPC); false without it.
    virtual bool GetTradeListTradeState(std::int32_t& /*state*/) const { return false; }
    // The trade list window's close: its offer dropped and the window hidden; the trade it holds stays
    // readable for the declined box's answer.
    virtual void CloseTradeListWindow() {}

    // The machine's load against what it may carry; post 1 also writes the overweight line.
    virtual void CheckOverweight(std::int32_t /*post*/) {}
    // The carried weight changed: the character sheet's load over its limit, when it is shown.
    virtual void UpdateWeightDisplay() {}

    // 1 shows the busy cursor, 0 clears it.
    virtual void SetBusyCursor(std::int32_t /*on*/) {}

    // The message log and the journal.
    virtual void PostJournalMessage(const std::u16string& /*text*/, std::uint32_t /*kind*/) {}
    // The confirmation of an action on a player (mode 4) or a camp (mode 5, no player: -1); nothing opens.
    virtual void OpenPlayerActionConfirm(std::int32_t /*mode*/, std::int32_t /*playerId*/) {}
    // Shows the world item once its owner's simple info is known; null when nothing waits.
    virtual tagQN_TCB* CreateWaitPlayerSimpleInfoTcb(std::uint32_t /*ownerId*/,
                                                     const KQ_ItemIDPack& /*item*/) {
        return nullptr;
    }
    // A server message: the chat view's line and the journal's notice.
    virtual void ShowServerMessage(const std::u16string& /*text*/) {}
    void PostJournalInfo(const std::u16string& text) { PostJournalMessage(text, journal_kind::kInfo); }
    void PostChatJournalLine(const std::u16string& text) {
        PostJournalMessage(text, journal_kind::kChatOwnFaction);
    }
    void PostOtherFactionChatJournalLine(const std::u16string& text) {
        PostJournalMessage(text, journal_kind::kChatOtherFaction);
    }
    virtual void PostItemMovedJournal(std::int32_t /*sourceKind*/, std::int32_t /*targetKind*/,
                                      std::uint32_t /*templateId*/) {}
    virtual void ClearMessageLog() {}

    // The error box (see SysErrMsgBoxRequest.h).
    virtual tagQN_TCB* ShowSysErrMsgBox(std::int32_t /*row*/) { return nullptr; }
    virtual tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& /*text*/, std::int32_t /*code*/) {
        return nullptr;
    }
    virtual bool IsSysErrMsgBoxShown() const { return false; }

    // The item windows follow a change of the player data, by the root section the item lies in.
    virtual void RemoveItemFromWindows(std::int32_t /*section*/, const KQ_ItemIDPack& /*item*/,
                                       std::uint64_t /*itemId*/) {}
    virtual void UpdateItemInWindows(std::int32_t /*section*/, const KQ_ItemIDPack& /*item*/) {}
    virtual void AddItemToWindows(std::int32_t /*section*/, const KQ_ItemIDPack& /*item*/) {}

    // The main menu (249) follows the own player's form: on foot its machine buttons are disabled and the
    // machine windows hidden, aboard a machine they are back.
    virtual void CloseMachineWindows() {}
    virtual void OpenMachineWindows() {}
    // The machine sheet (253), when it exists, is built again for a new machine and refreshed.
    virtual void RebuildMachineSheet() {}
    // The answer to the machine sheet's reload: its reload button back, every section refreshed after a
    // success, the weapon's after a failure.
    virtual void EndMachineReload(bool /*succeeded*/) {}
    // The equip request of a shield change failed: the machine sheet's shield button is back.
    virtual void EndMachineShieldChange() {}
    // The dress-up request was answered: the dress-up window (255) hides when it waits, and the character
    // sheet (254), when shown, renders its figure again with the new clothes.
    virtual void EndDressUp() {}
    // The weapon list (258) started a change of the active mount's weapon: the weapon window (257) takes
    // the mount and the new weapon as its pending selection.
    virtual void SetWeaponChangePending(std::int32_t /*weaponIndex*/, std::uint32_t /*templateId*/) {}
    // Whether both weapon windows exist and the weapon list's change of the active weapon runs.
    virtual bool IsWeaponListChangingWeapon() const { return false; }

    // The own machine's body is gone: the windows of work that needed it close.
    virtual void CloseWindowsOfDestroyedMachine() {}
    // A world item was destroyed: when it was a camp, the shop or repair window serving it closes.
    virtual void CloseWindowsOfLostCamp(const KQ_ItemIDPack& /*target*/) {}
    // The develop windows waiting for a request (mode 1) have it answered: they drop their selection.
    virtual void DevelopRequestAnswered() {}
    // An item was put down: the develop windows shown for a facility (mode 2) drop their selection.
    virtual void DevelopFacilityItemPutDown() {}
    // The server refused an improvement step: the improvement confirmation, when shown, works again.
    virtual void ImprovementRefused() {}
    // The progress window of a job accepted in the product container (the container's id pack is its
    // key): made for the section, filled, shown in the middle of the screen and activated; false when
    // none was made. Its close hides it and has the UI manager delete it.
    virtual bool OpenProductResultWindow(const KQ_ItemIDPack& /*container*/, const KQ_ItemIDPack& /*product*/,
                                         std::int32_t /*colourIndex*/, std::int32_t /*section*/,
                                         std::int32_t /*code*/) {
        return false;
    }
    virtual void CloseProductResultWindow(const KQ_ItemIDPack& /*container*/) {}
    // An answer about a hangar machine came: the shown hangar is refreshed and idle (mode 1) with its
    // controls enabled; the reset (a machine went in, or boarding ended) also clears its pending flag.
    virtual void ResetHangarPending() {}
    virtual void MarkHangarPending() {}
    // The put-down of a machine dragged out of the hangar could not be sent: the shown hangar waiting for
    // it is idle again.
    virtual void EndHangarPutDownWait() {}

    // The first aid (window 284) and its result windows.
    virtual bool IsFirstAidShownFor(std::uint64_t /*itemId*/) const { return false; }
    virtual void CancelFirstAid() {}
    virtual void CancelRunningFirstAid() {}
    virtual void ShowFirstAidResult(bool /*repaired*/, float /*repairedPercent*/) {}
    virtual void EndFirstAidUse() {}

    // The excavation of the block could not be sent: the mining window (299), shown for that block, closes;
    // true when it did.
    virtual bool EndRefusedExcavation(std::int32_t /*block*/) { return false; }

    // The put-down window (297) shows the item.
    virtual bool IsPutDownShowing(std::uint64_t /*itemId*/) const { return false; }

    // The loot window (287): whether it exists, the container's lock refused, granted, and its contents in.
    virtual bool HasLootWindow() const { return false; }
    virtual void CancelLootWait() {}
    virtual bool ShowLockedLoot(std::uint64_t /*itemId*/, std::uint32_t /*templateId*/) { return false; }
    virtual void RefreshLootContainer(std::uint64_t /*itemId*/, std::uint32_t /*templateId*/) {}

    // The trade window (271).
    virtual void SetTradeMessageText(const std::u16string& /*text*/) {}
    virtual void SetTradeOwnName(const std::u16string& /*name*/) {}
    virtual void CancelTrade() {}
    // Whether count more of the template fit into the backpack (destination 0) or the worn machine's cargo
    // (1), as the item windows' room checks count; without room the container-full box opens for the trade
    // window.
    virtual bool CheckTradeRoomOrWarn(std::int32_t /*destination*/, std::uint32_t /*templateId*/,
                                      std::uint64_t /*count*/) {
        return true;
    }
    // The server's answer to a quest completion, for the quest hand-in window (272): false when the window
    // does not take it (no window, or a success for another quest), and the displays stay as they are.
    virtual bool EndQuestHandIn(const KQ_ReqBGNpcQuest& /*result*/) { return false; }

    // A sale was answered while the sell window (270) holds its shop: its lists built again from the
    // containers, its controls enabled and the list shown again.
    virtual void RebuildShopSellLists() {}
    // No deposit or withdrawal of the bank window waits for the server.
    virtual bool IsBankIdle() const { return true; }

    // Where the shown re-entry or launch window paid its departure from (1 carried money, 0 the bank), and
    // the window closes; 1 when neither is shown.
    virtual std::int32_t TakeShuttlePaySource() { return 1; }
    // The transporter refused the ride the rescue or transport window booked: that window's travel UI
    // ends (hidden, its controls enabled).
    virtual void EndRefusedTransporterRide() {}

    // The server's player counts of the cluster and of the world, for the debug information window (304).
    virtual void ShowLoginPlayerNumbers(std::int32_t /*clusterId*/, std::int32_t /*clusterPlayers*/,
                                        std::int32_t /*clusterMaximum*/, std::int32_t /*clusterQueued*/,
                                        std::int32_t /*worldPlayers*/, std::int32_t /*worldMaximum*/,
                                        std::int32_t /*worldQueued*/) {}

    // The debug console (305) takes the text as a line of output followed by its prompt, and clears its
    // input line.
    virtual void AppendDebugConsoleText(const std::u16string& /*text*/) {}

    // The radar window (259): the texture the radar renders into, and its closing while there is no body.
    virtual tagQN_TEXTURE* RadarTexture() const { return nullptr; }
    virtual void HideRadarWindow() {}
};
