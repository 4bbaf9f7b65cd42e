#pragma once
// Script steps for the recording dialog back end.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/dialog/RecordingBackEnd.h"

namespace testsupport {

// A step that lets posted messages through until the condition holds, then runs then: while the
// condition fails it puts itself back at the front of the script (after a millisecond of real time).
inline platform::dialog::RecordingBackEnd::Step WaitingStep(platform::dialog::RecordingBackEnd& backEnd,
                                                            std::function<bool()> condition,
                                                            platform::dialog::RecordingBackEnd::Step then) {
    return [&backEnd, condition, then](platform::dialog::RecordingDialog& dialog) {
        if (condition()) return then(dialog);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        backEnd.script.push_front(WaitingStep(backEnd, condition, then));
    };
}

}  // namespace testsupport
