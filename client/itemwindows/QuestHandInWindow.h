#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/TradeWindowBase.h"
#include "client/npc/BackNpcQuest.h"
#include "client/protocol/ItemIdentityRecords.h"

struct KQ_ReqBGNpcQuest;
class ItemDragPayload;

// The exchange with a town NPC (window 272): the NPC asks for items or money and gives rewards back. The
// player drops what is asked for on the window; nothing moves until accept, when one completion request
// carries everything offered. Once every requirement is covered the rewards show.
class QuestHandInWindow : public TradeWindowBase,
                          public HandInOfferWindow,
                          public NpcTradeWindow,
                          public TradeEntryWindow {
  public:
    static constexpr std::int32_t kId = window_id::kTradeList;
    static constexpr std::uint32_t kOfferedList = 206, kOfferedCount = 207, kRewardList = 210,
                                   kRewardCount = 211;
    static constexpr std::uint32_t kCapacity = 5;
    static constexpr std::int32_t kOpenPhase = 3, kRefusedPhase = 7;

    // A requirement still open: its template, the count asked and what the offer covers of it so far.
    struct Requirement {
        std::uint32_t templateId = 0;
        std::uint64_t count = 0;
        std::uint64_t covered = 0;
    };
    // An offered item (or the offered money): the item, its template and the amount.
    struct OfferedRow {
        KQ_ItemIDPack item;
        std::uint64_t count = 0;
    };

    QuestHandInWindow() : TradeWindowBase(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // Accept disabled, the offer, the rewards and both moneys emptied, no title and no target.
    void Reset() override;
    void OnAccept() override;
    // Closes: the offer emptied, the item windows refreshed, the amount dialog hidden, the window hidden.
    void OnCancel() override;

    // The NPC's exchange the /trade command found: its quest, requirements and rewards, and the NPC.
    void BeginNpcTrade(const BackNpcQuest& exchange, const KQ_ItemIDPack& npc) override;
    std::int32_t TargetNpcId() const override;
    std::u16string PartnerName() const override { return TitleText(); }
    NpcTradeState TradeState() const override { return state_; }
    void CancelTrade() override { OnCancel(); }

    bool FindOfferedItem(const KQ_ItemIDPack& item, std::uint64_t& count) const override;
    std::int64_t OfferedMoney() const override { return static_cast<std::int64_t>(OwnMoney()); }
    void OfferItem(const KQ_ItemIDPack& item, std::uint64_t amount) override;
    bool FindTradeEntry(const KQ_ItemIDPack& item, TradeItemEntry& out) const override;

    // The server's answer to the completion; false when it is not this window's (the quest differs on
    // success, or no exchange is held).
    bool EndCompletion(const KQ_ReqBGNpcQuest& result);

    std::int32_t QuestId() const { return exchange_.questId; }
    const std::vector<Requirement>& Requirements() const { return requirements_; }
    const std::vector<OfferedRow>& Offered() const { return offered_; }
    bool IsAcceptEnabled() const { return acceptEnabled_; }
    // Both lists and both buttons, which wait while the completion is on its way.
    void EnableControls(bool enabled);

  private:
    void RebuildRequirements();
    void OnDrop();
    void TakeOwnItem(const ItemDragPayload& payload);
    void TakeWorldMachine(std::uint64_t itemId);
    // Whether the amount of the template may join the offer.
    bool CanOffer(std::uint32_t templateId, std::uint64_t amount) const;
    std::uint64_t OfferedOfTemplate(std::uint32_t templateId) const;
    // The offered items' rows (the money is a sum, not a row).
    std::size_t ItemRows() const;
    void AddRow(const KQ_ItemIDPack& item, std::uint64_t amount);
    void RebuildOfferedList();
    void Cover(std::uint32_t templateId, std::uint64_t amount);
    void ShowRewards();
    void SetAcceptEnabled(bool enabled);
    bool NeedsMachineForRewards() const;
    // The completion's room checks for the rewards; false after the refusal was shown.
    bool RewardsFit() const;
    void SendCompletion();
    // The close shared by cancel and the completion's answer.
    void Close();

    BackNpcQuest exchange_;
    NpcTradeState state_;
    KQ_ItemIDPack target_{0, 0xFFFFFFFF};
    std::vector<Requirement> requirements_;
    std::vector<OfferedRow> offered_;
    bool acceptEnabled_ = false;
    ItemTableView offeredList_;
    ItemTableView rewardList_;
};
