#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"

// Where the player is in the development and production window flow, and the progress windows of the
// accepted jobs. Owned by the client session; the windows, the production request TCBs and the product
// reply handler move it. Main thread only.
class ItemWindowState {
  public:
    // 0 none; 1 a development facility is being opened; 2 the development window is in use; 3 the
    // production list is shown; 4 the product preview; 5 a dismantle or improvement request was sent.
    std::int32_t Mode() const { return mode_; }
    bool IsActive() const { return mode_ != 0; }
    void Clear() { mode_ = 0; }
    // Ends the flow and hides the development, production-list and preview windows of the first facility.
    void Reset();
    void SetModeOne() { mode_ = 1; }
    void SetModeTwo() { mode_ = 2; }
    void SetModeThree() { mode_ = 3; }
    void SetModeFour() { mode_ = 4; }
    void SetModeFive() { mode_ = 5; }

    // The values stored when a development facility is opened.
    void SetIds(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
        ids_[0] = id1;
        ids_[1] = id2;
        ids_[2] = id3;
    }
    std::int32_t Id(int index) const { return ids_[index]; }

    // The progress window of a job in the product container, one per container (the window's key is the
    // container's id pack). Opens none for a container that has one, for sections 6 and 7 and outside
    // 1 to 10, or when the windows make none; true when one was opened and listed.
    bool OpenProgressWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                            std::int32_t colourIndex, std::int32_t section, std::int32_t code);
    // The listed window of the container is closed (hidden, and deleted by the UI manager) and leaves the
    // list; false when none is listed.
    bool CloseProgressWindow(const KQ_ItemIDPack& container);
    // Every listed window closed and the list emptied; the flow ends. When the player leaves the game.
    void CloseAllProgressWindows();
    const std::vector<KQ_ItemIDPack>& ProgressWindows() const { return progressWindows_; }

  private:
    std::int32_t ids_[3] = {-1, -1, -1};
    std::int32_t mode_ = 0;
    std::vector<KQ_ItemIDPack> progressWindows_;
};
