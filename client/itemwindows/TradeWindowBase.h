#pragma once

#include <cstdint>
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/protocol/ItemIdentityRecords.h"

class CUiControl;
class CUiLabel;

// What the trade window (271) and the quest hand-in window (272) share: the own and the partner's names,
// both offered sums, the message line that follows the exchange and the accept and cancel buttons, whose
// steps each window gives.
class TradeWindowBase : public GameWindow, public TitledWindow, public MessageLineWindow {
  public:
    static constexpr std::uint32_t kOwnName = 201, kTitle = 203, kOwnMoney = 205, kPartnerMoney = 209,
                                   kMessage = 212, kAcceptButton = 213, kCancelButton = 214;

    using GameWindow::GameWindow;

    void OnAttached() override;
    virtual void OnAccept() {}
    void OnCancel() override {}

    void SetTitleText(const std::u16string& text) override;
    void SetMessageText(const std::u16string& text) override;
    void SetOwnName(const std::u16string& name);
    // The own offered sum, shown with grouped digits.
    void SetTradeCaption(std::uint64_t money);
    void SetPartnerMoney(std::uint64_t money);
    std::uint64_t OwnMoney() const { return ownMoney_; }
    std::uint64_t PartnerMoney() const { return partnerMoney_; }
    void DisableFirstButton() { EnableButton(acceptButton_, false); }
    void EnableFirstButton() { EnableButton(acceptButton_, true); }
    void EnableSecondButton() { EnableButton(cancelButton_, true); }
    void DisableSecondButton() { EnableButton(cancelButton_, false); }

    const std::u16string& TitleText() const { return title_; }
    const std::u16string& MessageText() const { return message_; }
    const std::u16string& OwnName() const { return ownName_; }

  protected:
    // The amount dialog (modal, in front) for part of a stack or a sum of the item, up to the maximum.
    static void AskAmount(std::int32_t dialogId, const KQ_ItemIDPack& item, const KQ_ItemIDPack& source,
                          std::int32_t sourceKind, std::uint64_t maximum);

  private:
    static void EnableButton(CUiControl* button, bool enabled);
    static void ShowText(CUiLabel* label, const std::u16string& text);

    std::u16string ownName_;
    std::u16string title_;
    std::u16string message_;
    std::uint64_t ownMoney_ = 0;
    std::uint64_t partnerMoney_ = 0;
    CUiLabel* ownNameLabel_ = nullptr;
    CUiLabel* titleLabel_ = nullptr;
    CUiLabel* ownMoneyLabel_ = nullptr;
    CUiLabel* partnerMoneyLabel_ = nullptr;
    CUiLabel* messageLabel_ = nullptr;
    CUiControl* acceptButton_ = nullptr;
    CUiControl* cancelButton_ = nullptr;
};
