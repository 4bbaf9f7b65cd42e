#pragma once
// A back end for tests: it draws nothing, records every dialog and box, and plays a script against the
// open dialog. Whenever the dialog's queue is empty the next step of the script runs on the dialog's
// thread (pressing buttons, posting messages, answering the open box, reading the controls); when the
// script is used up and nothing is posted for a while the dialog ends with -1 and counts as stalled.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/BackEnd.h"

namespace platform::dialog {

class RecordingDialog;

struct RecordedBox {
    std::u16string text;
    std::u16string caption;
    std::uint32_t type = 0;
    bool owned = false;
    // What it answered, or the result it was closed with.
    std::int32_t result = 0;
};

struct RecordedDialog {
    std::uint16_t id = 0;
    std::int32_t result = 0;
    bool stalled = false;
    // The controls and caption as the dialog ended.
    std::map<std::uint16_t, ControlState> controls;
    std::u16string caption;
};

class RecordingBackEnd final : public BackEnd {
  public:
    using Step = std::function<void(RecordingDialog& dialog)>;

    std::int32_t Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) override;
    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) override;

    // Answers for the boxes, in order; a box finding none stays open for the script to answer or close.
    std::deque<std::int32_t> answers;
    std::deque<Step> script;
    // Run answers -1 without showing anything (a dialog that cannot be created).
    bool refuseDialogs = false;
    std::chrono::milliseconds stallWait{5000};

    std::vector<RecordedBox> boxes;
    std::vector<RecordedDialog> dialogs;

  private:
    friend class RecordingDialog;
    std::optional<std::int32_t> TakeAnswer();
};

class RecordingDialog final : public Dialog {
  public:
    RecordingDialog(RecordingBackEnd& backEnd, const DialogTemplate& dialogTemplate,
                    DialogProcedure procedure);

    // A click: WM_COMMAND with the id, only when the control is there, shown and enabled; false otherwise.
    bool Press(std::uint16_t id);
    // The window's close box: WM_CLOSE.
    void CloseBox() { Post(WM_CLOSE); }
    // The innermost open box, or null.
    const RecordedBox* OpenBox() const;
    // Answers the innermost open box; false when none is open.
    bool AnswerBox(std::int32_t answer) { return CloseOwnedBox(answer); }

    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) override;
    bool CloseOwnedBox(std::int32_t result) override;
    bool HasOwnedBox() const override;

    // WM_INITDIALOG, then the loop until the dialog ends.
    std::int32_t RunModal();

  protected:
    void Changed() override {}
    void Woken() override;

  private:
    // Hands out posted messages and script steps until the condition holds or the dialog stalls.
    void Pump(const std::function<bool()>& done);

    RecordingBackEnd& backEnd_;
    DialogProcedure procedure_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool stalled_ = false;
    // Indices into the back end's boxes of the boxes open over the dialog, innermost last.
    std::vector<std::size_t> openBoxes_;
};

}  // namespace platform::dialog
