#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "qn/file/QnFile.h"

// The asset library's file protocol: a path whose extension is the format's four-letter tag, an optional
// 16-bit version word first in the file (0: none), a body each record reads itself, and strings of a u16
// count and that many UTF-16 units (at most 259). Little-endian throughout.

// 0 when the path is usable: 10101 for an invalid path, 10103 for no extension, 10102 for an extension other
// than the upper-case tag (any case in the path passes). Without a tag every valid path passes.
int32_t CXmCheckFilePath(const char16_t* path, const char16_t* tag);

// A little-endian number of the file, read whole or not at all; and written.
template <class T>
requires std::is_arithmetic_v<T>
bool XmRead(tagQN_FILE* file, T& value) { return file && file->Read(&value, sizeof(T)); }
template <class T>
requires std::is_arithmetic_v<T>
bool XmWrite(tagQN_FILE* file, T value) { return file && file->Write(&value, sizeof(T)); }
// Whether count records of at least minimumBytes each can still follow in the file: a count read from a
// file is checked so before anything is made for it.
inline bool XmCountFits(tagQN_FILE* file, uint64_t count, uint32_t minimumBytes) {
    return file && count * minimumBytes <= uint64_t{file->GetSize()} - file->Tell();
}
// How many of count records of at least minimumBytes each can still follow: the room a reader that keeps
// the records read before a fault makes for them.
inline uint64_t XmCountFitting(tagQN_FILE* file, uint64_t count, uint32_t minimumBytes) {
    if (!file || minimumBytes == 0 || file->Tell() > file->GetSize()) return 0;
    return std::min<uint64_t>(count, (file->GetSize() - file->Tell()) / minimumBytes);
}

// Whether a path (or a part of one) read from a data file stays under the resource root: no absolute path,
// drive letter, ".." step or NUL. An empty one does.
bool XmStaysUnderRoot(std::u16string_view part);
// folder + "/" + name for a name read from a data file (a model, a folder): false for a part that could
// lead out from under the resource root: an absolute path, a drive letter, a ".." step or a NUL, in
// either. An empty folder is the current one.
bool XmJoinDataPath(std::u16string_view folder, std::u16string_view name, std::u16string& path);

// A data file read by its reader: the path checked (against the tag's extension when given), the file
// opened for reading, handed to read and closed again. A refused path reports its code, a file that does not
// open 10106, both under the method with "FilePath = %s"; false then, else read's answer.
bool XmReadDataFile(const char16_t* path, const char16_t* tag, const char16_t* method,
                    const std::function<bool(tagQN_FILE*)>& read);

// depth blanks.
void XmMakeIndent(uint16_t depth, std::u16string& out);
// The start of a dump's lines at a depth: depth + 1 blanks.
inline std::u16string XmDumpIndent(uint16_t depth) {
    std::u16string indent;
    XmMakeIndent(uint16_t(depth + 1), indent);
    return indent;
}
inline const char16_t* XmTrueFalse(bool value) { return value ? u"True" : u"False"; }

class CXmFileBase {
  public:
    static constexpr size_t kMaxString = 259;

    virtual ~CXmFileBase() = default;

    // Opens the file, reads its version word when readVersion is 1, and loads from it; failures report.
    bool LoadData(const char16_t* path, uint8_t readVersion);
    // Forgets the old contents, checks the version (0 skips the check) and reads the body.
    bool LoadData(tagQN_FILE* file, uint16_t version);
    bool SaveData(tagQN_FILE* file, uint16_t version);

    virtual bool CheckFilePath(const char16_t* path);
    // Every version but 0xFFFF.
    virtual bool CheckVersion(uint16_t version) { return version != 0xFFFF; }
    virtual bool ReadBody(tagQN_FILE*, uint16_t) { return true; }
    virtual bool WriteBody(tagQN_FILE*, uint16_t) { return true; }
    virtual void Clear() {}
    virtual void Dump(uint16_t) {}

    // A string field; false (the string unchanged) when the count cannot be read, and false for a count
    // above 259 (the load fails). A short read leaves what was read.
    static bool ReadString(tagQN_FILE* file, std::u16string& out);
    static bool WriteString(tagQN_FILE* file, const std::u16string& text);
};
