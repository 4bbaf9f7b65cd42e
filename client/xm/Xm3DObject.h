#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/xm/ModelBase.h"
#include "qn/math/QnMath.h"

class CXmMaterialGroup;
class CXmObjectData;
class CXmPartsLinkManager;
struct tagQN_FILE;
struct tagQNF_DRAWELEMENT;

// One level of detail: a model file, loaded on first use.
class CXmElementData {
  public:
    explicit CXmElementData(std::u16string path) : path_(std::move(path)) {}
    ~CXmElementData() { Release(); }
    CXmElementData(const CXmElementData&) = delete;
    CXmElementData& operator=(const CXmElementData&) = delete;

    tagQNF_DRAWELEMENT* GetOrLoad();
    tagQNF_DRAWELEMENT* Loaded() const { return element_; }
    // 1 when nothing was held.
    int Release();
    void SetPath(std::u16string path) {
        Release();
        path_ = std::move(path);
    }
    const std::u16string& Path() const { return path_; }

  private:
    std::u16string path_;
    tagQNF_DRAWELEMENT* element_ = nullptr;
};

// Flag word bits.
constexpr uint32_t kXmObjectVisible = 0x1;
constexpr uint32_t kXmObjectUpdateMask = 0x3;
constexpr uint32_t kXmObjectLOD = 0x4;
constexpr uint32_t kXmObjectPrefetch = 0x10000000;

// The asset library's renderable object: its levels of detail (from an ".XOBJ" file or one model), a
// placement, the level the camera distance chooses, and its material group, picking data and parts
// manager. Its owner hears of level changes: the object itself until a model takes its place.
class CXm3DObject : public ModelBase {
  public:
    CXm3DObject() = default;
    ~CXm3DObject() override { Reset(); }
    CXm3DObject(const CXm3DObject&) = delete;
    CXm3DObject& operator=(const CXm3DObject&) = delete;

    void OnLODChanged(uint32_t oldLevel, uint32_t newLevel) override;
    virtual int32_t GetClassType() const { return 0; }

    bool LoadData(const char16_t* path);
    bool LoadData(tagQN_FILE* file);
    // A level of the model before index (appended from the count up); loaded on first use.
    bool AddElementData(const char16_t* path, uint32_t index);
    bool RemoveElementData(uint32_t level);
    tagQNF_DRAWELEMENT* GetDET(uint32_t level);
    // -1 for the current level; level 0 whatever is asked while LOD is off.
    tagQNF_DRAWELEMENT* GetCurrentDET(int32_t level = -1);
    void SetLODLevel(uint32_t level);
    void UpdateLODByDistance(const tagQN_3DVECTOR& camera);
    int Update();
    int UpdateDrawElement(uint8_t updateLOD);
    // Queues the current element's meshes unless its bounds are out of the current viewport.
    void Render();
    void SetVisible(uint8_t flag) { SetFlag(kXmObjectVisible, flag == 1); }
    void SetTexturePrefetch(uint8_t flag) { SetFlag(kXmObjectPrefetch, flag == 1); }

    // Attachments are the caller's to release: the object only forgets them.
    bool AssignMaterialGroup(CXmMaterialGroup* group, uint8_t apply);
    bool AssignObjectData(CXmObjectData* data);
    virtual bool AssignPartsManager(CXmPartsLinkManager* manager);
    CXmMaterialGroup* TakeMaterialGroup() { return std::exchange(materialGroup_, nullptr); }
    CXmObjectData* TakeObjectData() { return std::exchange(objectData_, nullptr); }
    CXmPartsLinkManager* TakePartsManager() { return std::exchange(partsManager_, nullptr); }
    // None makes the object its own owner.
    void SetOwner(ModelBase* owner) { owner_ = owner ? owner : this; }
    void Reset();

    uint32_t ElementCount() const { return uint32_t(levels_.size()); }
    uint32_t CurrentLevel() const { return level_; }
    uint32_t Flags() const { return flags_; }
    float LODScale() const { return lodScale_; }
    CXmMaterialGroup* MaterialGroup() const { return materialGroup_; }
    CXmObjectData* ObjectData() const { return objectData_; }
    CXmPartsLinkManager* PartsManager() const { return partsManager_; }
    ModelBase* Owner() const { return owner_; }

    tagQN_3DQST transform;
    std::u16string stateCombiner;

  private:
    void SetFlag(uint32_t bit, bool on) { flags_ = on ? flags_ | bit : flags_ & ~bit; }

    std::vector<std::unique_ptr<CXmElementData>> levels_;
    CXmMaterialGroup* materialGroup_ = nullptr;
    CXmObjectData* objectData_ = nullptr;
    CXmPartsLinkManager* partsManager_ = nullptr;
    ModelBase* owner_ = this;
    uint32_t flags_ = kXmObjectUpdateMask;
    uint32_t level_ = 0;
    float lodScale_ = 0.0f;
};

// The level the distance rule chooses among count levels: the bias moves the whole range towards the
// coarser levels and stretches the distance term. A radius of 0 or less leaves the distance out.
uint32_t XmLODLevelFor(uint32_t count, float distance, float radius, float lodScale, float bias);
