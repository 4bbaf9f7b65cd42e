#pragma once

#include <cstdint>
#include <map>

#include "client/sheetwindows/DestinationList.h"

class serialbuffer;

// The coordinate bookmarks of every character that played on this machine, in one file keyed by player
// id ("./kqcoordinate.tll"). The file goes through the serial archive without type tags: the narrow
// string "TL", the version (unsigned 32-bit), then per player its id and its record list, and the key
// 0xFFFFFFFF. A version-5 record list is a count and per record the area kind (16-bit), z, y, x (floats,
// km) and the name (wide string); version 4 has z, y, x and the name, version 3 the name and x, y, z
// (both read with area kind 1). Every record read gets faction 0.
namespace bookmark_file {

inline constexpr char16_t kPath[] = u"./kqcoordinate.tll";
// Where a file that cannot be read is kept before a save replaces it.
inline constexpr char16_t kBackupPath[] = u"./kqcoordinate.tll.bak";
inline constexpr std::uint32_t kVersion = 5;
inline constexpr std::uint32_t kEndKey = 0xFFFFFFFF;

using PlayerLists = std::map<std::uint32_t, DestinationList>;

enum class ReadResult : std::uint8_t {
    Missing,  // no file: nothing read
    Whole,    // read to its end key
    Damaged,  // another magic or version, or cut short: the lists read before the fault are kept
};

struct Contents {
    PlayerLists lists;
    // Read from version 3 or 4: the next save writes the file again in version 5.
    bool oldVersion = false;
};

// The file's bytes read into the lists; a key that comes again keeps its first list.
ReadResult Read(serialbuffer& bytes, Contents& contents);
// The own list first, then the others in ascending key order (the own id among them left out), then
// the end key.
bool Write(std::uint32_t ownId, const DestinationList& own, const PlayerLists& others, serialbuffer& bytes);

// The file at the path read; Missing when it does not open.
ReadResult Load(const char16_t* path, Contents& contents);
// The file replaced as a whole with the own list and the lists of the others it holds. A file that is
// there but cannot be read is first kept at the backup path. False when nothing was written.
bool Save(const char16_t* path, const char16_t* backupPath, std::uint32_t ownId, const DestinationList& own);

}  // namespace bookmark_file
