/*
 * Stands in for a real window where there is no display: message boxes are recorded, logged and
 * answered with a stored value, and PumpEvents merely waits for posts.
 */
#include "platform/window/HeadlessWindow.h"

#include <chrono>
#include <cstdio>

#include "platform/window/MessageBox.h"

namespace platform {

HeadlessWindow::~HeadlessWindow() = default;

bool HeadlessWindow::QueryPowerStatus(PowerStatus& status) {
    if (!power_) return false;
    status = *power_;
    return true;
}

int32_t HeadlessWindow::ShowMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t type) {
    boxes_.push_back({std::u16string(text), std::u16string(caption), type});
    LogMessageBox(text, caption);
    return answer_;
}

void HeadlessWindow::PumpEvents(uint32_t waitMs) {
    if (waitMs == 0) return;
    std::unique_lock lock(QueueMutex());
    // The condition also catches a message posted before the wait began.
    QueueSignal().wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !QueueEmptyLocked(); });
}

}  // namespace platform
