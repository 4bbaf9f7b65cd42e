#include "serial/DumpPrint.h"

#include <cstdarg>
#include <cstdio>

#include "chrCommon/chrOutput.h"
#include "platform/text/NarrowFormat.h"
#include "platform/text/WideFormat.h"

std::atomic<std::int32_t> DumpMode{DumpModeOn};

namespace {
constexpr std::size_t kDumpBufferChars = 1028;
}

void DumpPrint(const char* format, ...) {
    if (DumpMode != DumpModeOn) return;
    char text[kDumpBufferChars];
    va_list args;
    va_start(args, format);
    platform::NarrowVFormat(text, sizeof text, format, args);  // cut to fit, always terminated
    va_end(args);
    devUZI::chrDbgPrint("%s", text);
}

void DumpPrintW(const char16_t* format, ...) {
    if (DumpMode != DumpModeOn) return;
    char16_t text[kDumpBufferChars];
    va_list args;
    va_start(args, format);
    platform::WideVFormat(text, kDumpBufferChars, format, args);
    va_end(args);
    devUZI::chrDbgPrintW(u"%s", text);
}
