/*
 * Parses a weapon part file in one forward pass, with helpers for texts, counted lists and the
 * shot block. The order of the reads is the file format, so even data that is not kept must be
 * read to reach what follows. A false from any helper ends the load, which can leave the part
 * partly filled; use it only after a true result.
 */
#include "client/model/objdata/WeaponPart.h"

#include <string_view>

#include "client/model/ModelFileReader.h"
#include "client/xm/XmFileBase.h"
#include "qn/file/QnFile.h"

namespace {

constexpr uint32_t kTextLimit = 127;            // the file's 128-unit text buffers
constexpr uint32_t kProjectileTextLimit = 259;  // the projectile's 260-unit ones
constexpr uint32_t kFirstVersion = 100, kLastVersion = 102;

// 100 to 102 for "VER01.00" to "VER01.02"; 0 for any other tag.
uint32_t ReadVersion(QnByteReader& in) {
    std::u16string tag(8, u'\0');
    for (char16_t& unit : tag) unit = char16_t(in.U16());
    for (uint32_t version = kFirstVersion; version <= kLastVersion; ++version) {
        // Only the last character varies: for version 102 it is '0' + 102 - 100, giving
        // "VER01.02".
        if (in.Ok() && tag == u"VER01.0" + std::u16string(1, char16_t(u'0' + version - kFirstVersion)))
            return version;
    }
    return 0;
}

bool Text(QnByteReader& in, std::u16string& out, uint32_t limit = kTextLimit) {
    return ReadCountedName(in, limit, true, out);
}

// count u32 values, after their count.
bool CountedValues(QnByteReader& in, std::vector<uint32_t>& values) {
    const uint32_t count = in.U32();
    // The count is checked against the bytes left before the resize, so a damaged count cannot ask
    // for a huge vector.
    if (!in.Fits(count, 4)) return false;
    values.resize(count);
    for (uint32_t& value : values) value = in.U32();
    return in.Ok();
}

// The trail block of kind 0, which older files also carry (and drop) for the kinds without data.
bool TrailBlock(QnByteReader& in, MuzzleDescriptor::TrailParameters& trail) {
    trail.first = in.U32();
    if (!CountedValues(in, trail.values)) return false;
    for (uint32_t& value : trail.last) value = in.U32();
    return in.Ok();
}

bool Projectile(QnByteReader& in, MuzzleDescriptor::ProjectileData& projectile) {
    for (uint32_t& value : projectile.values) value = in.U32();
    // A zero byte means the projectile has no files of its own, and files stays null.
    if (in.U8() == 0) return in.Ok();
    projectile.files = std::make_unique<MuzzleDescriptor::ProjectileFiles>();
    MuzzleDescriptor::ProjectileFiles& files = *projectile.files;
    return Text(in, files.modelFile, kProjectileTextLimit) &&
           Text(in, files.combinerFile, kProjectileTextLimit) &&
           Text(in, files.frameName, kProjectileTextLimit);
}

bool Muzzle(QnByteReader& in, uint32_t version, std::unique_ptr<MuzzleDescriptor>& out) {
    // A leading zero means the weapon has no shot: out stays null and the load goes on, so null is
    // not a failure.
    if (in.U32() == 0) return in.Ok();
    auto muzzle = std::make_unique<MuzzleDescriptor>();
    muzzle->kind = in.U32();
    if (muzzle->kind == MuzzleDescriptor::kTrailShot) {
        muzzle->trail = std::make_unique<MuzzleDescriptor::TrailParameters>();
        if (!TrailBlock(in, *muzzle->trail)) return false;
    } else if (muzzle->kind == MuzzleDescriptor::kProjectileShot) {
        muzzle->projectile = std::make_unique<MuzzleDescriptor::ProjectileData>();
        if (!Projectile(in, *muzzle->projectile)) return false;
    } else if (version < kLastVersion) {
        // Versions 100 and 101 store a trail block even for kinds that do not use it. It is read
        // into a temporary to bring the reader to the common values.
        MuzzleDescriptor::TrailParameters legacy;
        if (!TrailBlock(in, legacy)) return false;
    }
    for (uint32_t& value : muzzle->commonValues) value = in.U32();
    for (uint32_t& value : muzzle->effectValues) value = in.U32();
    // The older versions also end the block with a counted list. Skipping this read would make the
    // attach point count come from the wrong bytes.
    if (version < kLastVersion) {
        std::vector<uint32_t> legacy;
        if (!CountedValues(in, legacy)) return false;
    }
    if (!in.Ok()) return false;
    // Handed over only when the whole block has been read, so out never holds half a shot.
    out = std::move(muzzle);
    return true;
}

}  // namespace

bool WeaponPart::Load(tagQN_FILE* file) {
    // Clearing first keeps fields of an earlier load from surviving, and gives defaults to those
    // the file may not hold.
    Clear();
    if (!file) return false;
    QnByteReader in = ModelFileBody(*file);
    const uint32_t version = ReadVersion(in);
    if (version == 0 || !Text(in, name_)) return false;
    weaponNumber_ = int32_t(in.U32());
    kind_ = in.U32();
    flags_ = in.U32();
    if (!Text(in, modelFile_) || !Text(in, secondFile_)) return false;
    // Version 100 has no such byte; the flag then stays false from Clear.
    if (version > kFirstVersion) frameLink_ = in.U8() != 0;
    const uint32_t frames = in.U32();
    // Each name takes at least the four bytes of its length, so this bounds the resize even when
    // every name is empty.
    if (!in.Fits(frames, 4)) return false;
    muzzleFrames_.resize(frames);
    for (std::u16string& frame : muzzleFrames_) {
        if (!Text(in, frame)) return false;
    }
    muzzleCount_ = in.U32();
    if (!Muzzle(in, version, muzzle_)) return false;
    const uint32_t points = in.U32();
    // Eight bytes is the least a point can take: four for its mask and four for the length of its
    // name.
    if (!in.Fits(points, 8)) return false;
    attachPoints_.resize(points);
    for (AttachPointDef& point : attachPoints_) {
        point.attachMask = in.U32();
        if (!Text(in, point.frameName)) return false;
    }
    return in.Ok();
}

// Replaces the whole object, so pointers got earlier from the frame name, attach point and muzzle
// getters are no longer valid.
void WeaponPart::Clear() { *this = WeaponPart(); }

bool JoinWeaponPath(const std::u16string& name, std::u16string& path) {
    return XmJoinDataPath(u"./resource/OBJECT/OBJ_0007", name, path) && path.size() <= kModelPathLimit;
}

bool LoadWeaponPartFile(WeaponPart& part, const char16_t* path) {
    return XmReadDataFile(path, u"WEF", u"LoadWeaponPartFile",
                          [&part](tagQN_FILE* file) { return part.Load(file); });
}
