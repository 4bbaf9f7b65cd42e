/*
 * Gives code that knows just the WindowsPort interface a concrete object to call, so that it can
 * act on windows without including their types. Control enters through the port's virtual calls.
 * They name a window by number, or name a step such as the end of a dress-up, and they carry plain
 * values, id packs and raw pointers instead of window classes. The class declares no data members,
 * so what an answer depends on is held elsewhere, and the caller has to bring that state up to
 * date before it asks for a redraw.
 */
#pragma once

#include "client/core/WindowsPort.h"

// The game's windows as the lower layers reach them through the windows' port: the registry, the journal,
// the busy cursor, the error box and the steps that change a window's own state. It sits with the highest
// window folder it reaches; the shell installs it.
class WindowsManager final : public WindowsPort {
  public:
    static WindowsManager& GetInstance();

    // An id is a bare number and its type does not tell whether a window is registered under it;
    // this is the query for that.
    bool HasWindow(std::int32_t id) const override;
    bool IsWindowShown(std::int32_t id) const override;
    std::int32_t WindowHeight(std::int32_t id) const override;
    void ShowWindow(std::int32_t id) override;
    void HideWindow(std::int32_t id) override;
    void RefreshWindow(std::int32_t id) override;
    void ResetWindow(std::int32_t id) override;
    void CloseAllWindows() override;
    void CloseGameUi() override;
    void ActivateWindow(std::int32_t id) override;
    void EnableWindowInput() override;
    // The answer has two parts, the bool returned and the number written through the reference.
    // Test the bool before using the number.
    bool GetTradeListTradeState(std::int32_t& state) const override;
    void CloseTradeListWindow() override;
    void CreateGameWindows() override;
    bool LoadGameUi(std::int32_t nationality) override;
    void RestoreWindowPictures() override;
    void CreateSetWindowAreaMapEarthInfoTcb() override;
    void CreateGetAreaMapInfoWaitTcb() override;
    void CreateGetGlobalMapInfoWaitTcb() override;

    void SetBusyCursor(std::int32_t on) override;

    void PostJournalMessage(const std::u16string& text, std::uint32_t kind) override;
    void OpenPlayerActionConfirm(std::int32_t mode, std::int32_t playerId) override;
    tagQN_TCB* CreateWaitPlayerSimpleInfoTcb(std::uint32_t ownerId, const KQ_ItemIDPack& item) override;
    void CheckOverweight(std::int32_t post) override;
    // Takes no values, because the display reads the game state when this is called; change the
    // state first. With a light item weight of 1500 and strength 100, the open character sheet
    // then reads 1500/34571.
    void UpdateWeightDisplay() override;
    void ShowServerMessage(const std::u16string& text) override;
    // Both kinds are plain signed numbers, so swapped arguments still compile; the source comes
    // first.
    void PostItemMovedJournal(std::int32_t sourceKind, std::int32_t targetKind,
                              std::uint32_t templateId) override;
    void ClearMessageLog() override;

    tagQN_TCB* ShowSysErrMsgBox(std::int32_t row) override;
    tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code) override;
    bool IsSysErrMsgBoxShown() const override;

    void RemoveItemFromWindows(std::int32_t section, const KQ_ItemIDPack& item,
                               std::uint64_t itemId) override;
    void UpdateItemInWindows(std::int32_t section, const KQ_ItemIDPack& item) override;
    void AddItemToWindows(std::int32_t section, const KQ_ItemIDPack& item) override;

    void CloseMachineWindows() override;
    void OpenMachineWindows() override;
    void RebuildMachineSheet() override;
    void EndMachineReload(bool succeeded) override;
    void EndMachineShieldChange() override;
    // Ends the wait that sending the looks began: the dress-up window, disabled since its request,
    // is hidden and idle afterwards.
    void EndDressUp() override;
    void SetWeaponChangePending(std::int32_t weaponIndex, std::uint32_t templateId) override;
    bool IsWeaponListChangingWeapon() const override;
    void CloseWindowsOfDestroyedMachine() override;
    void CloseWindowsOfLostCamp(const KQ_ItemIDPack& target) override;
    void DevelopRequestAnswered() override;
    // The container comes before the product. Both are id packs and the three numbers after them
    // share one type, so the compiler does not notice a swap. The closing step below is given the
    // container alone.
    bool OpenProductResultWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                                 std::int32_t colourIndex, std::int32_t section, std::int32_t code) override;
    void CloseProductResultWindow(const KQ_ItemIDPack& container) override;
    void DevelopFacilityItemPutDown() override;
    void ImprovementRefused() override;
    void ResetHangarPending() override;
    void MarkHangarPending() override;
    void EndHangarPutDownWait() override;

    bool IsFirstAidShownFor(std::uint64_t itemId) const override;
    void CancelFirstAid() override;
    void CancelRunningFirstAid() override;
    void ShowFirstAidResult(bool repaired, float repairedPercent) override;
    void EndFirstAidUse() override;
    bool EndRefusedExcavation(std::int32_t block) override;

    bool IsPutDownShowing(std::uint64_t itemId) const override;

    bool HasLootWindow() const override;
    void CancelLootWait() override;
    // The item id has 64 bits and the template id 32. In the wrong order both convert silently,
    // and the upper half of the item id is lost.
    bool ShowLockedLoot(std::uint64_t itemId, std::uint32_t templateId) override;
    void RefreshLootContainer(std::uint64_t itemId, std::uint32_t templateId) override;
    void RebuildShopSellLists() override;

    void SetTradeMessageText(const std::u16string& text) override;
    void SetTradeOwnName(const std::u16string& name) override;
    void CancelTrade() override;
    bool CheckTradeRoomOrWarn(std::int32_t destination, std::uint32_t templateId,
                              std::uint64_t count) override;
    bool EndQuestHandIn(const KQ_ReqBGNpcQuest& result) override;

    bool IsBankIdle() const override;

    std::int32_t TakeShuttlePaySource() override;
    void EndRefusedTransporterRide() override;

    // Seven numbers of one type: the cluster's id, players, maximum and queue, then the world's
    // players, maximum and queue. A swap compiles, so keep this order at the call.
    void ShowLoginPlayerNumbers(std::int32_t clusterId, std::int32_t clusterPlayers,
                                std::int32_t clusterMaximum, std::int32_t clusterQueued,
                                std::int32_t worldPlayers, std::int32_t worldMaximum,
                                std::int32_t worldQueued) override;
    void AppendDebugConsoleText(const std::u16string& text) override;

    tagQN_TEXTURE* RadarTexture() const override;
    void HideRadarWindow() override;
};
