#include "patch_lib/fileRecord.h"

#include "patch_lib/DiskPath.h"
#include "patch_lib/ListFields.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchMd5.h"
#include "platform/file/SharedFile.h"

namespace {

constexpr std::uint32_t kFailedSize = 0xFFFFFFFFu;

// The file at prefix + path opened with no sharing, or -1; a path that would leave the root is never
// opened.
int OpenUnshared(std::u16string_view prefix, std::u16string_view path) {
    std::u16string full;
    if (!JoinUnderRoot(prefix, path, full)) return -1;
    return platform::file::OpenShared(DiskPath(full).c_str(), {.inheritable = false});
}

}  // namespace

bool fileRecord::SerializeToBuffer(serialbuffer& buffer) const {
    return SerializeFieldsToBuffer(*this, buffer);
}

bool fileRecord::DeserializeFromBuffer(serialbuffer& buffer) {
    return DeserializeFieldsFromBuffer(*this, buffer);
}

bool fileRecord::WriteFields(serializer& out) const {
    return IsPlainRelativeName(path) && out.WriteWString(path) && out.WriteUInt32(size) &&
           WriteByteSequence(out, digest);
}

bool fileRecord::ReadFields(serializer& in) {
    return ReadListString(in, path) && IsPlainRelativeName(path) && in.ReadUInt32(size) &&
           ReadByteSequence(in, digest);
}

bool fileRecord::Exists(std::u16string_view prefix) const {
    const int fd = OpenUnshared(prefix, path);
    platform::file::Close(fd);
    return fd >= 0;
}

bool fileRecord::ReadSize(std::u16string_view prefix) {
    const int fd = OpenUnshared(prefix, path);
    if (fd < 0) return false;
    platform::file::Status status;
    const bool known = platform::file::GetStatus(fd, status);
    platform::file::Close(fd);
    const auto low = static_cast<std::uint32_t>(status.size);
    if (!known || low == kFailedSize) return false;
    size = low;
    return true;
}

bool fileRecord::ComputeDigest(std::u16string_view prefix) {
    std::u16string full;
    return Exists(prefix) && JoinUnderRoot(prefix, path, full) && HashFileMd5(full, digest);
}

bool fileRecord::PathEquals(const fileRecord& other) const { return PathEqualsNoCase(path, other.path); }
