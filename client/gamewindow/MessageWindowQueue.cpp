#include "client/gamewindow/MessageWindowQueue.h"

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
    boxes_.remove(window);
    if (!boxes_.empty()) ShowFirst();
}

void MessageWindowQueue::ShowFirst() {
    MessageWindow* first = boxes_.front();
    first->ShowEx(true, true, true);
    CUiManager::GetInstance().ActivateWindow(first);
}

// A box the UI manager has deleted already (the manager went away before the queue) is left alone.
void MessageWindowQueue::Clear() {
    std::list<MessageWindow*> boxes;
    boxes.swap(boxes_);
    for (MessageWindow* box : boxes)
        if (IsInUiManager(box)) box->Close();
}

void MessageWindowQueue::HideAll() {
    for (MessageWindow* box : boxes_)
        if (IsInUiManager(box)) box->ShowEx(false, false, true);
}

const MessageWindow* MessageWindowQueue::Shown() const { return boxes_.empty() ? nullptr : boxes_.front(); }

void MessageWindowQueue::Answer(std::int32_t button) {
    if (!boxes_.empty()) boxes_.front()->OnCommand(static_cast<std::uint32_t>(button));
}

MessageWindowQueue& GetMessageWindowQueue() { return GameWindowRegistry::GetInstance().Queue(); }
