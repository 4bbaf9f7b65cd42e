#include "chrCommon/chrOutput.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>

#include "chrCommon/chrPath.h"
#include "platform/output/Output.h"
#include "platform/text/NarrowFormat.h"
#include "platform/text/Utf8.h"
#include "platform/text/WideFormat.h"

namespace devUZI {

chrLogFile LibraryLogFile;
std::atomic<std::int32_t> LogFileActive{1};
std::atomic<std::int32_t> LogOutput{0};
std::atomic<std::int32_t> LogWritesSinceFlush{0};
std::atomic<std::int32_t> LogFlushInterval{100};

namespace {

constexpr std::size_t kLineBufferSize = 512;

// One formatted line on the caller's stack, cut to the buffer and always terminated.
struct Line {
    char text[kLineBufferSize];
    Line(const char* format, va_list args) __attribute__((format(printf, 2, 0))) {
        platform::NarrowVFormat(text, sizeof text, format, args);
    }
};

}  // namespace

void chrDbgPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Line line(format, args);
    va_end(args);
    platform::output::Write(platform::output::Stream::Out, line.text);
}

void chrDbgPrintW(const char16_t* format, ...) {
    char16_t text[kLineBufferSize];
    va_list args;
    va_start(args, format);
    platform::WideVFormat(text, kLineBufferSize, format, args);
    va_end(args);
    platform::output::Write(platform::output::Stream::Out, platform::Utf16ToUtf8(text));
}

void chrDbgLog(const char* format, ...) {
    if (LogOutput != 1) return;
    va_list args;
    va_start(args, format);
    const Line line(format, args);
    va_end(args);
    platform::output::Write(platform::output::Stream::Out, line.text);
    chrLogWrite(line.text);
}

void chrLogPrint(const char* format, ...) {
    if (LogOutput != 1) return;
    va_list args;
    va_start(args, format);
    const Line line(format, args);
    va_end(args);
    chrLogWrite(line.text);
}

void chrErrPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Line line(format, args);
    va_end(args);
    platform::output::Write(platform::output::Stream::Err, line.text);
}

void chrInitLogFile(std::int32_t logSwitch) {
    if (logSwitch == 0) {
        LogFileActive = 0;
        LogOutput = 0;
        return;
    }
    LogFileActive = 1;
    const chrMString programPath = chrGetProgramPath();
    const chrPathParts program = chrSplitPath(programPath.GetText());
    chrMString folder(program.folder);
    folder += "log";
    std::error_code error;  // an existing folder is fine; a failure leaves the log without file
    std::filesystem::create_directory(folder.GetText(), error);
    chrMString baseName(folder);
    baseName += '/';
    baseName += program.baseName;
    LibraryLogFile.SetName(baseName.GetText(), "log");
    LibraryLogFile.SetDigits(4);
    LibraryLogFile.OpenNext(chrLogFile::StartNew);
    chrSetLogOutput(logSwitch);
    LogWritesSinceFlush = 0;
    LogFlushInterval = 100;
}

void chrSetLogOutput(std::int32_t value) {
    if (LogFileActive == 1) LogOutput = value;
}

void chrTerminateLogFile() {
    if (LogFileActive != 1) return;
    LibraryLogFile.Close();
    LogFileActive = 0;
}

void chrLogWrite(const char* text) {
    if (LogFileActive != 1) return;
    LibraryLogFile.Print("%s", text);
    const std::int32_t count = LogWritesSinceFlush + 1;
    if (count > LogFlushInterval) {
        if (LogFileActive == 1) LibraryLogFile.Flush();
        LogWritesSinceFlush = 0;
    } else {
        LogWritesSinceFlush = count;
    }
}

}  // namespace devUZI
