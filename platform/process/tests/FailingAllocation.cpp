#include "platform/process/tests/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before they fail on this thread; negative while none fail.
thread_local int allocationsLeft = -1;

}  // namespace

namespace testsupport {

FailingAllocation::FailingAllocation(int allowed) { allocationsLeft = allowed; }

FailingAllocation::~FailingAllocation() { allocationsLeft = -1; }

}  // namespace testsupport

// Memory from malloc, given back with free: the delete operators are replaced with the new one.
void* operator new(std::size_t bytes) {
    if (allocationsLeft == 0) throw std::bad_alloc();
    if (allocationsLeft > 0) --allocationsLeft;
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
