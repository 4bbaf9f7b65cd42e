/*
 * Placement files become entry lists here, and their entries go on to the octree. The loader TCB
 * keeps its place in HaitemLoaderWork and passes one path per run to LoadHaitemFile, which works
 * through ReadHaitemFile and ParseHaitemFile down to ParseBody. Entries gather in a local list
 * first, so a file that fails midway adds nothing. WriteHaitemFile emits the fields in the order
 * ParseBody reads them, so the two must change together.
 */
#include "client/npc/HaitemFile.h"

#include <array>
#include <string_view>

#include "client/npc/BGObjectsTask.h"
#include "client/npc/BackNpcDataSet.h"
#include "qn/task/QnTask.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace {

// 22 bytes as stored in the file. It is summed by hand because the struct in memory may hold
// padding, and it must follow ReadEntry.
constexpr std::uint32_t kEntryBytes = 4 * 4 + 3 * 2;
constexpr std::uint32_t kLoaderOrder = 128;
constexpr char16_t kFolder[] = u"./resource/DATA/DAT_0001/";

constexpr std::array<std::u16string_view, 18> kGroundFiles = {
    u"ADELAIDE.lst",    u"ALBURY.lst",         u"ALICESPRINGS.lst", u"AYERSROCK.lst",     u"BRISBANE.lst",
    u"CANBERRA.lst",    u"DARWIN.lst",         u"IRONKNOB.lst",     u"KOSCIUSKO.lst",     u"MELBOURNE.lst",
    u"ORBOST.lst",      u"PERTH.lst",          u"SYDNEY.lst",       u"SOUTHERNCROSS.LST", u"MINEGRANATUM.LST",
    u"MINEOLIVINE.LST", u"MINETHUNDEREGG.LST", u"MINEUPALA.LST"};
// Other areas have one entry, the empty name: the folder itself, which reads as no file.
constexpr std::array<std::u16string_view, 1> kOtherFiles = {u""};

std::span<const std::u16string_view> FileSet(std::int32_t set) {
    if (set == 0) return kGroundFiles;
    if (set == 1) return kOtherFiles;
    return {};
}

struct HaitemLoaderWork {
    std::int32_t set = 0;
    std::int32_t index = 0;
};

bool ReadEntry(serializer& in, HaitemEntry& entry) {
    return in.ReadUInt32(entry.kind) && in.ReadInt32(entry.position.x) && in.ReadInt32(entry.position.y) &&
           in.ReadInt32(entry.position.z) && in.ReadInt16(entry.rotation.x) &&
           in.ReadInt16(entry.rotation.y) && in.ReadInt16(entry.rotation.z);
}

bool ParseBody(serializer& in, std::vector<HaitemEntry>& entries) {
    std::string magic;
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!in.ReadString(magic) || !magic.starts_with("HD")) return false;
    if (!in.ReadUInt32(version) || (version != 2 && version != 3)) return false;
    // Dividing avoids an overflowing product and bounds the resize below. With 50 bytes left, 50 /
    // 22 is 2, so a count of 3 is refused before anything is allocated.
    if (!in.ReadUInt32(count) || count > in.Remaining() / kEntryBytes) return false;
    entries.resize(count);
    for (HaitemEntry& entry : entries) {
        if (!ReadEntry(in, entry)) return false;
    }
    return true;
}

// The result of a load is not looked at, so a file that fails does not stop the later ones. The
// end test follows the increment: the run that loads index 17 raises it to 18 and deletes the TCB
// at once.
void bgoTcbLoadHaitemDataFile() {
    HaitemLoaderWork& work = CurrentWork<HaitemLoaderWork>();
    const std::span<const std::u16string_view> files = FileSet(work.set);
    if (std::size_t(work.index) < files.size()) {
        LoadHaitemFile(kFolder + std::u16string(files[std::size_t(work.index)]));
        ++work.index;
    }
    if (std::size_t(work.index) >= files.size()) QnDeleteCurrentTcb();
}

}  // namespace

bool ParseHaitemFile(std::span<const std::uint8_t> bytes, std::vector<HaitemEntry>& entries) {
    entries.clear();
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    const bool ok = in.BeginRead(buffer) && ParseBody(in, entries);
    in.End();
    // ParseBody may have sized the list and filled part of it before failing.
    if (!ok) entries.clear();
    return ok;
}

bool ReadHaitemFile(std::vector<HaitemEntry>& entries, const std::u16string& path) {
    // Cleared here too, because a file that does not open never reaches ParseHaitemFile.
    entries.clear();
    std::vector<std::uint8_t> bytes;
    return !path.empty() && BackNpcDataSet::ReadFile(path, bytes) && ParseHaitemFile(bytes, entries);
}

bool LoadHaitemFile(const std::u16string& path) {
    std::vector<HaitemEntry> entries;
    if (!ReadHaitemFile(entries, path)) return false;
    for (const HaitemEntry& entry : entries) AddOctreeKeyData(entry.kind, entry.position, entry.rotation);
    return true;
}

// Magic and version are written as given, unchecked. ParseHaitemFile takes the result back only
// when they pass the tests in ParseBody.
std::vector<std::uint8_t> WriteHaitemFile(const std::vector<HaitemEntry>& entries, std::uint32_t version,
                                          const std::string& magic) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteString(magic);
    out.WriteUInt32(version);
    out.WriteUInt32(std::uint32_t(entries.size()));
    for (const HaitemEntry& e : entries) {
        out.WriteUInt32(e.kind);
        out.WriteInt32(e.position.x);
        out.WriteInt32(e.position.y);
        out.WriteInt32(e.position.z);
        out.WriteInt16(e.rotation.x);
        out.WriteInt16(e.rotation.y);
        out.WriteInt16(e.rotation.z);
    }
    out.End();
    return buffer.Bytes();
}

tagQN_TCB* CreateLoadHaitemDataFileTcb(std::int32_t set) {
    tagQN_TASK* task = FindBGObjectsTask();
    // The bounds match the sets FileSet knows.
    if (!task || set < 0 || set >= 2) return nullptr;
    return task->CreateTcbWith<HaitemLoaderWork>(u"bgoTcbLoadHaitemDataFile", kLoaderOrder,
                                                 bgoTcbLoadHaitemDataFile, HaitemLoaderWork{set, 0});
}
