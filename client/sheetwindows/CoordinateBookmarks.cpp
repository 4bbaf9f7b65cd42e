/*
 * Reads and writes the bookmark file that holds the destination lists of several players, keyed by
 * player id. Read turns bytes into lists and accepts versions 3 to 5, while Write produces version
 * 5 alone. Load and Save wrap these two with file access. Save reads the present file first, so
 * that the lists of the other players survive when one player's list is replaced.
 */
#include "client/sheetwindows/CoordinateBookmarks.h"

#include <span>

#include "client/sheetwindows/CoordinateBoxes.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace bookmark_file {
namespace {

constexpr char kMagic[] = "TL";
constexpr std::uint16_t kGroundKind = 1;

// The && chains run from left to right, so their order is the field order in the file and must not
// be rearranged. They stop at the first failed read.
bool ReadRecord(serializer& archive, std::uint32_t version, DestinationRecord& record) {
    tagQN_3DVECTOR& p = record.position;
    switch (version) {
        case 5:
            return archive.ReadUInt16(record.areaKind) && archive.ReadFloat(p.z) && archive.ReadFloat(p.y) &&
                   archive.ReadFloat(p.x) && archive.ReadWString(record.name);
        case 4:
            record.areaKind = kGroundKind;
            return archive.ReadFloat(p.z) && archive.ReadFloat(p.y) && archive.ReadFloat(p.x) &&
                   archive.ReadWString(record.name);
        // Only version 3 gets here, since Read has refused anything below 3 or above kVersion.
        default:
            record.areaKind = kGroundKind;
            return archive.ReadWString(record.name) && archive.ReadFloat(p.x) && archive.ReadFloat(p.y) &&
                   archive.ReadFloat(p.z);
    }
}

// The count comes from the file: records are read one by one, so a false count runs out of data rather
// than reserving room. A mark with a coordinate that is not a finite float is left out (it takes no
// index): the autopilot would have no place to go.
bool ReadList(serializer& archive, std::uint32_t version, DestinationList& list) {
    std::uint32_t count = 0;
    if (!archive.ReadUInt32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        DestinationRecord record;
        if (!ReadRecord(archive, version, record)) return false;
        if (!IsFinite(record.position)) continue;
        record.faction = 0;
        list.Append(record);
    }
    return true;
}

// Must mirror the version 5 case of ReadRecord field by field. A change of layout needs a new
// version number and a further case there.
bool WriteList(serializer& archive, const DestinationList& list) {
    if (!archive.WriteUInt32(static_cast<std::uint32_t>(list.GetCount()))) return false;
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const DestinationRecord& record = *list.GetAt(i);
        const tagQN_3DVECTOR& p = record.position;
        if (!archive.WriteUInt16(record.areaKind) || !archive.WriteFloat(p.z) || !archive.WriteFloat(p.y) ||
            !archive.WriteFloat(p.x) || !archive.WriteWString(record.name))
            return false;
    }
    return true;
}

bool WriteWholeFile(CQnFile& factory, const char16_t* path, std::span<const std::uint8_t> bytes) {
    tagQN_FILE* file = factory.CreateFileObject(path, kQnGenericWrite, kQnCreateAlways, 0, 1);
    if (!file) return false;
    if (!file->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
        factory.AbandonFileObject(file);
        return false;
    }
    // The result of closing counts as well: a write is reported as done only if DeleteFileObject
    // succeeds too.
    return factory.DeleteFileObject(file);
}

}  // namespace

ReadResult Read(serialbuffer& bytes, Contents& contents) {
    serializer archive;
    archive.BeginRead(bytes);
    std::string magic;
    std::uint32_t version = 0;
    if (!archive.ReadString(magic) || magic != kMagic || !archive.ReadUInt32(version) || version < 3 ||
        version > kVersion)
        return ReadResult::Damaged;
    for (;;) {
        std::uint32_t key = 0;
        if (!archive.ReadUInt32(key)) return ReadResult::Damaged;
        // The end key alone does not make the file whole; the archive must also end without error.
        if (key == kEndKey) return archive.End() ? ReadResult::Whole : ReadResult::Damaged;
        DestinationList list;
        // A list cut short is dropped entirely, because it is added to the contents only after its
        // last record. The lists before it stay.
        if (!ReadList(archive, version, list)) return ReadResult::Damaged;
        // Set once a list has been read, so an old file holding nothing but the end key leaves the
        // flag false.
        if (version != kVersion) contents.oldVersion = true;
        list.SetLoaded(true);
        contents.lists.try_emplace(key, std::move(list));
    }
}

bool Write(std::uint32_t ownId, const DestinationList& own, const PlayerLists& others, serialbuffer& bytes) {
    serializer archive;
    archive.BeginWrite(bytes);
    if (!archive.WriteString(kMagic) || !archive.WriteUInt32(kVersion) || !archive.WriteUInt32(ownId) ||
        !WriteList(archive, own))
        return false;
    // The own id is skipped because its list is already written. A second copy would be ignored on
    // reading, where the first list of a key wins.
    for (const auto& [key, list] : others)
        if (key != ownId && (!archive.WriteUInt32(key) || !WriteList(archive, list))) return false;
    return archive.WriteUInt32(kEndKey) && archive.End();
}

ReadResult Load(const char16_t* path, Contents& contents) {
    CQnFile* factory = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        factory ? factory->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    // A missing file factory also counts as Missing, not as Damaged.
    if (!file) return ReadResult::Missing;
    serialbuffer bytes(file->TakeBytes());
    factory->DeleteFileObject(file);
    return Read(bytes, contents);
}

bool Save(const char16_t* path, const char16_t* backupPath, std::uint32_t ownId, const DestinationList& own) {
    CQnFile* factory = QN::g_pGlobal->pFile;
    if (!factory) return false;
    Contents old;
    serialbuffer oldBytes;
    ReadResult state = ReadResult::Missing;
    if (tagQN_FILE* file = factory->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1)) {
        oldBytes = serialbuffer(file->TakeBytes());
        factory->DeleteFileObject(file);
        state = Read(oldBytes, old);
    }
    serialbuffer bytes;
    // The new content is built completely in memory before a file is opened for writing, so a
    // failure here leaves the old file untouched.
    if (!Write(ownId, own, old.lists, bytes)) return false;
    // A failed backup ends the save before the damaged file is overwritten. The lists that could
    // still be read from it are already part of the new bytes.
    if (state == ReadResult::Damaged &&
        !WriteWholeFile(*factory, backupPath, {oldBytes.Data(), oldBytes.Size()}))
        return false;
    return WriteWholeFile(*factory, path, {bytes.Data(), bytes.Size()});
}

}  // namespace bookmark_file
