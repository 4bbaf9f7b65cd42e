/*
 * Declares the HUD's implementation of HudPort, so that code holding the port can reach the HUD
 * without including its headers. A new port operation needs an override here and a forward in the
 * source file.
 */
#pragma once

#include "client/core/HudPort.h"

// The HUD as the lower layers reach it through its port; the shell installs it.
class HudManager final : public HudPort {
  public:
    static HudManager& GetInstance();

    // The first id names the centre banner, the second the message that follows it in the left
    // column; a banner of 0 skips the centre.
    void PlayAnimMessage(std::uint32_t sequence, std::uint32_t message, std::int32_t flag) override;
    void StopAnimMessage(std::uint32_t message) override;
    // Covers messages that are waiting as well as those in the column.
    bool IsAnimMessageShowing(std::uint32_t message) const override;
    void StopAllAnimMessages() override;
    void UpdateBodyDamageWarning() override;
    void UpdateWeaponBrokenWarning() override;
    void UpdateOverloadWarning() override;
    void PlayAnimMessage4609() override;
    void PlayAnimMessage4611() override;
    void PlayAnimMessage4613() override;
    // May allocate, as the player's marker set is made on demand.
    void SetDirectionArmed(PlayerObject& player, bool armed) override;
    void UpdateAmmunitionWarning() override;
    tagQN_TCB* ShowCityName(tagQN_TASK* task, std::uint32_t id, const char16_t* sequenceName,
                            const char16_t* patternName, std::int32_t repeat) override;
    void ClearTargetSelection() override;
    std::int32_t SelectPlayerById(std::int32_t playerId) override;
    bool GetTargetedPlayerId(std::int32_t& playerId) const override;
    void StartGroupChatWithChosenMembers() override;
    std::int32_t SelectSpaceItem(const KQ_ItemIDPack& item) override;
    void SelectBackgroundObject(const KQ_ItemIDPack& object) override;
    bool LoadWordFilters() override;
    // A list index out of range answers 1 and does not fail.
    std::int32_t MatchWordFilter(std::int32_t list, std::u16string_view text) override;
    std::u16string MaskChatText(std::u16string_view text) override;
    void ShowTeamMessageNotice() override;
    void UseFirstAidItem(const KQ_ItemIDPack& item) override;
    void ReopenShopBuyWindow(std::int32_t townId, std::int32_t facilityId) override;
    void OpenShopSellWindow(std::int32_t townId, std::int32_t facilityId) override;
    bool RequestReloadAmmunition() override;
    std::int32_t ChangeShieldEquip() override;
    // True for any nonzero answer of the underlying weapon change.
    bool BeginWeaponChange() override;
    void EndWeaponChange() override;
    std::int32_t GetRankIcon(std::int32_t set, std::int32_t rank) override;
};
