#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/AppWindow.h"

namespace platform {

// A window without a display: its messages come only from what is posted or sent to it, so tests and
// display-less runs drive it exactly. Message boxes become log lines and are kept for inspection.
class HeadlessWindow : public AppWindow {
  public:
    struct ShownBox {
        std::u16string text;
        std::u16string caption;
        uint32_t type;
    };

    HeadlessWindow() = default;
    ~HeadlessWindow() override;

    void SetCursorScreenPosition(Point p) { cursor_ = p; }
    // Moves or resizes the window as a window manager would; the caller sends the messages.
    void MoveTo(int32_t x, int32_t y) { SetPosition(x, y); }
    void ResizeClient(int32_t width, int32_t height) { SetClientSize(width, height); }
    // The power status the window reports; nullopt makes the query fail.
    void SetPowerStatus(std::optional<PowerStatus> status) { power_ = status; }
    void SetMessageBoxAnswer(int32_t answer) { answer_ = answer; }
    // Failing creation stands for a back end that cannot make a window.
    void FailCreation(bool fail) { failCreation_ = fail; }

    // Scripted input, as a desktop window would report its devices: raw device events for the engine's
    // input object, and the window messages of buttons and input-method text.
    void ScriptKey(uint32_t code, bool down) { ReportRawInput({RawInputEvent::Kind::Key, down, code}); }
    void ScriptMouseButton(int index, bool down, Point client) { ReportMouseButton(index, !down, client, 0); }
    void ScriptMouseMotion(int32_t dx, int32_t dy) {
        ReportRawInput({RawInputEvent::Kind::MouseMotion, false, 0, dx, dy});
    }
    void ScriptWheel(int32_t steps) { ReportRawInput({RawInputEvent::Kind::MouseWheel, false, 0, 0, steps}); }
    void ScriptPadButton(uint32_t mask, bool down) {
        ReportRawInput({RawInputEvent::Kind::PadButton, down, mask});
    }
    void ScriptPadAxis(uint32_t axis, int32_t value) {
        ReportRawInput({RawInputEvent::Kind::PadAxis, false, axis, value});
    }
    void ScriptComposition(std::u16string_view text, int32_t cursor, int32_t targetStart,
                           int32_t targetLength) {
        ReportComposition(text, cursor, targetStart, targetLength);
    }
    void ScriptCommit(std::u16string_view text) { ReportCommit(text); }
    // The candidate lists set, then WM_IME_NOTIFY with IMN_OPENCANDIDATE, IMN_CHANGECANDIDATE or
    // IMN_CLOSECANDIDATE posted.
    void ScriptCandidates(uintptr_t command, std::vector<InputContext::CandidateList> lists = {}) {
        ReportCandidates(command, std::move(lists));
    }

    bool SystemCursorVisible() const { return cursorVisible_; }
    const std::vector<ShownBox>& MessageBoxes() const { return boxes_; }

    void SetSystemCursorVisible(bool visible) override { cursorVisible_ = visible; }
    bool QueryPowerStatus(PowerStatus& status) override;
    int32_t ShowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t type) override;
    bool HasDisplay() const override { return false; }

  protected:
    bool NativeCreate() override { return !failCreation_; }
    void NativeDestroy() override {}
    void PumpEvents(uint32_t waitMs) override;
    Point CursorPosition() const override { return cursor_; }

  private:
    Point cursor_;
    bool cursorVisible_ = true;
    bool failCreation_ = false;
    std::optional<PowerStatus> power_ = PowerStatus{1, 255, 255, 0xFFFFFFFF, 0xFFFFFFFF};
    int32_t answer_ = IDOK;
    std::vector<ShownBox> boxes_;
};

}  // namespace platform
