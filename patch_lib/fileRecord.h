#pragma once
// One file of an installed set: its path under the set's root, its size and its MD5 digest.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patch_lib/serialObject.h"

class fileRecord final : public serialObject {
  public:
    fileRecord() = default;
    explicit fileRecord(std::u16string path) : path(std::move(path)) {}

    bool SerializeToBuffer(serialbuffer& buffer) const override;
    bool DeserializeFromBuffer(serialbuffer& buffer) override;
    // The path, the size and the digest. Both refuse a path that is no plain relative name.
    bool WriteFields(serializer& out) const;
    bool ReadFields(serializer& in);

    // The prefix names the set's root (empty: the path is the caller's own, used as it is). The file is
    // opened with no sharing, so one that another program holds open counts as missing.
    bool Exists(std::u16string_view prefix) const;
    // The low 32 bits of the file's length; all 32 bits set counts as a failure.
    bool ReadSize(std::u16string_view prefix);
    bool ComputeDigest(std::u16string_view prefix);

    bool DigestEquals(const fileRecord& other) const { return digest == other.digest; }
    bool PathEquals(const fileRecord& other) const;

    // Backslashes between names; compared ignoring the case of A-Z and the full-width A-Z.
    std::u16string path;
    std::uint32_t size = 0;
    // Empty until computed.
    std::vector<std::uint8_t> digest;
};
