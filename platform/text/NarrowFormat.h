#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// printf for narrow (code page 932) texts in the same conventions as WideFormat.h: %s and %hs narrow text,
// %S, %ls and %ws wide text (const char16_t*, converted), %l 32-bit, %ll and %I64 64-bit, %p as zero-padded
// upper-case hex. Log and dump lines written for the system's formats print as they were written. Callers
// whose formats the compiler checks as C printf formats pass a long for %l, of which the low 32 bits count.
namespace platform {

// Formats into buffer[0, capacity) as WideVFormat does: at most capacity - 1 bytes and a terminator;
// returns the length of the whole text.
int NarrowVFormat(char* buffer, std::size_t capacity, const char* format, va_list args);
int NarrowFormat(char* buffer, std::size_t capacity, const char* format, ...);

std::string NarrowVFormatString(const char* format, va_list args);
std::string NarrowFormatString(const char* format, ...);

}  // namespace platform
