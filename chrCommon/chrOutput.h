#pragma once

#include <atomic>
#include <cstdint>

#include "chrCommon/chrLogFile.h"

// The library's printf-style output. Each call formats into a 512-byte buffer (512 UTF-16 units for the
// wide form) on the caller's stack; a longer text is cut to fit, terminated. The functions add no
// prefix, time stamp or line break of their own. "Standard output" and "standard error" are the
// program's output seam (platform/output), which tests redirect. Formats follow platform/text/NarrowFormat.h.
namespace devUZI {

// Standard output, always.
void chrDbgPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Standard output, always, as UTF-8; the format follows the wide conventions of platform/text/WideFormat.h.
void chrDbgPrintW(const char16_t* format, ...);
// Standard output, then the library log file; only while LogOutput is 1.
void chrDbgLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The library log file only; only while LogOutput is 1.
void chrLogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Standard error, always.
void chrErrPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Switch 0 turns the log off. Any other switch opens the next file in the folder "log" beside the
// program (chrGetProgramPath); only a switch of exactly 1 also lets the logged output through.
void chrInitLogFile(std::int32_t logSwitch);
void chrSetLogOutput(std::int32_t value);
void chrTerminateLogFile();
// Writes the text unchanged into the library log; flushes after every 101st write.
void chrLogWrite(const char* text);

// Process-wide state of the library log.
extern chrLogFile LibraryLogFile;
extern std::atomic<std::int32_t> LogFileActive;  // starts at 1
extern std::atomic<std::int32_t> LogOutput;      // starts at 0
extern std::atomic<std::int32_t> LogWritesSinceFlush;
extern std::atomic<std::int32_t> LogFlushInterval;

}  // namespace devUZI
