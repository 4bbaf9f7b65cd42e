/*
 * Holds what the repair shop window needs while a repair fee is being settled: the machine, its
 * fee and name, and which kind of place the window was opened from. One of the three source
 * setters fills this in through SetMachine, and the camp and NPC setters then add their own
 * details. The pending mode is kept apart from that data, so setting a source does not change it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/LostCamp.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/ShopSource.h"
#include "client/protocol/ItemIdentityRecords.h"

// The repair shop (window 219): its mode (0 idle, 1 waiting for the fee's answer), the machine it
// repairs with the fee and the machine's name, and where it was opened (a town facility, a camp or an
// NPC machine's shop).
class RepairWindow : public GameWindow, public CampServiceWindow {
  public:
    // Values of sourceKind; 0, its value after Reset, means that no source has been set.
    static constexpr std::int32_t kFacility = 1, kCamp = 2, kNpcShop = 3;

    RepairWindow() : GameWindow(window_id::kRepair) {}

    // Drops the machine and all three sources but leaves mode alone; ClearPending is what returns
    // mode to 0.
    void Reset() override {
        machine = {};
        fee = 0;
        machineName.clear();
        sourceKind = 0;
        camp = {};
        npc = {};
    }
    // The kind is tested as well because SetMachine leaves camp untouched: after SetCampSource and
    // then SetFacilitySource, camp still holds the earlier pack, yet the answer must be false.
    bool ServesCamp(const KQ_ItemIDPack& target) const override {
        return sourceKind == kCamp && camp == target;
    }
    void ClearPending() { mode = 0; }
    bool IsIdle() const { return mode == 0; }
    void SetPendingMode() { mode = 1; }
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

    std::int32_t mode = 0;
    KQ_ItemIDPack machine;
    std::uint64_t fee = 0;
    std::u16string machineName;
    std::int32_t sourceKind = 0;
    KQ_ItemIDPack camp;
    ShopSource npc;

  private:
    void SetMachine(std::int32_t kind, const KQ_ItemIDPack& machinePack, std::uint64_t repairFee,
                    const std::u16string& name) {
        sourceKind = kind;
        machine = machinePack;
        fee = repairFee;
        machineName = name;
    }
};
