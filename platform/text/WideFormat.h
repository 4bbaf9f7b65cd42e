#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// printf for UTF-16 texts (PrintfFormat.cpp, shared with NarrowFormat.h), following the conventions of the
// wide formats the system's texts are written in (they differ from the C library's wprintf):
//   %s %ls %ws   wide text (const char16_t*)        %S %hs   narrow code page 932 text (const char*)
//   %c %lc %wc   wide character (passed as int)     %C %hc   narrow character (passed as int)
//   %d %i %u %o %x %X   32-bit, also with l;  %I64d %I64u %I64x %lld %llu ...  64-bit;
//   %hd %hu ...  16-bit;  %I %z  pointer-sized;  %e %E %f %F %g %G %a %A  double (L is ignored: the
//   system's long double is a double);  %p  pointer as zero-padded upper-case hex;  %%.
// Flags - + space # 0, width and precision, each also as * from the argument list. A null text prints
// "(null)". %n writes nothing (its pointer is consumed). An unknown conversion, or a size the conversion
// does not define (%hhs, %I64f, %lp ...), is copied as it stands and takes no argument. The work is bounded
// by the buffer: padding and the zeros of a large precision are counted, not produced, beyond it.
namespace platform {

// Formats into buffer[0, capacity): at most capacity - 1 units and a terminator, whenever capacity is
// at least 1 (buffer may be null when capacity is 0). Returns the number of units the whole text needs,
// terminator not counted; a result of capacity or more means the text was cut.
int WideVFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list args);
int WideFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, ...);

// The whole text, however long.
std::u16string WideVFormatString(const char16_t* format, va_list args);
std::u16string WideFormatString(const char16_t* format, ...);

}  // namespace platform
