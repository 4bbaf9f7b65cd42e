#pragma once

#include <cstdint>

struct tagQN_TASK;

// Two tasks of which at most one runs: selecting one suspends the other.
struct TaskPair {
    uint32_t word = 0;
    tagQN_TASK* running = nullptr;
    int32_t selected = 0;
    tagQN_TASK* tasks[2] = {nullptr, nullptr};

    void Clear();
    // 1 when the index is 0 or 1 and the task was stored; 0 otherwise.
    int32_t SetTask(tagQN_TASK* task, int32_t index);
    // Suspends the running task and resumes the chosen one; 1, or 0 (nothing changes) for another index.
    int32_t Select(int32_t index);
    void SuspendAll();
    void DeleteTasks();
};
