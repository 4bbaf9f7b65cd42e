#pragma once
// The file and folder functions that the update steps, the file lists and the updater's dialog share.
// Paths are UTF-16 with backslashes, relative or absolute (a leading backslash is the root); each
// function reaches the disk through DiskPath, so a name spelt in another case finds its file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "patch_lib/serialObject.h"
#include "platform/file/ReadBeneath.h"

// The object written into a new buffer and the buffer written as a new file beside the path, which then
// takes the path's place: a write that fails leaves the old file as it was. The path's folder must exist.
bool WriteWholeFile(const serialObject& object, std::u16string_view path);
// The whole file read into a buffer and the object read from it; an empty file gives an empty buffer.
bool ReadWholeFile(serialObject& object, std::u16string_view path);
// The bytes of the file, opened with no sharing; its length is taken once (the low 32 bits), so what is
// read is bounded by the file's own size. No value when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(std::u16string_view path);
// At most limit bytes from the start of the file, opened the same way; fewer when the file is shorter.
std::optional<std::vector<std::uint8_t>> ReadFileHead(std::u16string_view path, std::size_t limit);

// Appends the full path of every file under the folder, depth first, each folder's entries in the order
// of their folded names; links to folders are neither listed nor followed. The number of paths the list
// then holds; 0, the list unchanged, when the folder cannot be searched.
std::size_t FindFilesRecursive(std::u16string_view folder, std::vector<std::u16string>& paths);
// The bare names of the files (not folders) of the pattern's folder that its last part matches
// (WildcardMatches), in the order of their folded names; replaces names. The number found.
std::size_t FindFilesMatching(std::u16string_view pattern, std::vector<std::u16string>& names);

// The part after the last separator, a backslash or a slash (all of it without one).
std::u16string FileNameOfPath(std::u16string_view path);
// The part up to and including the last separator (empty without one).
std::u16string FolderOfPath(std::u16string_view path);

// A-Z and the full-width A-Z in their lower-case forms, every other unit as it is.
constexpr char16_t FoldPathUnit(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= 0xFF21 && unit <= 0xFF3A) ? char16_t(unit + 0x20)
                                                                                : unit;
}
// Compared from the end: paths of one set share their folders, so two that differ mostly differ late.
inline bool PathEqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = a.size(); i-- != 0;) {
        if (a[i] != b[i] && FoldPathUnit(a[i]) != FoldPathUnit(b[i])) return false;
    }
    return true;
}

// Conversions with the ANSI code page (932), cut at the first NUL; a character that the other side lacks
// becomes "?" (or U+FFFD).
void AnsiFromWide(std::u16string_view text, std::string& out);
void WideFromAnsi(std::string_view text, std::u16string& out);

// Creates the folder and every missing folder above it; true when the folder exists afterwards.
bool CreateFolderChain(std::u16string_view path);
// Copies the file, creating the destination's folders; the copy is written under a new name in the
// destination's folder and renamed into place, so the destination holds the old file or the whole new one.
bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination);
// The same, with the whole copy checked under its new name before it takes the destination's place: a
// copy that fails the check is removed and the destination keeps what it held. No check when accept is
// empty.
bool CopyFileCreatingFolders(std::u16string_view source, std::u16string_view destination,
                             const std::function<bool(std::u16string_view copy)>& accept);

// Paths below a root: the root may be reached through links, but every name of the plain relative path
// below it is taken by itself and never through a link, so that a link laid inside the root cannot lead
// a write or a deletion out of it. A root spelt from the current folder (".\INFO\") is reached from "."
// the same way, so a link among its own names is refused too. Names are found ignoring case, as DiskPath
// finds them.

// The copy of CopyFileCreatingFolders to root + relative: the root is made when missing, and the folders
// below it name by name.
bool CopyFileUnderRoot(std::u16string_view source, std::u16string_view root, std::u16string_view relative,
                       const std::function<bool(std::u16string_view copy)>& accept = {});
// The folder that holds the file root + relative, reached and made as CopyFileUnderRoot reaches and
// makes it: the root and the folders below it are made when missing. Empty, errno set, when relative is no
// plain relative name or its way cannot be taken: ELOOP when a name on it is a link.
platform::file::Descriptor MakeFolderOfFileUnderRoot(std::u16string_view root, std::u16string_view relative);
// The folder root + relative itself (relative a plain relative folder name, or empty for the root), reached
// the same way; none is made.
platform::file::Descriptor OpenFolderUnderRoot(std::u16string_view root, std::u16string_view relative);
// Deletes the file root + relative; a file that is a link goes itself.
bool DeleteFileUnderRoot(std::u16string_view root, std::u16string_view relative);
// Whether relative is a plain relative name whose way below the root passes no link: none of the
// folders on it that exist is a link (what does not exist yet would be made as a folder).
bool WayUnderRootPassesNoLink(std::u16string_view root, std::u16string_view relative);

// Removes every folder of the tree that holds no file anywhere below it, the folder itself included;
// deletes no file. True when the folder itself was removed; a folder spelt from the current folder whose
// way there passes a link is left alone.
bool DeleteTreeRecursive(std::u16string_view folder);
