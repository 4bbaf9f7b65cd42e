/*
 * Keeps message boxes in the order they were raised and brings up the first. Push shows a box that
 * enters an empty queue, and Remove shows the front one of those left; both go through ShowFirst,
 * which needs a queue that is not empty. Answer hands a button to the front box's OnCommand, the
 * path a real press takes.
 */
#include "client/gamewindow/MessageWindowQueue.h"

#include <algorithm>

#include "client/gamewindow/MessageWindow.h"
#include "client/ui/UiManager.h"

bool MessageWindowQueue::Push(MessageWindow* window) {
    if (!window) return false;
    const bool first = boxes_.empty();
    boxes_.push_back(window);
    if (first) ShowFirst();
    return true;
}

void MessageWindowQueue::Remove(MessageWindow* window) {
    // A box that is not queued ends here, so removing one twice does not activate the front box
    // again.
    if (std::erase(boxes_, window) == 0) return;
    if (!boxes_.empty()) ShowFirst();
}

// Nothing is shown while the UI manager is going away (its windows are being deleted).
void MessageWindowQueue::ShowFirst() {
    CUiManager* manager = CUiManager::Existing();
    if (!manager) return;
    MessageWindow* first = boxes_.front();
    first->ShowEx(true, true, true);
    manager->ActivateWindow(first);
}

// A deleted box has left the queue already, so every box here is live.
void MessageWindowQueue::Clear() {
    std::list<MessageWindow*> boxes;
    // The queue is emptied before the closing starts: a Remove called for a closing box then finds
    // nothing, so it neither shows the next box nor changes the list being walked.
    boxes.swap(boxes_);
    for (MessageWindow* box : boxes) box->Close();
}

void MessageWindowQueue::HideAll() {
    for (MessageWindow* box : boxes_) box->ShowEx(false, false, true);
}

const MessageWindow* MessageWindowQueue::Shown() const { return boxes_.empty() ? nullptr : boxes_.front(); }

void MessageWindowQueue::Answer(std::int32_t button) {
    if (!boxes_.empty()) boxes_.front()->OnCommand(static_cast<std::uint32_t>(button));
}

bool MessageWindowQueue::HoldsAnswer(MessageBoxCallback callback) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const MessageWindow* box) { return box->Answer().Callback() == callback; });
}

MessageWindowQueue& GetMessageWindowQueue() { return GameWindowRegistry::GetInstance().Queue(); }
