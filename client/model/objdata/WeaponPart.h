#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tagQN_FILE;

// A frame of the part's model with the attach bits it offers.
struct AttachPointDef {
    std::u16string frameName;
    uint32_t attachMask = 0;
};

// How a weapon shoots: kind 0 draws a trail from the muzzle to the target, kind 2 fires a projectile of its
// own model; every kind has the sound and muzzle-effect values and the effect values of the shot.
struct MuzzleDescriptor {
    static constexpr uint32_t kTrailShot = 0, kSoundShot = 1, kProjectileShot = 2;

    // Handed whole to the effect manager's trail.
    struct TrailParameters {
        uint32_t first = 0;
        std::vector<uint32_t> values;
        uint32_t last[3] = {};
    };
    // The projectile's model and state-combiner files (under the weapon folder) and its frame there.
    struct ProjectileFiles {
        std::u16string modelFile, combinerFile, frameName;
    };
    struct ProjectileData {
        uint32_t values[2] = {};
        std::unique_ptr<ProjectileFiles> files;
    };

    uint32_t kind = 0;
    std::unique_ptr<TrailParameters> trail;
    std::unique_ptr<ProjectileData> projectile;
    // 1-3 the shot's sound, 4 the muzzle effect's index (-1 none), 5 that effect's value.
    uint32_t commonValues[5] = {};
    // A repetition count, ..., a size factor (float bits) third, an increment per repetition (float bits)
    // last.
    uint32_t effectValues[6] = {};
};

// A weapon, shield or mounted part as its "WEF" file describes it: its model, the frames its shots start
// from, the frames it attaches by, and its shot.
class WeaponPart {
  public:
    static constexpr uint32_t kHoldArmBit12 = 0x1000;
    static constexpr uint32_t kMuzzlesInCarrier = 0x100000;
    static constexpr uint32_t kHoldArmBit25 = 0x2000000;

    // The file's fields from its version tag on; false for another tag or a file that ends early or holds
    // a text longer than its buffer.
    bool Load(tagQN_FILE* file);
    void Clear();

    const std::u16string* GetMuzzleFrameName(uint32_t i) const {
        return i < muzzleFrames_.size() ? &muzzleFrames_[i] : nullptr;
    }
    const AttachPointDef* GetAttachPointDef(uint32_t i) const {
        return i < attachPoints_.size() ? &attachPoints_[i] : nullptr;
    }
    uint32_t MuzzleFrameCount() const { return uint32_t(muzzleFrames_.size()); }
    uint32_t AttachPointCount() const { return uint32_t(attachPoints_.size()); }
    bool HasMuzzleFrames() const { return muzzle_ != nullptr; }
    bool IsMuzzleKind0() const { return IsMuzzleKind(MuzzleDescriptor::kTrailShot); }
    bool IsMuzzleKind1() const { return IsMuzzleKind(MuzzleDescriptor::kSoundShot); }
    bool IsMuzzleKind2() const { return IsMuzzleKind(MuzzleDescriptor::kProjectileShot); }
    const MuzzleDescriptor* GetMuzzleFrames() const { return muzzle_.get(); }
    const uint32_t* GetEffectValues() const { return muzzle_ ? muzzle_->effectValues : nullptr; }
    uint32_t GetMuzzleCount() const { return muzzleCount_; }
    bool IsFrameLinked() const { return frameLink_; }
    int32_t WeaponNumber() const { return weaponNumber_; }
    uint32_t Kind() const { return kind_; }
    uint32_t Flags() const { return flags_; }
    const std::u16string& Name() const { return name_; }
    // Relative to the weapon folder; empty for a part without a model.
    const std::u16string& ModelFile() const { return modelFile_; }
    const std::u16string& SecondFile() const { return secondFile_; }

  private:
    bool IsMuzzleKind(uint32_t kind) const { return muzzle_ && muzzle_->kind == kind; }

    std::vector<std::u16string> muzzleFrames_;
    std::vector<AttachPointDef> attachPoints_;
    std::unique_ptr<MuzzleDescriptor> muzzle_;
    std::u16string name_, modelFile_, secondFile_;
    int32_t weaponNumber_ = -1;
    uint32_t kind_ = 0, flags_ = 0, muzzleCount_ = 0;
    bool frameLink_ = false;
};

// The weapon folder's path of a name read from a weapon file or list: "./resource/OBJECT/OBJ_0007/" + name;
// false for a name that would lead out of the folder or a path over 259 units.
bool JoinWeaponPath(const std::u16string& name, std::u16string& path);

// Reads the part from its file, whose extension must be "WEF".
bool LoadWeaponPartFile(WeaponPart& part, const char16_t* path);
