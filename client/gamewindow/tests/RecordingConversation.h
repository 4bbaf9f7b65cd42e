#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/core/ConversationPort.h"

namespace gamewindowtest {

// A conversation that keeps its lines, counts its resets and notes its controls going off, its showing
// and its close.
class RecordingConversation : public ConversationView {
  public:
    std::int32_t ConversationKind() const override { return kind; }
    // The session is kept as a plain pointer and is not freed here.
    ChatSession* Session() const override { return session; }
    void SetSession(ChatSession* s) override { session = s; }
    void HideWindow() override { shown = false; }
    void ShowWindow() override { shown = true; }
    // Leaves shown as it was, so closing can be told from hiding.
    void CloseWindow() override { closed = true; }
    void Reset() override { ++resets; }
    void AddMemberLine(std::u16string_view) override {}
    void ClearMemberList() override {}
    // Copies the text, since a view may not outlive the call.
    void AppendChatLine(std::u16string_view line) override { lines.emplace_back(line); }
    void SetParticipantCount(std::int32_t) override {}
    void DisableControl(std::int32_t) override {}
    void EnableControl() override {}
    void EnableControls() override {}
    // The flag stays up once set; EnableControl and EnableControls do not clear it.
    void SetControlsEnabled() override { controlsOff = true; }

    std::int32_t kind = 0;
    ChatSession* session = nullptr;
    std::vector<std::u16string> lines;
    int resets = 0;
    bool controlsOff = false;
    bool shown = false;
    bool closed = false;
};

}  // namespace gamewindowtest
