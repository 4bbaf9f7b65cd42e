#pragma once

namespace testsupport {

// While it lives, the calling thread's allocations past the first `allowed` ones throw std::bad_alloc.
// This test program replaces the global operator new and delete for it.
class FailingAllocation {
  public:
    explicit FailingAllocation(int allowed);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};

}  // namespace testsupport
