#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Attribute words answered for a path (0xFFFFFFFF when nothing is there).
constexpr uint32_t kQnFileAttributeDirectory = 0x10;
constexpr uint32_t kQnFileAttributeNormal = 0x80;
constexpr uint32_t kQnFileAttributeMissing = 0xFFFFFFFF;

// Splits a resource path (UTF-8) into its folder and file names. "\" and "/" both separate, empty and "."
// parts are dropped. No value for a path that could leave the root: a ".." part, an absolute path, a
// drive letter or a zero byte.
std::optional<std::vector<std::string>> QnSplitResourcePath(std::string_view path);

// ASCII case folding, for comparing names the way the data's original file system did.
bool QnSameNameIgnoringCase(std::string_view a, std::string_view b);

// Where the engine's files live. Paths are relative to the file system's root and looked up
// case-insensitively, one part at a time; one that would leave the root finds nothing.
class QnFileSystem {
  public:
    virtual ~QnFileSystem() = default;

    // The whole file; no value when it is missing, is a folder, or cannot be read.
    virtual std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) = 0;
    virtual uint32_t Attributes(std::string_view path) = 0;
    // Whether a file may be made or replaced at path: its folder exists and path is not a folder.
    virtual bool CanWrite(std::string_view path) = 0;
    // Replaces the whole file so that a reader sees either the old or the new bytes.
    virtual bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) = 0;
    // Writes bytes at offset in place, making the file when it is missing.
    virtual bool WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) = 0;
    // Makes the folder in an existing one; true also when it is there already. A file system that
    // cannot make folders answers false.
    virtual bool CreateFolder(std::string_view) { return false; }
};
