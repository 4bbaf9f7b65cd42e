#pragma once

#include <atomic>
#include <cstdint>

// Process-wide dump switch: 1 on (the -t switch), 2 off. Starts on, so dump
// lines printed during start-up always appear. Atomic: the session's threads read it.
enum : std::int32_t { DumpModeOn = 1, DumpModeOff = 2 };
extern std::atomic<std::int32_t> DumpMode;

// printf-style record dumps and debug lines, printed only while DumpMode is 1;
// formatted into 1,028 characters at most (longer output is cut).
void DumpPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The wide twin; the format follows the wide conventions (%s is a wide string).
void DumpPrintW(const char16_t* format, ...);
