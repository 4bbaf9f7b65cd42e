#pragma once

#include <functional>
#include <string_view>

// The one way out for the programs' console text: the system library's prints, the record dumps, the
// engine's debug channel and the log line of a message box that cannot be shown. Tests and tools replace
// the destination with a sink.
namespace platform::output {

enum class Stream { Out, Err };

using Sink = std::function<void(Stream stream, std::string_view text)>;

// The text (UTF-8) to standard output or standard error, or to the sink while one is set. Any thread may
// write; writes do not interleave.
void Write(Stream stream, std::string_view text);

// Sets the sink (null: the standard streams again) and answers the one it replaces. The sink runs under
// the output lock and may write itself.
Sink SetSink(Sink sink);

}  // namespace platform::output
