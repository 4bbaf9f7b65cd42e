#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/xm/XmFileBase.h"

// The catalogue a human body is assembled from: body structures, body parts, head parts, wigs and skin
// textures by data ID, and the folders of the male and female models and of worn items' attach models.
// It loads from the human data file (".XOHD") and the texture list (".xoht") and then only answers
// look-ups; every miss reports to the library's error log.

// Sex 0 is male, 1 female; other values have no models.
constexpr int32_t kXmMale = 0;
constexpr int32_t kXmFemale = 1;

// A body structure or body part: its model for each sex, relative to that sex's folder.
class CXmHumanBaseData : public CXmFileBase {
  public:
    bool ReadBody(tagQN_FILE* file, uint16_t version) override;
    bool WriteBody(tagQN_FILE* file, uint16_t version) override;
    void Clear() override;
    void Dump(uint16_t depth) override;

    // The male model for sex 0, the female one for any other.
    const std::u16string& DetName(int32_t sex) const { return sex == kXmMale ? maleDetName : femaleDetName; }

    std::u16string maleDetName;
    std::u16string femaleDetName;
    uint32_t dataId = 0xFFFFFFFF;
    bool skinnedMesh = true;
};

// A head part or wig, with the name of the frame the body takes out of its model.
class CXmHumanPartsData : public CXmHumanBaseData {
  public:
    bool ReadBody(tagQN_FILE* file, uint16_t version) override;
    bool WriteBody(tagQN_FILE* file, uint16_t version) override;
    void Clear() override;
    void Dump(uint16_t depth) override;

    std::u16string pickupName;
};

// The skin textures of a body and a head for each sex.
class CXmHumanTextureData : public CXmFileBase {
  public:
    bool ReadBody(tagQN_FILE* file, uint16_t version) override;
    bool WriteBody(tagQN_FILE* file, uint16_t version) override;
    void Clear() override;
    void Dump(uint16_t depth) override;

    std::u16string maleBodyTexture;
    std::u16string maleHeadTexture;
    std::u16string femaleBodyTexture;
    std::u16string femaleHeadTexture;
    uint32_t dataId = 0xFFFFFFFF;
};

class CXmHumanDataManager : public CXmFileBase {
  public:
    static constexpr uint16_t kCurrentVersion = 0x0103;
    static constexpr uint32_t kAttachFrameCount = 6;
    static constexpr uint32_t kBodyFrameCount = 11;

    CXmHumanDataManager() { Clear(); }

    // The extension must be "XOHD"; versions 0x0100 to 0x0103.
    bool CheckFilePath(const char16_t* path) override;
    bool CheckVersion(uint16_t version) override;
    // The four sections in file order, then the three folders. Records read before a failure stay.
    bool ReadBody(tagQN_FILE* file, uint16_t version) override;
    bool WriteBody(tagQN_FILE* file, uint16_t version) override;
    // Every list emptied, the folders ".".
    void Clear() override;
    void Dump(uint16_t depth) override;

    // Replaces the texture list with the file's.
    bool LoadTextureList(const char16_t* path);

    const CXmHumanBaseData* GetStructureData(uint32_t id) const;
    const CXmHumanBaseData* GetBodyPartsData(uint32_t id) const;
    const CXmHumanPartsData* GetHeadPartsData(uint32_t id) const;
    const CXmHumanPartsData* GetWigPartsData(uint32_t id) const;
    const CXmHumanTextureData* GetTextureData(uint32_t id) const;

    // The sex's model folder; null for a sex other than 0 and 1.
    const std::u16string* GetBaseSexPath(int32_t sex) const;
    // folder + "/" + the record's model for the sex.
    bool GetStructureDataPath(std::u16string& path, uint32_t id, int32_t sex) const;
    bool GetBodyPartsDataPath(std::u16string& path, uint32_t id, int32_t sex) const;
    bool GetHeadPartsDataPath(std::u16string& path, std::u16string& pickupName, uint32_t id,
                              int32_t sex) const;
    // Cap flag 1 asks for the capped wig: its pickup name with "_CAP".
    bool GetWigPartsDataPath(std::u16string& path, std::u16string& pickupName, uint32_t id, int32_t sex,
                             int32_t capFlag) const;

    // The attach frames (0 to 5) and body frames (0 to 10) by index; null outside.
    static const char16_t* GetAttachFrameName(int32_t index);
    static const char16_t* GetBodyFrameName(int32_t index);

    const std::u16string& MaleDataPath() const { return maleDataPath_; }
    const std::u16string& FemaleDataPath() const { return femaleDataPath_; }
    const std::u16string& ItemAttachDataPath() const { return itemAttachDataPath_; }

  private:
    std::vector<std::unique_ptr<CXmHumanBaseData>> structures_;
    std::vector<std::unique_ptr<CXmHumanBaseData>> bodyParts_;
    std::vector<std::unique_ptr<CXmHumanPartsData>> headParts_;
    std::vector<std::unique_ptr<CXmHumanPartsData>> wigParts_;
    std::vector<std::unique_ptr<CXmHumanTextureData>> textures_;
    std::u16string maleDataPath_;
    std::u16string femaleDataPath_;
    std::u16string itemAttachDataPath_;
};
