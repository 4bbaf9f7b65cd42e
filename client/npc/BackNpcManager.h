#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/model/pool/BackNpcStore.h"
#include "client/npc/BackNpcDataSet.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcObjectTable.h"

// The background NPCs: the data set, the model list, and the live NPC objects of the current group by NPC
// id, made and destroyed for the object directory and driven once a frame. The objects the per-frame update
// finds in view are listed for drawing until the list is emptied; an object destroyed in between leaves the
// list at once, so it is never drawn or moved afterwards.
class BackNpcManager final : public BackNpcDataSet, public BackNpcStore {
  public:
    using GroupRemovedCallback = std::function<void(const BackNpcGroup&)>;
    using UserRoutine = std::function<void(const BackNpcData&)>;

    BackNpcManager();
    ~BackNpcManager() override;

    bool LoadModelList(const std::u16string& path);
    const BackNpcModel* FindModel(std::int32_t modelId) const;

    BackNpcObjectBase* FindObject(std::uint32_t npcId) const { return objects_.Find(npcId); }
    // A new object for the NPC of the group; null when the id has one already (which stays), the group has
    // no such NPC, one of its schedules is missing or the factory refuses it.
    BackNpcObjectBase* CreateObject(std::int32_t groupId, std::uint32_t npcId);
    // The group is not looked at.
    bool RemoveObject(std::int32_t groupId, std::uint32_t npcId);
    bool SetObjectTransform(std::uint32_t npcId, const tagQN_3DQST& transform);
    // Removes the group (-1: every group, in map order): the callback hears of each group while its records
    // and objects still exist, then its NPCs' objects go. False, calling nothing, for a group not loaded.
    bool RemoveGroup(std::int32_t groupId);
    // Each object in slot order is updated at the local game hour and, when in view, listed for drawing.
    void UpdateObjects(float timeStep);
    void UpdateObjects(float timeStep, std::uint16_t hour);

    std::int32_t GetCurrentGroup() const { return currentGroup_; }
    void SetCurrentGroup(std::int32_t groupId) { currentGroup_ = groupId; }
    // Null sets the routine that does nothing.
    void SetGroupRemovedCallback(GroupRemovedCallback callback);
    void SetUserRoutine(UserRoutine routine);
    const UserRoutine& GetUserRoutine() const { return userRoutine_; }

    const BackNpcObjectTable& Objects() const { return objects_; }
    const std::vector<BackNpcObjectBase*>& DrawList() const { return drawList_; }

    // The object directory's requests, in the current group; a new object loads its model at once.
    bool CreateNpc(std::uint32_t npcId, tagQNF_DRAWELEMENT*& element) override;
    bool RemoveNpc(std::uint32_t npcId) override { return RemoveObject(currentGroup_, npcId); }
    bool SetNpcTransform(std::uint32_t npcId, const tagQN_3DQST& transform) override {
        return SetObjectTransform(npcId, transform);
    }
    tagQNF_DRAWELEMENT* FindNpcDrawElement(std::uint32_t npcId) const override;
    void ShiftObjects(const tagQN_3DVECTOR& offset) override;
    // Each listed object animated, then drawn, in list order.
    void DrawObjects() override;
    void ClearDrawList() override { drawList_.clear(); }
    bool ClearAll() override { return RemoveGroup(-1); }

  private:
    std::vector<BackNpcModel> models_;
    GroupRemovedCallback groupRemoved_;
    UserRoutine userRoutine_;
    BackNpcObjectTable objects_;
    std::vector<BackNpcObjectBase*> drawList_;
    std::int32_t currentGroup_ = -1;
};
