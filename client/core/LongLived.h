#pragma once
// The slot of one of the client's long-lived objects (the session, the communication client, the
// registries and managers reached from everywhere). A slot is a plain pointer, so no destructor of it runs
// at exit in link order: the object is ended by the shell's owner (`ClientObjects`), which ends every
// object still made, last made first, before main returns and so before the system library's own
// objects go. Outside the program (a test), the objects end when the tests end.
//
// An object made while another is being made (a registry its manager's constructor reaches) is noted
// first and so ends after it, as a function's static objects would.
#include <atomic>
#include <memory>
#include <utility>

namespace longlived {

// The end of the object a slot holds: the slot and the routine that ends what it holds.
using EndRoutine = void (*)(void* slot);

// Notes that the slot was just given a new object: its end moves to the top of the ends to run.
void NoteMade(void* slot, EndRoutine end);
// Forgets the slot's end (its object was ended early).
void Forget(void* slot);
// The lock under which slots make their objects; re-entrant, as one object's making makes others.
void LockMaking();
void UnlockMaking();
// Ends every object made so far, last made first; an object made by one of those ends ends in turn.
void EndAll();

}  // namespace longlived

template <typename T>
class LongLivedSlot {
  public:
    constexpr LongLivedSlot() = default;
    LongLivedSlot(const LongLivedSlot&) = delete;
    LongLivedSlot& operator=(const LongLivedSlot&) = delete;

    // The object, made with new T() on first use.
    T& Get() {
        return Get([] { return std::make_unique<T>(); });
    }
    // The object, made by make() (a std::unique_ptr<T>) on first use.
    template <typename Make>
    T& Get(Make make) {
        if (T* object = object_.load(std::memory_order_acquire)) return *object;
        longlived::LockMaking();
        if (!object_.load(std::memory_order_relaxed)) {
            try {
                reset(make().release());
            } catch (...) {
                longlived::UnlockMaking();
                throw;
            }
        }
        longlived::UnlockMaking();
        return *object_.load(std::memory_order_relaxed);
    }

    T* get() const { return object_.load(std::memory_order_acquire); }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }

    // Ends the object held, if any, and holds the one given (made just now) until the owner ends it.
    void reset(T* made = nullptr) {
        delete object_.exchange(made, std::memory_order_acq_rel);
        if (made) {
            longlived::NoteMade(this, &End);
        } else {
            longlived::Forget(this);
        }
    }
    LongLivedSlot& operator=(std::unique_ptr<T> made) {
        reset(made.release());
        return *this;
    }

  private:
    static void End(void* slot) { static_cast<LongLivedSlot*>(slot)->reset(); }

    std::atomic<T*> object_{nullptr};
};
