/*
 * Keeps one record per instance id in records_, with index_ finding it by the id's hex key and
 * visible_ holding plain pointers to the records to draw. CreateItemModel builds a record from the
 * template's id link. In each frame SetTransform places a record and, if it is in view, adds it to
 * visible_, which ShiftAll and RenderVisible then walk. ResetFrame has to follow, or the old list
 * is drawn again. LockTransform has an effect only on SetTransform calls made after it in the same
 * frame.
 */
#include "client/model/pool/ItemModelManager.h"
#include "client/model/ModelFrames.h"

#include <algorithm>
#include <string>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/xm/ObjectTree.h"
#include "client/xm/Xm3DObject.h"
#include "qn/QnGlobal.h"
#include "qn/formats/StateCombiner.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr int32_t kGroundMotion = 162, kSpaceMotion = 5;
constexpr uint32_t kDetailLevel = 1;
constexpr uint32_t kIdentityFlags = 32, kPlaceFlags = 33, kRootFlags = 32;
constexpr int32_t kGroundAttachPoint = 2;

// The level is set before GetCurrentDET, so that the element returned and updated is the current
// one at that level. An object with one element or none keeps its level. The result may be null,
// which CreateItemModel checks.
tagQNF_DRAWELEMENT* PrepareObject(CXm3DObject& object) {
    if (object.ElementCount() > 1) object.SetLODLevel(kDetailLevel);
    tagQNF_DRAWELEMENT* element = object.GetCurrentDET(-1);
    if (element) element->UpdateDrawElement(tagQN_3DQST{}, kIdentityFlags, 0.0f);
    return element;
}

bool Matches(const char* pattern, const std::string& name) { return QnWildcardMatch(pattern, name); }

// Light-emitting materials that have a state block take the lit one; frames of volume lights go.
void LightMaterials(tagQNF_DRAWELEMENT& element) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    // One block is made up front and shared by the matching materials. It ends in one of two ways:
    // the element takes it over once a material uses it, or it is deleted at the end. With no
    // graphics lit is null and the materials stay as they are, but volume light frames are still
    // removed.
    tagQN_STATEBLOCK* lit = graphics ? graphics->CreateStateBlock("LIGHTING = TRUE;", 1) : nullptr;
    bool used = false;
    for (size_t i = 0; i < element.frames.size();) {
        tagQNF_FRAME* frame = element.frames[i];
        bool volumeLight = false;
        for (tagQNF_MESH& mesh : frame->meshes) {
            for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
                if (Matches("*volumeLight*", attribute.materialName)) {
                    // One such material condemns the whole frame, whatever its other meshes hold.
                    volumeLight = true;
                } else if ((Matches("*_LOF*", attribute.materialName) ||
                            Matches("*luminous*", attribute.materialName)) &&
                           attribute.stateBlock && lit) {
                    attribute.stateBlock = lit;
                    used = true;
                }
            }
        }
        // The index moves on only past a frame that stays. With frames A, V, B and V a volume
        // light, V goes at index 1, B moves to index 1 and is looked at next.
        if (!volumeLight) {
            ++i;
            continue;
        }
        element.DisconnectFrameLink(frame, 1);
        DeleteObjectTree(frame);  // leaves the element's list; the next frame moves into its place
    }
    if (used)
        element.ownedBlocks.push_back(lit);
    else if (lit)
        graphics->DeleteStateBlock(lit);
}

}  // namespace

// The special members are defined here because the header only declares ModelObject and
// AttachedPart, and unique_ptr needs the full types to delete them.
ItemModelRecord::ItemModelRecord() = default;
ItemModelRecord::~ItemModelRecord() {
    // A record that was moved from has a null model, so moving one into the list does not clear
    // the model it handed over.
    if (model) model->Clear();
}
ItemModelRecord::ItemModelRecord(ItemModelRecord&&) noexcept = default;
ItemModelRecord& ItemModelRecord::operator=(ItemModelRecord&&) noexcept = default;

ItemModelRecord* ItemModelManager::Find(const uint64_t& instanceId) const {
    const std::u16string key = HexIdKey(instanceId);
    return index_.Lookup(key.c_str(), uint32_t(key.size()));
}

