/*
 * Sends each call about a world object to the store that its template id selects, so callers need
 * not know which of the three holds it. Creating, removing, placing and finding all switch on the
 * same Route result, which makes them look for an object where it was made. CreateOwners has to
 * run first; until then the calls answer false or do nothing. In a frame, objects are placed with
 * SetTransform, drawn by RenderAll and forgotten by ResetFrame.
 */
#include "client/model/pool/ObjectDirectory.h"

#include "client/core/BackNpcPort.h"
#include "client/core/GameState.h"

// Dropping the last four digits gives the kind: 280001 gives 28 and asks the item models first,
// 400001 gives 40 and asks them alone, 300001 gives 30 and goes to the pool. An id below 10000
// gives 0.
ObjectDirectory::Owner ObjectDirectory::Route(uint32_t templateId) {
    const uint32_t kind = templateId / 10000;
    if (kind == 0) return Owner::Npcs;
    if (kind == 28 || kind == 36) return Owner::ItemsThenPool;
    if ((kind >= 40 && kind <= 46) || (kind >= 100 && kind <= 106)) return Owner::Items;
    return Owner::Pool;
}

// A repeated call keeps the owners already there, with their objects.
bool ObjectDirectory::CreateOwners() {
    if (!pool_) pool_ = std::make_unique<ModelInstancePool>();
    if (!items_) items_ = std::make_unique<ItemModelManager>();
    if (!npcs_) {
        // The port may supply its own store; a plain one fills in when it leaves the pointer null,
        // so ClearAll has an object to work on.
        BackNpcPort::Get().MakeStore(npcs_);
        if (!npcs_) npcs_ = std::make_unique<BackNpcStore>();
        npcs_->ClearAll();
    }
    return true;
}

bool ObjectDirectory::CreateObject(uint32_t templateId, const uint64_t& instanceId, tagQNF_FRAME*& frame,
                                   tagQNF_DRAWELEMENT*& element, int32_t variant) {
    // Cleared before the owner check, so a caller's old pointers do not survive a failed call.
    frame = nullptr;
    element = nullptr;
    if (!HasOwners()) return false;
    switch (Route(templateId)) {
        case Owner::Npcs:
            return npcs_->CreateNpc(templateId, element);
        case Owner::ItemsThenPool:
            // The variant reaches the pool alone; the item models get no such choice.
            if ((element = items_->CreateItemModel(instanceId, templateId))) return true;
            frame = pool_->CreateInstance(templateId, instanceId, variant);
            return frame != nullptr;
        case Owner::Items:
            element = items_->CreateItemModel(instanceId, templateId);
            return element != nullptr;
        case Owner::Pool:
            frame = pool_->CreateInstance(templateId, instanceId, variant);
            return frame != nullptr;
    }
    return false;
}

bool ObjectDirectory::RemoveObject(uint32_t templateId, uint64_t instanceId) {
    if (!HasOwners()) return false;
    switch (Route(templateId)) {
        case Owner::Npcs:
            // NPCs are found by template id; the instance id plays no part.
            return npcs_->RemoveNpc(templateId);
        case Owner::ItemsThenPool:
            return items_->RemoveItemModel(instanceId) || pool_->Remove(instanceId);
        case Owner::Items:
            return items_->RemoveItemModel(instanceId);
        case Owner::Pool:
            return pool_->Remove(instanceId);
    }
    return false;
}

bool ObjectDirectory::SetTransform(uint32_t templateId, uint64_t instanceId, const tagQN_3DQST* transform) {
    if (!HasOwners()) return false;
    // Made once here because the item and NPC stores take a reference while the pool takes a
    // pointer.
    const tagQN_3DQST placement = transform ? *transform : tagQN_3DQST{};
    switch (Route(templateId)) {
        case Owner::Npcs:
            return npcs_->SetNpcTransform(templateId, placement);
        case Owner::ItemsThenPool:
            // The item models also answer true for an id locked with LockItemTransform, and that
            // answer keeps the pool from placing the object.
            return items_->SetTransform(instanceId, placement) || pool_->SetTransform(instanceId, &placement);
        case Owner::Items:
            return items_->SetTransform(instanceId, placement);
        case Owner::Pool:
            return pool_->SetTransform(instanceId, &placement);
    }
    return false;
}

bool ObjectDirectory::GetDrawElement(uint32_t templateId, uint64_t instanceId, tagQNF_FRAME*& frame,
                                     tagQNF_DRAWELEMENT*& element) const {
    frame = nullptr;
    element = nullptr;
    if (!HasOwners()) return false;
    switch (Route(templateId)) {
        case Owner::Npcs:
            element = npcs_->FindNpcDrawElement(templateId);
            return element != nullptr;
        case Owner::ItemsThenPool:
            if ((element = items_->GetDrawElement(instanceId))) return true;
            frame = pool_->GetFrame(instanceId);
            return frame != nullptr;
        case Owner::Items:
            element = items_->GetDrawElement(instanceId);
            return element != nullptr;
        case Owner::Pool:
            frame = pool_->GetFrame(instanceId);
            return frame != nullptr;
    }
    return false;
}

void ObjectDirectory::ShiftAll(const tagQN_3DVECTOR& offset) {
    if (!HasOwners()) return;
    pool_->ShiftAll(offset);
    items_->ShiftAll(offset);
    npcs_->ShiftObjects(offset);
}

// The pool culls its placed objects here, while the item models have already done so when they
// were placed.
void ObjectDirectory::RenderAll() {
    if (!HasOwners()) return;
    pool_->UpdateAndCullAll();
    items_->RenderVisible();
    npcs_->DrawObjects();
}

// Belongs after RenderAll and before the next frame's placing; without it the last frame's objects
// would be drawn again.
void ObjectDirectory::ResetFrame() {
    if (!HasOwners()) return;
    pool_->ClearActive();
    items_->ResetFrame();
    npcs_->ClearDrawList();
}

// Needs the item models alone, so it does not ask for all three owners.
void ObjectDirectory::LockItemTransform(uint64_t instanceId) {
    if (items_) items_->LockTransform(instanceId);
}

bool ObjectDirectory::ClearPool() {
    if (!pool_) return false;
    pool_->ClearAll();
    return true;
}

// Gives the pointer itself by reference, so the caller can fill or reset it as well as read it.
std::unique_ptr<ObjectDirectory>& WorldObjectDirectory(GameState& state) {
    return state.Part<std::unique_ptr<ObjectDirectory>>();
}

std::unique_ptr<ObjectDirectory>& WorldObjectDirectory() { return WorldObjectDirectory(*GetGameState()); }
