/*
 * Makes NPC objects from the loaded data and runs them through each frame. Creation gathers a
 * descriptor, lets the factory build the object and puts it in the table, which owns it. Updating
 * adds the objects in view to a draw list of plain pointers, which shifting and drawing then walk.
 * Removal therefore has to clear an object from both the table and the list.
 */
#include "client/npc/BackNpcManager.h"

#include <algorithm>

#include "client/npc/BackNpcObject.h"
#include "client/npc/BackNpcObjectFactory.h"
#include "client/npc/BackNpcService.h"

namespace {

constexpr std::int32_t kAllGroups = -1;

}  // namespace

BackNpcManager::BackNpcManager() {
    // Both routines start as do-nothing functions, so they can be called without a test; calling
    // an empty std::function would throw.
    SetGroupRemovedCallback(nullptr);
    SetUserRoutine(nullptr);
}

BackNpcManager::~BackNpcManager() { ClearAll(); }

bool BackNpcManager::LoadModelList(const std::u16string& path) { return LoadTable(path, models_); }

const BackNpcModel* BackNpcManager::FindModel(std::int32_t modelId) const {
    return npc::FindFirst(models_, &BackNpcModel::modelId, modelId);
}

BackNpcObjectBase* BackNpcManager::CreateObject(std::int32_t groupId, std::uint32_t npcId) {
    if (objects_.Find(npcId)) return nullptr;
    BackNpcDescriptor descriptor;
    if (!BuildDescriptor(groupId, static_cast<std::int32_t>(npcId), descriptor)) return nullptr;
    std::unique_ptr<BackNpcObjectBase> object = BackNpcObjectFactory().Create(descriptor);
    // The raw pointer is taken now because the unique_ptr is empty once it has been moved into the
    // table.
    BackNpcObjectBase* made = object.get();
    if (!object || !objects_.Insert(npcId, std::move(object))) return nullptr;
    return made;
}

bool BackNpcManager::RemoveObject(std::int32_t /*groupId*/, std::uint32_t npcId) {
    std::unique_ptr<BackNpcObjectBase> object = objects_.Remove(npcId);
    if (!object) return false;
    // The local unique_ptr keeps the object alive until the return, so its pointer leaves the draw
    // list before the object is destroyed.
    std::erase(drawList_, object.get());
    return true;
}

bool BackNpcManager::SetObjectTransform(std::uint32_t npcId, const tagQN_3DQST& transform) {
    BackNpcObjectBase* object = objects_.Find(npcId);
    if (!object) return false;
    object->SetTransform(transform);
    return true;
}

bool BackNpcManager::RemoveGroup(std::int32_t groupId) {
    const auto removeObjectsOf = [this](const BackNpcGroup& group) {
        groupRemoved_(group);
        for (const BackNpcData& record : group.records)
            RemoveObject(group.groupId, static_cast<std::uint32_t>(record.npcDataId));
    };
    if (groupId == kAllGroups) {
        // The map is cleared only after the walk, since erasing a group inside the loop would
        // invalidate the iterator standing on it.
        for (const auto& [id, group] : groups_) removeObjectsOf(group);
        groups_.clear();
        return true;
    }
    const auto group = groups_.find(groupId);
    if (group == groups_.end()) return false;
    removeObjectsOf(group->second);
    groups_.erase(group);
    return true;
}

void BackNpcManager::UpdateObjects(float timeStep) { UpdateObjects(timeStep, GetLocalHour()); }

void BackNpcManager::UpdateObjects(float timeStep, std::uint16_t hour) {
    objects_.ForEach([&](BackNpcObjectBase& object) {
        object.Update(timeStep, hour);
        // The list is only added to here. ClearDrawList has to run between two updates, or an
        // object in view would be listed, animated and drawn twice.
        if (object.IsVisible()) drawList_.push_back(&object);
    });
}

void BackNpcManager::SetGroupRemovedCallback(GroupRemovedCallback callback) {
    groupRemoved_ = callback ? std::move(callback) : [](const BackNpcGroup&) {};
}

void BackNpcManager::SetUserRoutine(UserRoutine routine) {
    userRoutine_ = routine ? std::move(routine) : [](const BackNpcData&) {};
}

bool BackNpcManager::CreateNpc(std::uint32_t npcId, tagQNF_DRAWELEMENT*& element) {
    element = nullptr;
    auto* object = dynamic_cast<BackNpcObject*>(CreateObject(currentGroup_, npcId));
    if (!object) return false;
    // A failed model load does not fail the creation; the object stays and SetTransform tries the
    // load again.
    LoadBackNpcModel(*object);
    element = object->DrawElement();
    return true;
}

tagQNF_DRAWELEMENT* BackNpcManager::FindNpcDrawElement(std::uint32_t npcId) const {
    const auto* object = dynamic_cast<const BackNpcObject*>(objects_.Find(npcId));
    return object ? object->DrawElement() : nullptr;
}

void BackNpcManager::ShiftObjects(const tagQN_3DVECTOR& offset) {
    for (BackNpcObjectBase* object : drawList_) object->Move(offset);
}

void BackNpcManager::DrawObjects() {
    for (BackNpcObjectBase* object : drawList_) {
        // Animating first gives the element this frame's pose, which the render call then draws.
        object->Animate();
        object->Render();
    }
}
