/*
 * Formats a line, cuts it to 259 units and passes it to the outputs that the flags select. Report
 * builds on WriteLine and then calls the handler with the finished line; without a handler it
 * stops before formatting, so the current line stays as it was. The log owns its output file and
 * gives it back when another takes its place.
 */
#include "client/xm/XmErrorLog.h"

#include <ctime>

#include "platform/text/Cp932.h"
#include "qn/QnDebug.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/time/QnClock.h"

namespace {

constexpr size_t kMaxFileBytes = 1024;

std::u16string Cut(std::u16string text) {
    if (text.size() > CXmErrorLog::kMaxText) text.resize(CXmErrorLog::kMaxText);
    return text;
}

}  // namespace

CXmErrorLog::~CXmErrorLog() { SetOutputFile(nullptr); }

void CXmErrorLog::SetOutputFile(tagQN_FILE* file) {
    // Setting the same file again must not delete it, as it stays in use.
    if (file_ && file_ != file) {
        if (CQnFile* files = QN::g_pGlobal->pFile) files->DeleteFileObject(file_);
    }
    file_ = file;
}

int32_t CXmErrorLog::Report(int32_t code, std::u16string_view method, std::u16string_view detailFormat,
                            std::initializer_list<platform::FormatArg> args) {
    if (!handler_ || detailFormat.empty()) return 0;
    const std::u16string detail = Cut(platform::FormatDataText(detailFormat, args));
    // The handler takes a C string, and a view need not end in a NUL.
    const std::u16string methodText(method);
    WriteLine(u"%s : %s\r\n", {methodText, detail});
    return handler_(code, methodText.c_str(), currentLine_.c_str());
}

void CXmErrorLog::WriteLine(std::u16string_view format, std::initializer_list<platform::FormatArg> args) {
    if (format.empty()) return;
    currentLine_ = Cut(platform::FormatDataText(format, args));
    if (flags_ == 0) return;
    const std::time_t now = QnGetWallTime();
    std::tm local{};
    localtime_r(&now, &local);
    const std::u16string line = platform::FormatDataText(
        u"%02d:%02d:%02d\t%s", {local.tm_hour, local.tm_min, local.tm_sec, currentLine_});
    if (flags_ & kToDebugger) QnOutputDebugString(line.c_str());
    if ((flags_ & kToFile) && file_) {
        std::string bytes = platform::Utf16ToCp932(line);
        if (bytes.size() > kMaxFileBytes) bytes.resize(kMaxFileBytes);
        file_->Write(bytes.data(), uint32_t(bytes.size()));
    }
    if (flags_ & kToHistory) history_ += line;
}
