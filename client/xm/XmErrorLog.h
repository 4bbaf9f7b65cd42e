#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text/CheckedFormat.h"

struct tagQN_FILE;

// The asset library's error channel: each failing operation reports a code (the table below), its class
// and method and a detail text; classes that print their contents write lines. Formats are the callers'
// literals; names and file text only ever come in as arguments. Without a handler a report does nothing; a
// line is always kept as the current line and goes to the debugger, the output file and the history as the
// flags ask. The client installs no handler, file or flags; a host (a tool, a test) may.
class CXmErrorLog {
  public:
    using Handler = std::function<int32_t(int32_t code, const char16_t* method, const char16_t* line)>;
    static constexpr uint32_t kToDebugger = 0x1;
    static constexpr uint32_t kToFile = 0x2;
    static constexpr uint32_t kToHistory = 0x100;
    static constexpr size_t kMaxText = 259;

    CXmErrorLog() = default;
    ~CXmErrorLog();
    CXmErrorLog(const CXmErrorLog&) = delete;
    CXmErrorLog& operator=(const CXmErrorLog&) = delete;

    // The handler's answer, or 0 when nothing was reported.
    int32_t Report(int32_t code, std::u16string_view method, std::u16string_view detailFormat,
                   std::initializer_list<platform::FormatArg> args = {});
    void WriteLine(std::u16string_view format, std::initializer_list<platform::FormatArg> args = {});

    // The host's hooks. The log owns the file and gives it back to the file manager when it goes.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    void SetOutputFile(tagQN_FILE* file);

    const std::u16string& CurrentLine() const { return currentLine_; }
    const std::u16string& History() const { return history_; }

  private:
    tagQN_FILE* file_ = nullptr;
    Handler handler_;
    std::u16string currentLine_;
    std::u16string history_;
    uint32_t flags_ = 0;
};

// The report codes, grouped by hundreds: 101xx path and name, 102xx file contents, 103xx arguments and
// data, 104xx state, 105xx creation.
namespace xm_error {
constexpr int32_t kInvalidPath = 10101;
constexpr int32_t kWrongExtension = 10102;
constexpr int32_t kNoExtension = 10103;
constexpr int32_t kOpenFailed = 10106;
constexpr int32_t kReadFailed = 10201;
constexpr int32_t kNoFile = 10202;
constexpr int32_t kVersion = 10203;
constexpr int32_t kNameNotFound = 10301;
constexpr int32_t kInvalidArgument = 10302;
constexpr int32_t kListFull = 10303;
constexpr int32_t kOutOfRange = 10304;
constexpr int32_t kNoElement = 10305;
constexpr int32_t kNotFound = 10306;
constexpr int32_t kUnsupportedType = 10307;
constexpr int32_t kAlreadyRegistered = 10308;
constexpr int32_t kBelowMinimum = 10309;
constexpr int32_t kAboveMaximum = 10310;
constexpr int32_t kNotReady = 10401;
constexpr int32_t kAlreadySet = 10403;
constexpr int32_t kCreationFailed = 10501;
}  // namespace xm_error
