#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/sheetwindows/ShuttleRoutes.h"

class CUiButton;
class CUiListBox;

// The shuttle's launch (277) and re-entry (278) windows: the routes from the boarding facility's town,
// the fee and the facility, which "/launch" and "/reentry" set before they show the window. Go asks the
// fee; once paid the route's area transfer is prepared and a place on another game server reserved.
class ShuttleWindow : public GameWindow, public PayingWindow {
  public:
    static constexpr std::uint32_t kRouteList = 200, kUnusedNode = 201, kGoButton = 202, kCloseButton = 203;
    // The pay source of a departure.
    static constexpr std::int32_t kPaidFromBank = 0, kPaidCarried = 1;

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The rows rebuilt from the routes.
    void Refresh() override { FillRows(); }

    void SetRoutes(const ShuttleRouteList& routes) { routes_ = routes; }
    void SetFacility(std::int32_t facility) { facility_ = facility; }
    void SetFee(std::uint64_t fee) { fee_ = fee; }
    std::uint64_t GetFee() const { return fee_; }
    std::int32_t GetFacility() const { return facility_; }
    // Where the last departure was paid from (1 carried money, 0 the bank).
    std::int32_t GetPaySource() const { return paySource_; }
    const ShuttleRouteList& Routes() const { return routes_; }

    std::uint64_t Price() const override { return fee_; }
    void PayFrom(PaySource source) override {
        Depart(source == PaySource::Carried ? kPaidCarried : kPaidFromBank);
    }
    // A declined or unpaid fee hides the window; its controls wait disabled until it is shown again.
    void CancelPayment() override { Hide(); }

  protected:
    ShuttleWindow(std::int32_t id, MessageBoxOp feeQuestion, std::uint16_t reservationCode)
        : GameWindow(id), feeQuestion_(feeQuestion), reservationCode_(reservationCode) {}

  private:
    void OnShown();
    void FillRows();
    void AskFee();
    void Depart(std::int32_t paySource);
    void SetControlsEnabled(bool enabled);

    MessageBoxOp feeQuestion_;
    std::uint16_t reservationCode_;
    CUiListBox* list_ = nullptr;
    CUiButton* go_ = nullptr;
    CUiButton* close_ = nullptr;
    std::uint64_t fee_ = 0;
    std::int32_t facility_ = -1;
    ShuttleRouteList routes_;
    std::int32_t paySource_ = kPaidCarried;
};

class LaunchWindow final : public ShuttleWindow {
  public:
    static constexpr std::int32_t kId = window_id::kLaunch;
    LaunchWindow() : ShuttleWindow(kId, MessageBoxOp::ShowConfirmShuttleFee, 2) {}
};

class ReentryWindow final : public ShuttleWindow {
  public:
    static constexpr std::int32_t kId = window_id::kReentry;
    ReentryWindow() : ShuttleWindow(kId, MessageBoxOp::ShowConfirmShuttleFeeB, 1) {}
};
