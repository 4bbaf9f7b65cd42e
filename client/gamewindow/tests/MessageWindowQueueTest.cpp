/*
 * Runs three boxes through the message box queue without the game window fixture and checks that
 * an answer, given as a button id, goes to the box now shown and then brings up the next. Answers
 * collect in one global vector, so the test empties it first.
 */
#include "client/gamewindow/MessageWindowQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<std::int32_t, std::uint32_t>> g_answers;

void Record(std::int32_t button, std::uint32_t context) { g_answers.emplace_back(button, context); }

TEST(MessageWindowQueue, BoxesShowOneAtATimeAndAnswerTheirCallbacks) {
    g_answers.clear();
    MessageWindowQueue& queue = GetMessageWindowQueue();
    queue.Clear();
    ShowMessageBox(box_kind::kQuestion, u"", u"first", Record, 7);
    ShowMessageBox(box_kind::kNotice, u"", u"second", nullptr, 0);
    ShowMessageBox(box_kind::kRefusal, u"", u"third", Record, 9);
    ASSERT_NE(queue.Shown(), nullptr);
    EXPECT_EQ(queue.Shown()->text, u"first");
    queue.Answer(203);
    EXPECT_EQ(queue.Count(), 3u) << "only the box's own buttons answer";
    // Decline ends the first box and accept the second, whose callback is null, so three boxes
    // leave only two recorded answers.
    queue.Answer(kBoxDecline);
    queue.Answer(kBoxAccept);
    EXPECT_EQ(queue.Shown()->text, u"third");
    queue.Answer(kBoxAccept);
    EXPECT_EQ(queue.Shown(), nullptr);
    EXPECT_EQ(g_answers,
              (std::vector<std::pair<std::int32_t, std::uint32_t>>{{kBoxDecline, 7}, {kBoxAccept, 9}}));
}

}  // namespace
