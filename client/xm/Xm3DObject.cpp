/*
 * Keeps an ordered list of model paths, finest level first, and turns a path into a draw element
 * the first time GetDET is asked for it. Updating and rendering both go through GetCurrentDET, so
 * they work on the level held in level_. UpdateLODByDistance chooses a level and hands it to
 * SetLODLevel, which tells the owner; the object's own OnLODChanged then moves the picking data to
 * the new level. A material group and picking data are accepted only once at least one level
 * exists, and LoadData begins with a Reset, so attachments and owner are set after loading.
 */
#include "client/xm/Xm3DObject.h"

#include <algorithm>
#include <cmath>

#include "client/xm/XmElementAccess.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmMaterialGroup.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/string/QnCodePage.h"

namespace {

constexpr uint32_t kNoIndex = 0xFFFFFFFF;
constexpr uint32_t kMeshRendered = 0x2;
constexpr uint32_t kUpdateWithoutLevelChange = 0x20;
// The bounding-volume mode of a render's cull: centre, radius and corners.
constexpr uint32_t kCullVolume = 0x20007;
// The least an XOBJ file holds before its names: the version word, the flags, the scale and the count.
constexpr uint32_t kHeaderBytes = 2 + 4 + 4 + 2;

}  // namespace

// With 4 levels, distance 300, radius 100, scale 1 and bias 0.5, k is 1.5 and truncates to 1; the
// bias adds 3 x 0.5 = 1.5, and the sum 2.5 gives level 2. A scale of 0 leaves only the bias term,
// level 1 here.
uint32_t XmLODLevelFor(uint32_t count, float distance, float radius, float lodScale, float bias) {
    if (count == 0) return 0;
    const uint32_t last = count - 1;
    double k = radius > 0.0f ? double(distance) / double(radius) * double(lodScale) * double(bias) : 0.0;
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 just as a
    // negative does; an infinite distance times a scale of 0 gives one.
    if (!(k > 0.0)) k = 0.0;
    const double level =
        std::min(double(last) * double(bias) + std::trunc(std::min(k, double(count))), double(last));
    return uint32_t(level);
}

// A load that fails leaves element_ null, so the next call tries again.
tagQNF_DRAWELEMENT* CXmElementData::GetOrLoad() {
    if (!element_) element_ = XmAcquireDrawElement(path_.c_str());
    return element_;
}

int CXmElementData::Release() {
    if (!element_) return 1;
    XmReleaseDrawElement(&element_);
    return 0;
}

// Points the picking data at the current level: its root first, then each frame with meshes.
// SetLODLevel has already stored the new level, so with LOD on GetCurrentDET gives that one,
// loading it if needed. Without picking data nothing is loaded.
void CXm3DObject::OnLODChanged(uint32_t, uint32_t) {
    tagQNF_DRAWELEMENT* element = objectData_ ? GetCurrentDET() : nullptr;
    if (!element) return;
    objectData_->ReAssignRootObject(element->root, 1);
    for (tagQNF_FRAME* mesh : element->meshFrames) objectData_->AddElement(mesh);
}

bool CXm3DObject::LoadData(const char16_t* path) {
    return XmReadDataFile(path, u"XOBJ", u"CXm3DObject::LoadData",
                          [this](tagQN_FILE* file) { return LoadData(file); });
}

bool CXm3DObject::LoadData(tagQN_FILE* file) {
    if (!file) {
        XmLog().Report(xm_error::kNoFile, u"CXm3DObject::LoadData", u"File Is Null");
        return false;
    }
    // Comes after the null test, so a null file leaves the object as it was. Any later failure
    // leaves it reset, with whatever had been read by then.
    Reset();
    uint16_t version = 0, count = 0;
    if (!XmCountFits(file, 1, kHeaderBytes) || !XmRead(file, version) || !XmRead(file, flags_) ||
        !XmRead(file, lodScale_) || !XmRead(file, count) || !XmCountFits(file, count, 2))
        return false;
    // An object without levels is a valid file, not a failure.
    if (count == 0) return true;
    // Level names are joined to the folder of the XOBJ file itself.
    const std::u16string folder = QnGetFilePath(QnMultiByteToWide(file->Path()).c_str()).str();
    for (uint16_t i = 0; i < count; ++i) {
        std::u16string name, path;
        if (!CXmFileBase::ReadString(file, name)) break;
        if (!XmJoinDataPath(folder, name, path)) {
            XmLog().Report(xm_error::kInvalidPath, u"CXm3DObject::LoadData", u"FilePath = %s", {name});
            break;
        }
        if (!AddElementData(path.c_str(), kNoIndex)) break;
    }
    // A break above keeps the levels added so far but answers false: if the third of 5 names is
    // bad, 2 levels remain and 2 is not 5. Only paths have been stored; the models load later.
    return ElementCount() == count;
}

