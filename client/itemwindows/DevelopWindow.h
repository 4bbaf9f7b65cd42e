#pragma once

#include <cstdint>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/protocol/ItemIdentityRecords.h"

class CUiControl;

// The colour of a job's row by its production section: manufacture, refining, clothes and weapons
// (1 to 4) 0xff8888ff, dismantling (5) 0xffff0000, improvement (8 to 10) 0xff888888, others 0xff000000.
std::uint32_t SectionRowColour(std::int32_t section);

// A development window, the first window of a production facility (212 machines, 222 clothes, 226
// refining, 230 weapons). It lists the product container (the item worn in place 7): the job set up in it
// or the item lying in it, at most one row. From it the player starts a new job (next opens the section's
// production list), takes the item out or drags it out. Its mode is 0 while idle and 1 while a move it
// asked for (or a drag into the backpack) waits for the server; an item dragged out into the world leaves
// it waiting in the state the drop gives.
class DevelopWindow : public GameWindow, public ItemDropWindow {
  public:
    static constexpr std::uint32_t kList = 200, kCount = 201, kTakeOut = 202, kClose = 0;
    static constexpr std::uint32_t kLineCapacity = 1;
    static constexpr std::int32_t kIdle = 0, kMoveWaiting = 1;

    explicit DevelopWindow(std::int32_t id);

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    // The list emptied, the action buttons disabled, idle.
    void Reset() override;
    void Refresh() override;
    void SetDevelopState(std::int32_t state) override { mode = state; }
    void ClearSelection();

    void SetControlsEnabled(bool enabled);
    void DisableControls() { SetControlsEnabled(false); }
    void EnableControls() { SetControlsEnabled(true); }

    void TakeOut();
    void Next();
    void Close();
    // The item dragged out of this window moved into the backpack (place 0); true when the request was
    // made, and the window then waits for its answer with its controls disabled.
    bool MoveToBackpack(const KQ_ItemIDPack& item, std::uint64_t count);

    std::int32_t Section() const { return section_; }
    const ItemTableView& Table() const { return table_; }

    std::int32_t mode = kIdle;

  protected:
    virtual void OnListSelection(std::uint32_t senderId);
    // The buttons that act on the selected row (take out; 212 also improve, dismantle and the spare one).
    virtual void SetActionButtonsEnabled(bool enabled);
    void FillList();
    void BeginDragOut();
    // The selected row's item, false without one.
    bool SelectedItem(KQ_ItemIDPack& item) const;
    bool HoldsJob() const;

    ItemTableView table_;
    KQ_ItemIDPack container_;
    CUiControl* nextButton_ = nullptr;
    CUiControl* takeOutButton_ = nullptr;
    std::int32_t section_;
    std::uint32_t nextId_;
};

// The machine facility (212): improve (203) and dismantle (204) act on a machine in the container, the
// spare button (205) stays disabled, and a machine dropped in from the world goes into the container.
class DevelopWindow212 final : public DevelopWindow {
  public:
    static constexpr std::int32_t kId = 212;
    static constexpr std::uint32_t kImprove = 203, kDismantle = 204, kSpare = 205, kNext = 206;

    static constexpr std::int32_t kDismantleWindow = 215;

    DevelopWindow212() : DevelopWindow(kId) {}
    void OnAttached() override;
    // While the dismantle window (215) is shown, every command only brings it to the front and a drop is
    // ignored.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    // The selected machine's improvement: the choice (217) opens when this facility builds the machine for
    // the player's faction and its improvements have not reached their total.
    void Improve();
    // The selected machine's dismantling: the confirmation (215) opens with the yield when the machine may
    // be taken apart, the player is skilled enough and this facility builds it.
    void Dismantle();
    // A machine dragged in from the world goes into the product container when it may be dismantled and
    // (lying in the world) is the player's own.
    void PutMachineIn(const KQ_ItemIDPack& item);

  private:
    void OnListSelection(std::uint32_t senderId) override;
    void SetActionButtonsEnabled(bool enabled) override;

    CUiControl* improveButton_ = nullptr;
    CUiControl* dismantleButton_ = nullptr;
    CUiControl* spareButton_ = nullptr;
};
