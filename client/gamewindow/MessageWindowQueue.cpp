#include "client/gamewindow/MessageWindowQueue.h"

void MessageWindowQueue::Answer(std::int32_t button) {
    if (boxes_.empty() || (button != kBoxAccept && button != kBoxDecline)) return;
    const MessageBoxEntry box = std::move(boxes_.front());
    boxes_.pop_front();
    if (box.callback) box.callback(button, box.context);
}

MessageWindowQueue& GetMessageWindowQueue() {
    static MessageWindowQueue queue;
    return queue;
}

void ShowMessageBox(std::uint32_t flags, const std::u16string& caption, const std::u16string& text,
                    MessageBoxCallback callback, std::uint32_t context) {
    GetMessageWindowQueue().Push({flags, caption, text, callback, context});
}
