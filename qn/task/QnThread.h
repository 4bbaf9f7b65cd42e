#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Engine threads: a routine the engine calls again and again on a thread of its own with the caller's
// block, yielding about a millisecond between calls, until the thread object is deleted. Before Execute
// (or instead of it) Step runs the routine once on the caller's thread, for tests.
using QnThreadRoutine = void (*)(void* block);

struct tagQN_THREAD {
    tagQN_THREAD(QnThreadRoutine routine, void* block) : routine_(routine), block_(block) {}
    ~tagQN_THREAD();
    tagQN_THREAD(const tagQN_THREAD&) = delete;
    tagQN_THREAD& operator=(const tagQN_THREAD&) = delete;

    // Starts the thread; 0 when it runs already or has no routine.
    int Execute();
    // One call of the routine on the caller's thread (not while the thread runs).
    void Step();
    bool IsRunning() const { return worker_.joinable(); }

  private:
    QnThreadRoutine routine_;
    void* block_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

class CQnThread {
  public:
    // The arguments after the block are kept and change nothing.
    static tagQN_THREAD* Create(QnThreadRoutine routine, void* block, int reserved1, const void* reserved2,
                                int reserved3);
    // Stops the thread (its current call finishes first) and frees it.
    static void Delete(tagQN_THREAD* thread);
};

// The engine's one re-entrant process-wide lock, shared by the main thread and the engine's threads.
std::recursive_mutex& QnGlobalLock();
