/*
 * Runs dialogs without a display. Run builds a RecordingDialog, whose RunModal sends WM_INITDIALOG
 * and then pumps posted messages and script steps until the dialog ends or stalls, and finally
 * records the outcome. A box opened by the procedure pumps the same queue and script in a nested
 * loop. The answers, the script and the records belong to the back end, so they outlast each
 * dialog.
 */
#include "platform/dialog/RecordingBackEnd.h"

#include <algorithm>

namespace platform::dialog {

std::optional<std::int32_t> RecordingBackEnd::TakeAnswer() {
    if (answers.empty()) return std::nullopt;
    const std::int32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

std::int32_t RecordingBackEnd::Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) {
    if (refuseDialogs) return -1;
    RecordingDialog dialog(*this, dialogTemplate, procedure);
    return dialog.RunModal();
}

std::int32_t RecordingBackEnd::MessageBox(std::u16string_view text, std::u16string_view caption,
                                          std::uint32_t type) {
    // There is no dialog here for the script to act on, so a box without a prepared answer is
    // confirmed at once instead of waiting.
    const std::int32_t answer = TakeAnswer().value_or(IDOK);
    boxes.push_back({std::u16string(text), std::u16string(caption), type, false, answer});
    return answer;
}

RecordingDialog::RecordingDialog(RecordingBackEnd& backEnd, const DialogTemplate& dialogTemplate,
                                 DialogProcedure procedure)
    : Dialog(dialogTemplate), backEnd_(backEnd), procedure_(std::move(procedure)) {}

bool RecordingDialog::Press(std::uint16_t id) {
    const std::optional<ControlState> control = Control(id);
    if (!control || !control->visible || !control->enabled) return false;
    // Posted rather than called, so the procedure sees the click on a later pass of the pump,
    // after the messages already queued.
    Post(WM_COMMAND, id);
    return true;
}

const RecordedBox* RecordingDialog::OpenBox() const {
    // Points into a vector, so the result is good only until the next box is recorded.
    return openBoxes_.empty() ? nullptr : &backEnd_.boxes[openBoxes_.back()];
}

std::int32_t RecordingDialog::MessageBox(std::u16string_view text, std::u16string_view caption,
                                         std::uint32_t type) {
    // The box is remembered by index, because another box recorded while this one is open may move
    // the vector's elements.
    const std::size_t index = backEnd_.boxes.size();
    backEnd_.boxes.push_back({std::u16string(text), std::u16string(caption), type, true, IDOK});
    if (const std::optional<std::int32_t> answer = backEnd_.TakeAnswer()) {
        backEnd_.boxes[index].result = *answer;
        return *answer;
    }
    openBoxes_.push_back(index);
    // The nested loop ends when a step or a handler closes this box. Ending the dialog alone does
    // not close it.
    Pump([&] { return std::find(openBoxes_.begin(), openBoxes_.end(), index) == openBoxes_.end(); });
    // A stalled box is closed as its window's close box would: with IDCANCEL.
    if (!openBoxes_.empty() && openBoxes_.back() == index) CloseOwnedBox(IDCANCEL);
    return backEnd_.boxes[index].result;
}

bool RecordingDialog::CloseOwnedBox(std::int32_t result) {
    if (openBoxes_.empty()) return false;
    backEnd_.boxes[openBoxes_.back()].result = result;
    openBoxes_.pop_back();
    return true;
}

bool RecordingDialog::HasOwnedBox() const { return !openBoxes_.empty(); }

void RecordingDialog::Woken() {
    {
        std::lock_guard lock(wakeMutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void RecordingDialog::Pump(const std::function<bool()>& done) {
    while (!done() && !stalled_) {
        if (const std::optional<WindowMessage> message = TakePosted()) {
            procedure_(*this, message->message, message->wParam, message->lParam);
            continue;
        }
        if (!backEnd_.script.empty()) {
            // Taken off the script before it runs, so that a pump nested inside the step goes on
            // with the following step instead of repeating this one.
            RecordingBackEnd::Step step = std::move(backEnd_.script.front());
            backEnd_.script.pop_front();
            step(*this);
            continue;
        }
        std::unique_lock lock(wakeMutex_);
        // The flag remembers a post that arrived between the empty queue check and this wait. One
        // left over from a message already taken costs just an extra pass.
        if (!wake_.wait_for(lock, backEnd_.stallWait, [this] { return woken_; })) stalled_ = true;
        woken_ = false;
    }
}

std::int32_t RecordingDialog::RunModal() {
    procedure_(*this, WM_INITDIALOG, 0, 0);
    Pump([this] { return Ended(); });
    // End keeps an earlier result: if a box stalled and its handler then ended the dialog with 1,
    // the record shows 1 and stalled.
    if (stalled_) End(-1);
    backEnd_.dialogs.push_back({Template().id, Result(), stalled_, Controls(), Caption()});
    return Result();
}

}  // namespace platform::dialog
