/*
 * Opens and closes a log file named after the local day. SetFolder and SetBaseName change only the
 * stored texts, which take effect at the next Open. Open overwrites the held file pointer without
 * releasing it, so an open file goes through Close first.
 */
#include "client/core/LogFile.h"

#include <ctime>

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnFileSystem.h"
#include "qn/string/QnString.h"
#include "qn/time/QnClock.h"

namespace {

constexpr uint32_t kReadWrite = kQnGenericRead | kQnGenericWrite;
constexpr int kSeekFromEnd = 2;

// The folder is ready when it exists or could be made; like a folder creation that fails because the
// name is taken, a file of that name also counts as ready (the open then fails).
bool MakeFolder(const std::u16string& folder) {
    QnFileSystem* fileSystem = QN::g_pGlobal->pFileSystem;
    if (!fileSystem) return false;
    std::string path = platform::Utf16ToUtf8(folder);
    if (fileSystem->Attributes(path) != kQnFileAttributeMissing) return true;
    return fileSystem->CreateFolder(path);
}

std::u16string TodayText() {
    std::time_t now = QnGetWallTime();
    std::tm local{};
    localtime_r(&now, &local);
    tagQN_STRING date;
    // tm_year counts from 1900 and tm_mon from 0, so January, held as 0, is written as 01.
    date.swprintf(u"%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date.str();
}

}  // namespace

void LogFile::SetFolder(std::u16string_view folder) {
    // A view that starts at the stored text's own first character changes nothing, even when it is
    // shorter.
    if (folder.data() != folder_.data()) folder_ = folder;
}

void LogFile::SetBaseName(std::u16string_view baseName) {
    if (baseName.data() != baseName_.data()) baseName_ = baseName;
}

std::u16string LogFile::PathFor(std::u16string_view date) const {
    tagQN_STRING path;
    path.swprintf(u"%s/%s_%s.log", folder_.c_str(), baseName_.c_str(), std::u16string(date).c_str());
    return path.str();
}

void LogFile::Open() {
    std::u16string date = TodayText();
    bool ready = MakeFolder(folder_);
    std::u16string path = PathFor(date);
    if (!ready || !QN::g_pGlobal->pFile) return;
    file_ = QN::g_pGlobal->pFile->CreateFileObject(path.c_str(), kReadWrite, kQnOpenAlways, 0, 1);
    // The day's file may already hold text from an earlier opening; writing starts behind it.
    if (file_) file_->Seek(0, kSeekFromEnd);
}

void LogFile::Close() {
    if (!file_) return;
    tagQN_FILE* file = file_;
    // The member is cleared first, so IsOpen already answers false while the last line break is
    // written.
    file_ = nullptr;
    file->fprintf("\r\n");
    QN::g_pGlobal->pFile->DeleteFileObject(file);
}
