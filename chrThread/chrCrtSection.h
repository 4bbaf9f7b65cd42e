#pragma once
#include <cstdint>
#include <mutex>

namespace devUZI {

// The program's lock. The thread that holds it may enter it again. The spin count is taken
// for the callers' sake and has no effect here.
class chrCrtSection {
  public:
    explicit chrCrtSection(std::uint32_t spinCount = 4000);
    virtual ~chrCrtSection();
    chrCrtSection(const chrCrtSection&) = delete;
    chrCrtSection& operator=(const chrCrtSection&) = delete;

    void Enter() { section_.lock(); }
    void Leave() { section_.unlock(); }
    bool TryEnter() { return section_.try_lock(); }

    // Marks the section deleted; it must no longer be held by anyone.
    void Delete();
    bool IsInitialized() const { return initialized_ == 1; }

    // Lockable, for std::lock_guard and std::unique_lock.
    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

  private:
    std::recursive_mutex section_;
    std::int32_t initialized_ = 0;
};

}  // namespace devUZI
