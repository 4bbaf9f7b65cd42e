#pragma once
// File digests and the MD5 list files that the update server publishes beside its lists.
#include <cstdint>
#include <string_view>
#include <vector>

// The 16 bytes of the MD5 digest of the file's contents; false, digest unchanged, when it cannot be opened.
bool HashFileMd5(std::u16string_view path, std::vector<std::uint8_t>& digest);

// The byte sequence an MD5 list file holds (a count, then the bytes; trailing bytes are ignored). False
// when the file cannot be read or its contents are no such sequence.
bool ReadMd5ListFile(std::u16string_view path, std::vector<std::uint8_t>& digest);
// The same sequence from the bytes of such a file.
bool ReadMd5ListBytes(std::vector<std::uint8_t> bytes, std::vector<std::uint8_t>& digest);

// The check of a file against the MD5 list file that names its digest: both read, and the same bytes (a
// digest of another length never matches). A file or list file that cannot be read fails the check.
bool FileMatchesMd5ListFile(std::u16string_view file, std::u16string_view md5List);
