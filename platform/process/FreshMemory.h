#pragma once
// Memory about to be written in full, page after page.
#include <cstddef>

namespace platform::process {

// Asks the system to back the whole pages inside the block now, in one call, instead of one fault per
// page as the writes reach them. Pages already backed stay as they are. A hint: where the system cannot
// do it, nothing happens and the writes fault as they would have.
void BackForWriting(void* start, std::size_t bytes);

}  // namespace platform::process
