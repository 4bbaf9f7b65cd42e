/*
 * Calls a caller's routine again and again on a worker thread until the owning object is
 * destroyed, and hands out one process-wide lock.
 */
#include "qn/task/QnThread.h"

#include <chrono>

tagQN_THREAD::~tagQN_THREAD() {
    // Set before the join: the loop looks at it between calls, and a join without it would never
    // return.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

int tagQN_THREAD::Execute() {
    if (!routine_ || worker_.joinable()) return 0;
    worker_ = std::thread([this] {
        while (!stop_) {
            routine_(block_);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    return 1;
}

void tagQN_THREAD::Step() {
    if (routine_ && !worker_.joinable()) routine_(block_);
}

tagQN_THREAD* CQnThread::Create(QnThreadRoutine routine, void* block, int, const void*, int) {
    return new tagQN_THREAD(routine, block);
}

void CQnThread::Delete(tagQN_THREAD* thread) { delete thread; }

std::recursive_mutex& QnGlobalLock() {
    // Never destroyed: an engine thread may still take it while the process exits.
    static std::recursive_mutex* const lock = new std::recursive_mutex;
    return *lock;
}
