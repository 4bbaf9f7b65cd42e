#include "platform/output/Output.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform::output {
namespace {

struct State {
    std::recursive_mutex lock;
    Sink sink;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Write(Stream stream, std::string_view text) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    if (state.sink) {
        state.sink(stream, text);
        return;
    }
    std::FILE* file = stream == Stream::Err ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
}

Sink SetSink(Sink sink) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    // Text already written to the streams goes out before later text takes another road.
    std::fflush(stdout);
    return std::exchange(state.sink, std::move(sink));
}

}  // namespace platform::output
