#pragma once

#include <string>
#include <string_view>

struct tagQN_FILE;

// A log file per calendar day: "<folder>/<base name>_<YYYYMMDD>.log" on the local date, opened through
// the engine's file factory and appended to. Nothing is written but the line break that each close adds;
// the owner closes and reopens it so that the open file is always the one of today.
class LogFile {
  public:
    LogFile() = default;
    // Frees the texts only: an open file is the owner's to close.
    virtual ~LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void SetFolder(std::u16string_view folder);
    void SetBaseName(std::u16string_view baseName);
    // Makes the folder when needed (its last part only) and opens today's file at its end; the log stays
    // closed when the folder or the file cannot be had.
    void Open();
    // Appends "\r\n" and releases the file; nothing when closed.
    void Close();

    bool IsOpen() const { return file_ != nullptr; }
    const std::u16string& Folder() const { return folder_; }
    const std::u16string& BaseName() const { return baseName_; }
    // The path of the day's file for a local date given as "%04d%02d%02d".
    std::u16string PathFor(std::u16string_view date) const;

  private:
    tagQN_FILE* file_ = nullptr;
    std::u16string folder_ = u"Log";
    std::u16string baseName_ = u"Log";
};
