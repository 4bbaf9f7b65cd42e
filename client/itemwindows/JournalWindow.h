#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/itemwindows/MessageLogWindow.h"

class CUiCheckButton;

// The journal (window 247): the message-log lines of the kinds its three filter buttons select. Notices
// (0x400) are always shown.
class JournalWindow : public MessageLogWindow {
  public:
    static constexpr std::uint32_t kInitialMask = 0x400;
    static constexpr std::uint32_t kAllKinds = 0x5fff;

    // A filter button's group: checked, the mask takes its kinds; unchecked, the group's bits but the
    // notices are flipped (clear after a check).
    struct FilterGroup {
        std::uint32_t button;
        std::uint32_t checkedOr;
        std::uint32_t uncheckedXor;
    };
    static constexpr std::array<FilterGroup, 3> kFilterGroups = {{
        {201, 0x4701, 0x4301},
        {202, 0x1c1e, 0x181e},
        {203, 0x04e0, 0x00e0},
    }};

    JournalWindow() : MessageLogWindow(window_id::kJournal) {}

    // The text field and the filter buttons bound; button 201's state applied to the initial mask.
    void OnAttached() override;
    // A filter button's click changes the mask; every click, and every show, shows the log anew.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Adds the line to the message log and shows the log anew.
    void AddMessage(const std::u16string& line, std::uint32_t kind);
    // Every filter checked, every kind shown.
    void Reset() override;
    void Refresh() override { ReloadMessages(); }

    std::uint32_t KindMask() const { return kindMask_; }

  protected:
    std::uint32_t ShownKinds() const override { return kindMask_; }

  private:
    // The checked state of the group's button applied to the mask.
    void ApplyFilter(std::size_t group);

    std::uint32_t kindMask_ = kInitialMask;
    std::array<CUiCheckButton*, 3> filters_{};
};
