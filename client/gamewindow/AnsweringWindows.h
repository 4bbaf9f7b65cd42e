#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BackNpcQuest;
struct KQ_ItemIDPack;

// What the catalogue's answers ask of the windows that raised a question. A window class of a folder above
// derives from the one that fits; the answer finds the window by id when the player answers, and a window
// that is gone or of another class is left alone.

// Where a price or fee is paid from; each window maps it to the source value of its request.
enum class PaySource : std::uint8_t { Carried, Bank };

// A window that asks the player to pay (the shop-buy window, the rescue, transport, launch, re-entry and
// repair windows).
class PayingWindow {
  public:
    virtual ~PayingWindow() = default;
    // The price or fee asked.
    virtual std::uint64_t Price() const = 0;
    // Sends the purchase or the request, paid from the source.
    virtual void PayFrom(PaySource source) = 0;
    // Back to the state before the question (controls re-enabled, or the window hidden or reset).
    virtual void CancelPayment() = 0;
    // While the bank question is open (the shop disables its controls).
    virtual void AwaitBankAnswer() {}
    // Whether the repair target is still there; the other windows always have theirs.
    virtual bool TargetPresent() const { return true; }
};

// A window whose question the player accepts or declines (the sell window, the team windows).
class ConfirmingWindow {
  public:
    virtual ~ConfirmingWindow() = default;
    // Sends what the window asked for.
    virtual void Confirm() = 0;
    // Enables the controls the question disabled.
    virtual void EnableControls() = 0;
};

// The community window (250): the friends, by player id, whose deletion question is still open.
class PendingNamesWindow {
  public:
    virtual ~PendingNamesWindow() = default;
    virtual void RemovePendingName(std::uint32_t playerId) = 0;
};

// The trade state of a trade with a background NPC: two values, the first the NPC's id, which the NPC
// manager's notices are compared with.
struct NpcTradeState {
    std::int32_t npcId = -1;
    std::int32_t second = 0;
};

// The window that holds a trade with a background NPC (the quest hand-in window, 272).
class NpcTradeWindow {
  public:
    virtual ~NpcTradeWindow() = default;
    // The NPC's id: the template-id word of the window's target, -1 when it has none.
    virtual std::int32_t TargetNpcId() const = 0;
    // The partner's name (the window's title).
    virtual std::u16string PartnerName() const = 0;
    virtual NpcTradeState TradeState() const = 0;
    // The close: the offer emptied, the item windows refreshed, the amount window hidden, the window hidden.
    virtual void CancelTrade() = 0;
    // The trade the /trade command starts: the NPC's exchange (its quest) and the NPC; accept disabled,
    // cancel enabled.
    virtual void BeginNpcTrade(const BackNpcQuest& exchange, const KQ_ItemIDPack& npc) = 0;
};
