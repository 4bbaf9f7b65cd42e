#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowControls.h"
#include "client/playerdata/ProductionListRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/ItemViewRecords.h"

class CUiControl;
class CUiLabel;
class CUiRadioGroup;

// Whether the factory offers the machine template among its products for the list (0 the one common to
// both factions, else the faction's own).
bool CanFacilityHandleMachine(std::uint32_t factoryId, std::uint32_t machineTemplate,
                              std::uint32_t listNumber);
// The owned machine's record (its improvement levels); false for an item the player data does not hold.
bool GetMachineRecord(std::uint64_t itemId, KQ_ClientSimpleItem& record);
// The back buttons of 215 and 217: the window hides and the machine facility (212) shows in front.
void ReturnToDevelopWindow212(GameWindow& from);

// What the machine job windows share: the machine's picture (201, the item tooltip while the pointer is
// on it) and name (202), the product container it lies in and the machine itself.
class MachineJobWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kPicture = 201, kName = 202;

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void ReloadThumbnails() override;

    const KQ_ItemIDPack& Container() const { return container_; }
    const KQ_ItemIDPack& Machine() const { return machine_; }

  protected:
    // coloured: the picture shows the machine in its own colour, else its template's.
    MachineJobWindow(std::int32_t id, bool coloured) : GameWindow(id), coloured_(coloured) {}
    // The packs kept and the name shown; false, and nothing changed, for a machine of no known template.
    bool SetTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine);

    KQ_ItemIDPack container_;
    KQ_ItemIDPack machine_;
    CUiLabel* nameLabel_ = nullptr;

  private:
    bool coloured_;
    ImageBinding picture_;
};

// The dismantle confirmation (215): the machine and the material its dismantling yields; dismantle (204)
// sends the request and closes it with the machine facility, back (205) returns to the facility.
class DismantleWindow final : public MachineJobWindow {
  public:
    static constexpr std::int32_t kId = 215;
    static constexpr std::uint32_t kList = 203, kDismantle = 204, kBack = 205;

    DismantleWindow() : MachineJobWindow(kId, true) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }

    // The yield: the material the dismantling gives back and about how many.
    void SetDismantleTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine,
                            const VehicleProductionMaterialInfo& yield);
    void Dismantle();

    const VehicleProductionMaterialInfo& Yield() const { return yield_; }

  private:
    ItemTableView list_;
    VehicleProductionMaterialInfo yield_;
};

// The improvement choice (217): the machine and which of its three improvements to raise ("Power" checked
// when the window is built); next (207) opens the confirmation (216) for the next level, back (208)
// returns to the machine facility.
class ImprovementChoiceWindow final : public MachineJobWindow {
  public:
    static constexpr std::int32_t kId = 217;
    static constexpr std::uint32_t kGroup = 203, kPower = 204, kAccuracy = 205, kDefence = 206, kNext = 207,
                                   kBack = 208;

    ImprovementChoiceWindow() : MachineJobWindow(kId, false) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void SetImproveTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine);
    void Next();

  private:
    // 8, 9 or 10 by the checked button; 0 without one.
    std::int32_t CheckedKind() const;

    CUiRadioGroup* group_ = nullptr;
};

// The improvement confirmation (216): the machine, the kind with its current and next level, and the
// materials the step takes with what the worn machine's container holds of them; improve (208) sends the
// request and waits for the answer with both buttons disabled, back (209) returns to the choice.
class ImprovementConfirmWindow final : public MachineJobWindow {
  public:
    static constexpr std::int32_t kId = 216;
    static constexpr std::uint32_t kKindLabel = 203, kLevelLabel = 204, kNextLevelLabel = 205, kList = 206,
                                   kCount = 207, kImprove = 208, kBack = 209;

    ImprovementConfirmWindow() : MachineJobWindow(kId, true) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    // The packs, the kind, the materials and the four labels emptied, the list cleared.
    void Reset() override;

    void SetImproveRecord(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine, std::int32_t kind,
                          const MaterialList& materials, std::int32_t currentLevel);
    void Improve();
    void Back();
    // The produce answer refused the step: both buttons work again.
    void EnableButtons();

    std::int32_t Kind() const { return kind_; }
    const MaterialList& Materials() const { return materials_; }
    const ItemTableView& Table() const { return list_; }

  private:
    void FillList();
    // The material row whose stack the list's selected row carries; null without one.
    const MaterialSelection* FindMaterialRow() const;

    ItemTableView list_;
    // The kind, which the request also carries as its section.
    std::int32_t kind_ = 0;
    MaterialList materials_;
    CUiLabel* kindLabel_ = nullptr;
    CUiLabel* levelLabel_ = nullptr;
    CUiLabel* nextLevelLabel_ = nullptr;
    CUiControl* improveButton_ = nullptr;
    CUiControl* backButton_ = nullptr;
};