bool CXm3DObject::AddElementData(const char16_t* path, uint32_t index) {
    if (CXmCheckFilePath(path, nullptr) != 0) {
        XmLog().Report(xm_error::kInvalidPath, u"CXm3DObject::AddElementData", u"File Path = %s",
                       {path ? path : u""});
        return false;
    }
    // Only the path is checked here; a model that cannot be loaded shows up in GetDET, as a null
    // element.
    auto level = std::make_unique<CXmElementData>(path);
    if (index < levels_.size())
        levels_.insert(levels_.begin() + index, std::move(level));
    else
        levels_.push_back(std::move(level));
    return true;
}

bool CXm3DObject::RemoveElementData(uint32_t level) {
    if (level >= levels_.size()) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXm3DObject::RemoveElementData",
                       u"Element Data Count = %d , Value = %d", {int32_t(levels_.size()), int32_t(level)});
        return false;
    }
    std::unique_ptr<CXmElementData> removed = std::move(levels_[level]);
    levels_.erase(levels_.begin() + level);
    // The group must see the element before reset() below, which destroys the entry and releases
    // the element.
    if (removed->Loaded() && materialGroup_) materialGroup_->AnalyzeMaterial(removed->Loaded());
    removed.reset();
    // Keeps level_ on the same model when an earlier one goes: at level 2, removing 1 gives 1, and
    // removing 3 changes nothing. Removing the current level steps to the next finer one, or at
    // level 0 stays at 0. The owner is not told.
    if (level_ != 0 && level_ >= level) --level_;
    return true;
}

// Prefetching, the state combiner and material registration run once, on the call that loads the
// element, because a loaded one returns early. Changing those settings later does not touch levels
// already loaded through here.
tagQNF_DRAWELEMENT* CXm3DObject::GetDET(uint32_t level) {
    if (level >= levels_.size()) {
        XmLog().Report(xm_error::kOutOfRange, u"CXm3DObject::GetDET",
                       u"Element Data Count = %d  , Index = %d", {int32_t(levels_.size()), int32_t(level)});
        return nullptr;
    }
    CXmElementData& entry = *levels_[level];
    if (tagQNF_DRAWELEMENT* loaded = entry.Loaded()) return loaded;
    tagQNF_DRAWELEMENT* element = entry.GetOrLoad();
    if (!element) return nullptr;
    if (flags_ & kXmObjectPrefetch) element->PrefetchTexture();
    // A state combiner takes precedence: while one is set, the material group is not registered on
    // a newly loaded element.
    if (!stateCombiner.empty())
        element->ApplyStateCombiner(stateCombiner.c_str());
    else if (materialGroup_)
        XmRegistMaterial(materialGroup_, element);
    return element;
}

tagQNF_DRAWELEMENT* CXm3DObject::GetCurrentDET(int32_t level) {
    if (!(flags_ & kXmObjectLOD)) return GetDET(0);
    // A negative other than -1 becomes a huge unsigned number, which GetDET reports as out of
    // range.
    return GetDET(level == -1 ? level_ : uint32_t(level));
}

void CXm3DObject::SetLODLevel(uint32_t level) {
    if (level >= levels_.size()) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXm3DObject::SetLODLevel",
                       u"Element Count = %d , Value = %d", {int32_t(levels_.size()), int32_t(level)});
        return;
    }
    if (level == level_) return;
    // level_ is changed before the owner hears of it, because OnLODChanged asks GetCurrentDET for
    // the new element.
    const uint32_t old = std::exchange(level_, level);
    owner_->OnLODChanged(old, level);
}

void CXm3DObject::UpdateLODByDistance(const tagQN_3DVECTOR& camera) {
    if (!(flags_ & kXmObjectLOD)) return;
    // Level 0's radius is the yardstick whatever level is current, so the choice does not shift
    // with the level shown. It also means that level 0 is loaded even when a coarser one is drawn.
    tagQNF_DRAWELEMENT* finest = levels_.empty() ? nullptr : GetDET(0);
    if (!finest) return;
    const float bias = XmGetLODBias();
    // Both ends give what the formula would, without needing a distance: bias 0 makes both terms
    // 0, and bias 1 already adds the last level's index.
    if (bias == 0.0f) return SetLODLevel(0);
    if (bias == 1.0f) return SetLODLevel(ElementCount() - 1);
    const float distance = (transform.translation - camera).Length();
    const float radius = finest->root ? finest->root->bounds.radius : 0.0f;
    SetLODLevel(XmLODLevelFor(ElementCount(), distance, radius, lodScale_, bias));
}

