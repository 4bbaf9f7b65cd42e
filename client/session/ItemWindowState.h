#pragma once

#include <cstdint>

// Where the player is in the development and production window flow. Owned by the client session; the
// windows, the production request TCBs and the product reply handler move it. Main thread only.
class ItemWindowState {
  public:
    // 0 none; 1 a development facility is being opened; 2 the development or production list window is
    // shown; 3 a product preview or development window; 4 a production list; 5 a preview or production.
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
    // Forgets the production result windows (the windows stay) and ends the flow.
    void ClearWindowList() { mode_ = 0; }

    // The values stored when a development facility is opened.
    void SetIds(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
        ids_[0] = id1;
        ids_[1] = id2;
        ids_[2] = id3;
    }
    std::int32_t Id(int index) const { return ids_[index]; }

  private:
    std::int32_t ids_[3] = {-1, -1, -1};
    std::int32_t mode_ = 0;
};
