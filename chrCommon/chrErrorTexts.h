#pragma once

namespace devUZI {

// The C library's text for the calling thread's last error (errno), in a buffer the caller releases with
// std::free; null when the system has no text for the code.
char* chrGetLastErrorText();
// The same in UTF-16.
char16_t* chrGetLastErrorTextW();

// The same for a given error code.
char* chrGetErrorText(int code);
char16_t* chrGetErrorTextW(int code);

}  // namespace devUZI
