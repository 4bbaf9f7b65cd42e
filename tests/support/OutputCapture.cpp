/*
 * Swaps the output sink for one that appends to two strings under a mutex, so printing threads and
 * a taking test don't collide.
 */
#include "tests/support/OutputCapture.h"

#include <utility>

namespace testsupport {

OutputCapture::OutputCapture() {
    previous_ = platform::output::SetSink([this](platform::output::Stream stream, std::string_view text) {
        std::lock_guard guard(mutex_);
        (stream == platform::output::Stream::Err ? err_ : out_).append(text);
    });
}

// Nested captures must end in reverse order, since each restores the sink it found.
OutputCapture::~OutputCapture() { platform::output::SetSink(std::move(previous_)); }

std::string OutputCapture::Take() {
    std::lock_guard guard(mutex_);
    return std::exchange(out_, {});
}

std::string OutputCapture::TakeErrors() {
    std::lock_guard guard(mutex_);
    return std::exchange(err_, {});
}

}  // namespace testsupport
