#include "client/core/LongLived.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace longlived {

namespace {

struct MadeObject {
    void* slot;
    EndRoutine end;
};

// Both are made on first use and never destroyed: the owner's ends may run while statics go.
std::recursive_mutex& Lock() {
    static std::recursive_mutex& lock = *new std::recursive_mutex;
    return lock;
}

std::vector<MadeObject>& Made() {
    static std::vector<MadeObject>& made = *new std::vector<MadeObject>;
    return made;
}

void Remove(std::vector<MadeObject>& made, void* slot) {
    std::erase_if(made, [&](const MadeObject& object) { return object.slot == slot; });
}

}  // namespace

void NoteMade(void* slot, EndRoutine end) {
    std::lock_guard guard(Lock());
    std::vector<MadeObject>& made = Made();
    Remove(made, slot);
    made.push_back({slot, end});
}

void Forget(void* slot) {
    std::lock_guard guard(Lock());
    Remove(Made(), slot);
}

void LockMaking() { Lock().lock(); }
void UnlockMaking() { Lock().unlock(); }

void EndAll() {
    for (;;) {
        MadeObject last{};
        {
            std::lock_guard guard(Lock());
            std::vector<MadeObject>& made = Made();
            if (made.empty()) return;
            last = made.back();
        }
        // The end forgets the slot itself, after its object's destructor ran.
        last.end(last.slot);
    }
}

}  // namespace longlived
