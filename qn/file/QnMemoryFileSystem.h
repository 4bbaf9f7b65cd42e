#pragma once

#include <map>
#include <set>

#include "qn/file/QnFileSystem.h"

// Files held in memory, for tests. Folders exist as soon as a file lies in them (or AddFolder names them).
// Names keep the case they were first stored with and are found without regard to ASCII case.
class QnMemoryFileSystem final : public QnFileSystem {
  public:
    void AddFile(std::string_view path, std::vector<uint8_t> bytes);
    void AddFile(std::string_view path, std::string_view text);
    void AddFolder(std::string_view path);
    // The file is gone (its folder stays); nothing when there is none.
    void RemoveFile(std::string_view path);
    // Opening path fails from now on, as a locked or unreadable file does.
    void FailReads(std::string_view path);
    // The stored bytes, for checking what was written; no value when missing.
    std::optional<std::vector<uint8_t>> Contents(std::string_view path) const;
    // The stored names, in the case they were stored with.
    std::vector<std::string> Paths() const;

    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) override;
    uint32_t Attributes(std::string_view path) override;
    bool CanWrite(std::string_view path) override;
    bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) override;
    bool WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) override;
    bool CreateFolder(std::string_view path) override;

  private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    // Folded "a/b/c" of a path, or no value when it leaves the root.
    static std::optional<std::string> Key(std::string_view path, std::string* joined = nullptr);
    bool FolderExists(const std::string& key) const;

    std::map<std::string, Entry> files_;
    std::set<std::string> folders_;
    std::set<std::string> failing_;
};
