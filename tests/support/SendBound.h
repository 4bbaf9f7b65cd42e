#pragma once
// One sender's sends into a connection whose peer reads nothing, timed on the system clock, and the bound
// they keep: the sender is held one send time-out once the writer is stuck, never two.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct TimedSend {
    bool answer;
    // From the first send's start to this one's end, and this one's own time.
    std::chrono::steady_clock::duration end;
    std::chrono::steady_clock::duration took;
};

// Sends until one is refused and one more after it, at most `most` sends.
inline std::vector<TimedSend> SendUntilRefused(const std::function<bool()>& send, std::size_t most) {
    std::vector<TimedSend> sends;
    const auto first = std::chrono::steady_clock::now();
    bool refused = false;
    while (sends.size() < most) {
        const auto start = std::chrono::steady_clock::now();
        const bool answer = send();
        const auto end = std::chrono::steady_clock::now();
        sends.push_back({answer, end - first, end - start});
        if (refused) break;
        refused = !answer;
    }
    return sends;
}

// A send waits for room only while the queue is full behind a writer whose socket takes nothing: it answers
// true when the socket takes a meaningful amount again, within moments while the buffers fill, and false
// once the writer has gone the time-out without. So every send that answered true was held far less than a
// time-out, the refused one no more than a time-out and the margin, and every send after it answers false
// at once.
//
// The margin, half the time-out: past its deadline a waiting sender sees the writer stuck within its look
// period (20 ms), and the writer's own write fails then; the rest is the time a loaded machine takes to run
// the woken threads, under a sanitizer rarely above a tenth of a second. Half the time-out still tells the
// bound from one that lets a late trickle of bytes start the deadline again, which holds a sender about two
// time-outs.
inline void ExpectSendsEndWithinATimeOut(const std::vector<TimedSend>& sends,
                                         std::chrono::milliseconds timeout, const std::string& what) {
    const auto margin = timeout / 2;
    std::size_t refused = 0;
    while (refused < sends.size() && sends[refused].answer) ++refused;
    ASSERT_LT(refused, sends.size()) << what << ": no send was refused";
    ASSERT_GT(refused, 0u) << what << ": the first send was refused";
    for (std::size_t i = 0; i < refused; ++i) {
        ASSERT_LT(sends[i].took, timeout - margin)
            << what << ": send " << i << " answered true after waiting";
    }
    EXPECT_LE(sends[refused].took, timeout + margin) << what << ": the refused send";
    // The sender is held from its last true answer until it is refused.
    EXPECT_LE(sends[refused].end - sends[refused - 1].end, timeout + margin) << what << ": the sender";
    for (std::size_t i = refused + 1; i < sends.size(); ++i) {
        EXPECT_FALSE(sends[i].answer) << what << ": send " << i;
        EXPECT_LT(sends[i].took, std::chrono::milliseconds(50))
            << what << ": send " << i << " is refused at once";
    }
}

}  // namespace testsupport
