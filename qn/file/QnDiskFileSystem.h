#pragma once

#include <filesystem>

#include "platform/file/ReadBeneath.h"
#include "qn/file/QnFileSystem.h"

// The files under one folder of the machine (the install folder). Each part of a path is matched exactly
// first, then without regard to ASCII case (the first such name in sorted order).
class QnDiskFileSystem final : public QnFileSystem {
  public:
    explicit QnDiskFileSystem(std::filesystem::path root);

    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) override;
    uint32_t Attributes(std::string_view path) override;
    bool CanWrite(std::string_view path) override;
    bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) override;
    bool WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) override;
    bool CreateFolder(std::string_view path) override;

    // The machine path that a resource path names: existing parts with their stored case, a missing last
    // part as given. No value when the path leaves the root (also through a symbolic link) or a folder on the
    // way is missing.
    std::optional<std::filesystem::path> Locate(std::string_view path) const;

  private:
    std::filesystem::path root_;
    // The root with its symbolic links followed, found once: every path must stay under it.
    std::filesystem::path realRoot_;
    // The root, open: a path named as it is on disk opens beneath it in one step.
    platform::file::Descriptor rootFolder_;
};