tagQNF_DRAWELEMENT* ItemModelManager::CreateItemModel(const uint64_t& instanceId, uint32_t templateId) {
    if (Find(instanceId)) return nullptr;
    const GameState* state = FindGameState();
    const ObjectDataManager* objects = state ? state->objectDataManager : nullptr;
    const IdLinkRecord* link = objects ? objects->FindIdLink(templateId) : nullptr;
    if (!link) return nullptr;
    const bool ground = state->IsGroundArea();
    // The record stays local until everything has been had, so an early return destroys what was
    // loaded and leaves the list and the index untouched.
    ItemModelRecord record;
    record.instanceId = instanceId;
    record.linkCategory = uint32_t(link->category);
    tagQNF_DRAWELEMENT* element = nullptr;
    if (record.linkCategory != 0) {
        record.model = objects->LoadModel(link->name.c_str(), templateId, false);
        record.object = record.model ? record.model->Get3DObject() : nullptr;
        if (!record.object) return nullptr;
        record.model->StartMotion(ground ? kGroundMotion : kSpaceMotion);
        element = PrepareObject(*record.object);
        tagQN_3DQST anchor;
        // Lifts the root by the attach point's depth: an anchor at z -1.5 puts the root at z 1.5.
        // The root's x and y stay, and without that attach point so does its z.
        if (element && ground && record.model->GetAttachPointTransform(kGroundAttachPoint, anchor))
            element->root->pose.translation.z = -anchor.translation.z;
    } else {
        const int32_t number = objects->SelectWeaponModel(0xFFFFFFFF, templateId);
        // A number of -1 means no weapon model; the null part then ends the creation two lines
        // below.
        record.part = number == -1 ? nullptr : CreatePartByNumber(number, nullptr);
        record.object = record.part ? record.part->Get3DObject() : nullptr;
        if (!record.object) return nullptr;
        element = PrepareObject(*record.object);
        if (element && ground) RecentreOnGroundCentre(*element);
    }
    if (!element) return nullptr;  // the record takes the model or part with it
    // List nodes do not move in memory, so index_ and visible_ can hold the address of kept until
    // the record is erased.
    ItemModelRecord& kept = records_.emplace_back(std::move(record));
    // Can be set only now: the local record had no place in the list.
    kept.self = std::prev(records_.end());
    const std::u16string key = HexIdKey(instanceId);
    index_.Insert(key.c_str(), &kept, uint32_t(key.size()));
    LightMaterials(*element);
    return element;
}

bool ItemModelManager::RemoveItemModel(const uint64_t& instanceId) {
    // The key is made first and instanceId is not read after the erase, because RemoveAll passes a
    // reference to the id inside the record being destroyed.
    const std::u16string key = HexIdKey(instanceId);
    ItemModelRecord* record = index_.Lookup(key.c_str(), uint32_t(key.size()));
    if (!record) return false;
    index_.Erase(key.c_str(), uint32_t(key.size()));
    // The pointer has to leave visible_ before the record dies, or RenderVisible would follow it.
    // std::erase takes out repeated entries too.
    std::erase(visible_, record);
    records_.erase(record->self);
    return true;
}

bool ItemModelManager::SetTransform(const uint64_t& instanceId, const tagQN_3DQST& transform) {
    // Checked before the look-up, so a locked id answers true even when no record has it.
    if (std::find(locked_.begin(), locked_.end(), instanceId) != locked_.end()) return true;
    ItemModelRecord* record = Find(instanceId);
    if (!record) return false;
    tagQNF_DRAWELEMENT* element = record->object->GetCurrentDET(-1);
    if (element && element->IsVisible(transform.Matrix(), nullptr) == 1) {
        element->UpdateDrawElement(transform, kPlaceFlags, 0.0f);
        // Kept on the object because ShiftAll adds its offset to this stored transform.
        record->object->transform = transform;
        visible_.push_back(record);
    } else if (element && element->root) {
        element->root->UpdateFrame(transform.Matrix(), kRootFlags, nullptr);
    }
    // Moves the node to the end without copying, so self and the stored pointers stay valid. The
    // front of the list is thus the record whose last placing, or creation if it was never placed,
    // is the oldest.
    records_.splice(records_.end(), records_, record->self);
    return true;
}

tagQNF_DRAWELEMENT* ItemModelManager::GetDrawElement(const uint64_t& instanceId) const {
    const ItemModelRecord* record = Find(instanceId);
    return record ? record->object->GetCurrentDET(-1) : nullptr;
}

// Works on visible_ alone, so a record out of view or not placed in this frame keeps its position.
void ItemModelManager::ShiftAll(const tagQN_3DVECTOR& offset) {
    for (ItemModelRecord* record : visible_) {
        record->object->transform.translation = record->object->transform.translation + offset;
        record->object->UpdateDrawElement(0);
    }
}

void ItemModelManager::RenderVisible() {
    for (ItemModelRecord* record : visible_) {
        record->object->Update();
        record->object->Render();
    }
}

void ItemModelManager::ResetFrame() {
    visible_.clear();
    locked_.clear();
}

void ItemModelManager::LockTransform(const uint64_t& instanceId) {
    // Holds ids rather than records, so an id can be locked before its model exists. An id is
    // listed once however often it is locked.
    if (std::find(locked_.begin(), locked_.end(), instanceId) == locked_.end()) locked_.push_back(instanceId);
}

// Goes through RemoveItemModel so that the index and visible_ shrink along with the list. The loop
// ends because a listed record can be found in index_; one missing there would stay at the front
// for good.
void ItemModelManager::RemoveAll() {
    while (!records_.empty()) RemoveItemModel(records_.front().instanceId);
    ResetFrame();
}
