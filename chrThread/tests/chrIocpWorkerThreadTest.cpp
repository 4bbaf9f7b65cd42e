// The worker queue: items run in posting order, one at a time, on its worker thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chrThread/chrIocpWorkerThread.h"

namespace devUZI {
namespace {

constexpr auto kGenerous = std::chrono::seconds(10);

// What the items did, in order; an item can be held until the test lets it go.
struct Journal {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> lines;
    int running = 0;
    int mostAtOnce = 0;
    bool holdFirst = false;
    bool released = false;

    void Add(const std::string& line) {
        std::lock_guard guard(lock);
        lines.push_back(line);
        changed.notify_all();
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kGenerous, [&] { return lines.size() >= count; });
    }
    std::vector<std::string> Lines() {
        std::lock_guard guard(lock);
        return lines;
    }
};

struct Item {
    Journal* journal;
    int index;
    chrIocpWorkerThread* queue = nullptr;  // posts the next item from inside this one
    Item* next = nullptr;
};

void RunItem(std::uintptr_t argument, std::uintptr_t context) {
    Item& item = *reinterpret_cast<Item*>(argument);
    Journal& journal = *item.journal;
    {
        std::unique_lock guard(journal.lock);
        journal.mostAtOnce = std::max(journal.mostAtOnce, ++journal.running);
        if (item.index == 1 && journal.holdFirst) {
            journal.lines.push_back("1 holds");
            journal.changed.notify_all();
            journal.changed.wait_for(guard, kGenerous, [&] { return journal.released; });
        }
    }
    if (item.queue != nullptr) item.queue->Post(reinterpret_cast<std::uintptr_t>(item.next), &RunItem);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // room for a second item to overlap
    {
        std::lock_guard guard(journal.lock);
        --journal.running;
    }
    journal.Add(std::to_string(item.index) + " context " + std::to_string(context));
}

TEST(chrIocpWorkerThread, ThreeItemsRunInPostingOrderOneAtATime) {
    Journal journal;
    Item items[] = {{&journal, 1}, {&journal, 2}, {&journal, 3}};
    chrIocpWorkerThread queue;
    ASSERT_TRUE(queue.CreateWorkerThreads(1, 0));
    EXPECT_TRUE(queue.IsCreated());
    for (Item& item : items) queue.Post(reinterpret_cast<std::uintptr_t>(&item), &RunItem);
    ASSERT_TRUE(journal.WaitFor(3));
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"1 context 0", "2 context 0", "3 context 0"}));
    EXPECT_EQ(journal.mostAtOnce, 1);
}

TEST(chrIocpWorkerThread, AnItemPostedBeforeTheThreadsRunsWithTheNextPost) {
    Journal journal;
    Item items[] = {{&journal, 1}, {&journal, 2}, {&journal, 3}};
    chrIocpWorkerThread queue;
    queue.Post(reinterpret_cast<std::uintptr_t>(&items[0]), &RunItem);
    EXPECT_FALSE(queue.IsCreated());
    ASSERT_TRUE(queue.CreateWorkerThreads(1, 0));
    queue.Post(reinterpret_cast<std::uintptr_t>(&items[1]), &RunItem);
    ASSERT_TRUE(journal.WaitFor(1));
    // The second post's packet ran the first item; the second waits for a packet of its own.
    EXPECT_EQ(journal.Lines(), std::vector<std::string>{"1 context 0"});
    queue.Post(reinterpret_cast<std::uintptr_t>(&items[2]), &RunItem);
    ASSERT_TRUE(journal.WaitFor(2));
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"1 context 0", "2 context 0"}));
}

TEST(chrIocpWorkerThread, StopDuringAnItemLetsItEndAndDropsTheQueuedOnes) {
    Journal journal;
    journal.holdFirst = true;
    Item items[] = {{&journal, 1}, {&journal, 2}, {&journal, 3}};
    chrIocpWorkerThread queue;
    ASSERT_TRUE(queue.CreateWorkerThreads(1, 0));
    for (Item& item : items) queue.Post(reinterpret_cast<std::uintptr_t>(&item), &RunItem);
    ASSERT_TRUE(journal.WaitFor(1));  // the first item holds
    std::thread stopper([&] { queue.Stop(); });
    // Stop has taken the threads over once the queue counts none; only then is the item let go.
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (queue.ThreadCount() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    {
        std::lock_guard guard(journal.lock);
        journal.released = true;
        journal.changed.notify_all();
    }
    stopper.join();
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"1 holds", "1 context 0"}));
    EXPECT_FALSE(queue.IsCreated());
    EXPECT_EQ(queue.BusyCount(), 0);

    // Created again, the queue runs new items and none of the dropped ones.
    Journal after;
    Item fresh{&after, 4};
    ASSERT_TRUE(queue.CreateWorkerThreads(1, 0));
    queue.Post(reinterpret_cast<std::uintptr_t>(&fresh), &RunItem);
    ASSERT_TRUE(after.WaitFor(1));
    EXPECT_EQ(after.Lines(), std::vector<std::string>{"4 context 0"});
    EXPECT_EQ(journal.Lines().size(), 2u);
}

TEST(chrIocpWorkerThread, AnItemPostedByARunningItemRunsAfterIt) {
    Journal journal;
    chrIocpWorkerThread queue;
    Item second{&journal, 2};
    Item first{&journal, 1, &queue, &second};
    ASSERT_TRUE(queue.CreateWorkerThreads(1, 0));
    queue.Post(reinterpret_cast<std::uintptr_t>(&first), &RunItem);
    ASSERT_TRUE(journal.WaitFor(2));
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"1 context 0", "2 context 0"}));
    EXPECT_EQ(journal.mostAtOnce, 1);
}

}  // namespace
}  // namespace devUZI
