/*
 * Hashes a file on disk, reads a digest out of a list file's bytes, and holds one against the
 * other byte for byte.
 */
#include "patch_lib/patchMd5.h"

#include "md5/MD5.h"
#include "patch_lib/DiskPath.h"
#include "patch_lib/ListFields.h"
#include "patch_lib/commonUtilFunc.h"
#include "platform/file/ReadBeneath.h"
#include "platform/file/SharedFile.h"

bool HashFileMd5(std::u16string_view path, std::vector<std::uint8_t>& digest) {
    platform::file::Descriptor file = platform::file::OpenRegularFile(DiskPath(path).c_str());
    if (!file) return false;
    std::FILE* stream = platform::file::OpenStream(file.Get(), "rb");
    // The descriptor still owns the file at this point, so this return leaves the closing to it;
    // Release has to wait until a stream exists.
    if (!stream) return false;
    file.Release();  // the stream owns it now
    MD5 md5;
    md5.updateFromStream(stream);
    md5.finalize();
    const auto raw = md5.raw_digest();
    digest.assign(raw->begin(), raw->end());
    return true;
}

bool ReadMd5ListFile(std::u16string_view path, std::vector<std::uint8_t>& digest) {
    auto bytes = ReadWholeFileBytes(path);
    return bytes && ReadMd5ListBytes(std::move(*bytes), digest);
}

bool ReadMd5ListBytes(std::vector<std::uint8_t> bytes, std::vector<std::uint8_t>& digest) {
    serialbuffer buffer(std::move(bytes));
    serializer in;
    in.BeginRead(buffer);
    const bool read = ReadByteSequence(in, digest);
    // End stands first so that it runs after a failed read too; with the operands swapped, a false
    // read would skip it.
    return in.End() && read;
}

bool FileMatchesMd5ListFile(std::u16string_view file, std::u16string_view md5List) {
    std::vector<std::uint8_t> local, listed;
    return HashFileMd5(file, local) && ReadMd5ListFile(md5List, listed) && local == listed;
}
