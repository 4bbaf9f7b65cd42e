#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/LostCamp.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WindowControls.h"
#include "client/itemwindows/ProductionWindow.h"
#include "client/itemwindows/ShopSource.h"
#include "client/protocol/ItemIdentityRecords.h"

// The repair shop (window 219). "/repair" stores the worn machine with its fee and where the shop is (a
// town facility, a camp or another player's machine) and asks for the fee; once it is accepted and the
// money suffices the window shows, runs four seconds of work and then sends the repair request. Its mode
// is 0 idle, 1 while the fee question is open, 2 while the work runs and 3 once the request went out;
// other actions wait while it is not idle.
class RepairWindow : public GameWindow, public CampServiceWindow, public PayingWindow, public BusyWindow {
  public:
    static constexpr std::int32_t kFacility = 1, kCamp = 2, kNpcShop = 3;
    static constexpr std::int32_t kIdle = 0, kFeeAsked = 1, kWorking = 2, kRequestSent = 3;
    static constexpr std::uint32_t kPicture = 201, kName = 202, kGauge = 203, kPercent = 204, kCancel = 205;
    static constexpr std::int32_t kWorkMilliseconds = 4000;
    static constexpr std::int32_t kRepairWork = 10;

    RepairWindow() : GameWindow(window_id::kRepair) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    // Everything forgotten: idle, no fee, paid from carried money, no shop, no machine.
    void Reset() override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    void ReloadThumbnails() override;

    // CampServiceWindow
    bool ServesCamp(const KQ_ItemIDPack& target) const override {
        return sourceKind == kCamp && camp == target;
    }
    // PayingWindow: the fee; paying starts the work, cancelling forgets the repair.
    std::uint64_t Price() const override { return fee; }
    void PayFrom(PaySource source) override;
    void CancelPayment() override { Reset(); }
    bool TargetPresent() const override;
    // BusyWindow
    bool IsBusy() const override { return !IsIdle(); }

    void ClearPending() { mode = kIdle; }
    bool IsIdle() const { return mode == kIdle; }
    void SetPendingMode() { mode = kFeeAsked; }
    void SetFacilitySource(const KQ_ItemIDPack& machinePack, std::uint64_t repairFee,
                           const std::u16string& name) {
        SetMachine(kFacility, machinePack, repairFee, name);
    }
    void SetCampSource(const KQ_ItemIDPack& machinePack, std::uint64_t repairFee, const std::u16string& name,
                       const KQ_ItemIDPack& campPack) {
        SetMachine(kCamp, machinePack, repairFee, name);
        camp = campPack;
    }
    void SetNpcShopSource(const KQ_ItemIDPack& machinePack, std::uint64_t repairFee,
                          const std::u16string& name, std::int32_t playerId, std::uint32_t vehicleTemplateId,
                          const tagQN_3DVECTOR& position) {
        SetMachine(kNpcShop, machinePack, repairFee, name);
        npc.SetNpcShop(playerId, vehicleTemplateId, position);
    }
    // Nothing once the request went out; otherwise idle, the shop forgotten, the window hidden.
    void Cancel();

    const ProgressTimer& Timer() const { return timer_; }

    std::int32_t mode = kIdle;
    KQ_ItemIDPack machine;
    std::uint64_t fee = 0;
    std::u16string machineName;
    std::int32_t sourceKind = 0;
    KQ_ItemIDPack camp;
    ShopSource npc;
    bool payFromCarried = true;

  private:
    void SetMachine(std::int32_t kind, const KQ_ItemIDPack& machinePack, std::uint64_t repairFee,
                    const std::u16string& name) {
        sourceKind = kind;
        machine = machinePack;
        fee = repairFee;
        machineName = name;
    }
    // Shown: the shop checked, the work started on the audio clock.
    void StartWork();
    void UpdateWork();
    void FinishWork();
    // The shop is still there; a camp that is gone or a player's machine that left cancels with its notice.
    bool CheckContext();
    bool CheckMobileFacilityNearby();

    ProgressTimer timer_;
    ImageBinding picture_;
};