int CXm3DObject::Update() {
    // The empty test comes first because GetDET would otherwise report an out-of-range index.
    tagQNF_DRAWELEMENT* element = levels_.empty() ? nullptr : GetCurrentDET();
    if (!element) {
        XmLog().Report(xm_error::kNoElement, u"CXm3DObject::Update", u"DET Is NULL ");
        return 0;
    }
    element->UpdateDrawElement(transform, flags_ & kXmObjectUpdateMask, 0.0f);
    return 1;
}

int CXm3DObject::UpdateDrawElement(uint8_t updateLOD) {
    tagQNF_DRAWELEMENT* element = levels_.empty() ? nullptr : GetCurrentDET();
    if (!element) return 0;
    const tagQN_VIEWPORT* viewport = QnGetViewport();
    // The element was fetched before this line, so a level chosen here is the one updated from the
    // next call on.
    if (updateLOD == 1 && viewport) UpdateLODByDistance(viewport->eye);
    element->UpdateDrawElement(transform, (flags_ & 2) | kUpdateWithoutLevelChange, 0.0f);
    return 1;
}

void CXm3DObject::Render() {
    tagQNF_DRAWELEMENT* element = levels_.empty() ? nullptr : GetCurrentDET();
    if (!element || !element->root) {
        XmLog().Report(xm_error::kNoElement, u"CXm3DObject::Render", u"DET Is NULL ");
        return;
    }
    tagQN_3DBOUNDVOLUME volume;
    element->root->RecalcBoundingVolumeFromBV(kCullVolume, &volume.centre, nullptr, nullptr, &volume.boxMin,
                                              &volume.boxMax);
    const tagQN_VIEWPORT* viewport = QnGetViewport();
    // With no viewport there is nothing to cull against and the element is queued.
    if (viewport && !viewport->CullBoundVolume(volume)) return;
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    if (!hierarchy) return;
    for (tagQNF_FRAME* frame : element->meshFrames) {
        // A frame is queued once and whole if at least one of its meshes has the bit; mesh flags 0
        // and 2 queue it, 0 and 1 do not.
        const bool rendered = std::any_of(frame->meshes.begin(), frame->meshes.end(),
                                          [](const tagQNF_MESH& mesh) { return mesh.flags & kMeshRendered; });
        if (rendered) hierarchy->Queue(frame);
    }
}

bool CXm3DObject::AssignMaterialGroup(CXmMaterialGroup* group, uint8_t apply) {
    constexpr const char16_t* kMethod = u"CXm3DObject::AssignMaterialGroup";
    if (levels_.empty()) {
        XmLog().Report(xm_error::kNoElement, kMethod, u"Element Data Is Nothing");
        return false;
    }
    if (!group) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"Material Group Is Null");
        return false;
    }
    if (materialGroup_) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Material Group Is Already set");
        return false;
    }
    materialGroup_ = group;
    // Only levels already loaded are handled here; the rest register with the group when GetDET
    // loads them.
    if (apply == 1) {
        for (const auto& level : levels_) {
            if (tagQNF_DRAWELEMENT* element = level->Loaded()) {
                group->AnalyzeMaterial(element);
                XmRegistMaterial(group, element);
            }
        }
    }
    return true;
}

bool CXm3DObject::AssignObjectData(CXmObjectData* data) {
    constexpr const char16_t* kMethod = u"CXm3DObject::AssignObjectData";
    if (levels_.empty()) {
        XmLog().Report(xm_error::kNoElement, kMethod, u"Element Data Is Nothing");
        return false;
    }
    if (!data) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"Object Data Is Null");
        return false;
    }
    if (objectData_) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Object Data Is Already set");
        return false;
    }
    // Only the pointer is stored; no frames are added to the data here.
    objectData_ = data;
    return true;
}

bool CXm3DObject::AssignPartsManager(CXmPartsLinkManager* manager) {
    constexpr const char16_t* kMethod = u"CXm3DObject::AssignPartsManager";
    if (!manager) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"Parts Manager Is Null");
        return false;
    }
    if (partsManager_) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Parts Manager Is Already set");
        return false;
    }
    partsManager_ = manager;
    // The manager gets the owner of this moment. SetOwner does not pass a later one on, so the
    // owner is best set first.
    manager->SetListener(owner_);
    return true;
}

void CXm3DObject::Reset() {
    while (!levels_.empty()) RemoveElementData(0);
    // Cleared only after the levels, since RemoveElementData has the group analyse each loaded
    // element on its way out.
    materialGroup_ = nullptr;
    objectData_ = nullptr;
    partsManager_ = nullptr;
    transform = {};
    flags_ = kXmObjectUpdateMask;
    level_ = 0;
    lodScale_ = 0.0f;
    // The former owner is dropped, so a model must call SetOwner again after a LoadData.
    owner_ = this;
    stateCombiner.clear();
}
