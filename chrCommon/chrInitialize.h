#pragma once

#include <cstdint>

namespace devUZI {

// Starts the library: log file (see chrInitLogFile for the switch), sockets, system information. There
// is no COM here: a COM switch of 1 is accepted and its start line written, nothing else.
void chrInitialize(std::int32_t logSwitch, std::uint8_t comSwitch);
// Calls nest: a start while the library runs only counts.
// Stops it again: sockets, log file, then the COM line when the switch is 1. Only the stop that matches the
// first start stops the library; a stop with no start left does nothing.
void chrTerminate(std::uint8_t comSwitch);

}  // namespace devUZI
