#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The journal (window 247): the message-log lines of the kinds its filter selects, as one text.
class JournalWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kAttachedMask = 0x4701;
    static constexpr std::uint32_t kAllKinds = 0x5fff;
    static constexpr std::size_t kShownLines = 50;

    JournalWindow() : GameWindow(window_id::kJournal) {}

    // Adds the line to the message log and shows the log anew.
    void AddMessage(const std::u16string& line, std::uint32_t kind);
    void ReloadMessages();
    void Reset() override;
    void Refresh() override { ReloadMessages(); }

    const std::u16string& Text() const { return text_; }
    std::uint32_t KindMask() const { return kindMask_; }

  private:
    // The mask the filter buttons give once the layout is attached.
    std::uint32_t kindMask_ = kAttachedMask;
    std::u16string text_;
};
