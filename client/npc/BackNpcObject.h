#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/npc/BackNpcDescriptor.h"
#include "client/npc/BackNpcObjectBase.h"
#include "qn/math/QnMath.h"

struct BackNpcAction;
struct tagQNF_ANIMELEMENT;
struct tagQNF_DRAWELEMENT;

// Called with an NPC's data when its active login schedule changes or it logs out.
using BackNpcScheduleRoutine = std::function<void(const BackNpcData&)>;

// One background NPC in the world. It keeps its own copy of its data and schedules, is present while one
// of its schedules is active at the game hour, plays the steps of its current action (the schedule's idle
// action, or once its reaction when talked to) as motions, and draws its model at its placement turned by
// its facing. Its model and motion come from the asset library and go back there with the object.
class BackNpcObject final : public BackNpcObjectBase {
  public:
    explicit BackNpcObject(const BackNpcDescriptor& descriptor);
    ~BackNpcObject() override;

    std::int32_t GetKind() const override { return descriptor_.Kind(); }
    std::int32_t GetNationality() const override { return descriptor_.npcData.nationality; }
    void GetName(std::u16string& name) const override { name = descriptor_.npcData.name; }
    const std::u16string* GetNameText() const override { return &descriptor_.npcData.name; }
    void GetTransform(tagQN_3DQST& transform) const override { transform = world_; }
    // A loaded model, present, and in the current view at the placement.
    bool IsVisible() const override;
    // Follows the schedule active at the hour: on a change the schedule routine hears of it; logging out
    // drops the action and the facing; an action the new schedule does not name is dropped; with none, the
    // schedule's idle action starts.
    bool Update(float timeStep, std::int32_t hour) override;
    // Takes the placement, loads the model when it is not yet, and places it; false while there is no model.
    bool SetTransform(const tagQN_3DQST& transform) override;
    // Plays the current step's motion; an ended motion steps on, after the last step the action ends.
    // Then poses the model at the placement turned by the facing.
    void Animate() override;
    void Move(const tagQN_3DVECTOR& offset) override;
    void Render() override;
    void Dump(std::int32_t level) const override;

    const BackNpcDescriptor& Descriptor() const { return descriptor_; }
    tagQNF_DRAWELEMENT* DrawElement() const { return drawElement_; }
    const BackNpcAction* CurrentAction() const { return action_; }
    std::int32_t ScheduleIndex() const { return scheduleIndex_; }
    std::uint32_t StepIndex() const { return stepIndex_; }
    const tagQN_QUATERNION& Facing() const { return facing_; }

  private:
    friend void StartBackNpcReaction(BackNpcObject& object);
    friend void SetBackNpcScheduleRoutine(BackNpcObject& object, BackNpcScheduleRoutine routine);
    friend void SetBackNpcFacing(BackNpcObject& object, const tagQN_QUATERNION& facing);
    friend bool LoadBackNpcModel(BackNpcObject& object);

    void ReleaseMotion();
    void DropAction();

    BackNpcDescriptor descriptor_;
    const BackNpcAction* action_ = nullptr;
    BackNpcScheduleRoutine scheduleRoutine_ = [](const BackNpcData&) {};
    tagQNF_DRAWELEMENT* drawElement_ = nullptr;
    tagQNF_ANIMELEMENT* animElement_ = nullptr;
    tagQN_3DQST world_;
    tagQN_QUATERNION facing_;
    std::int32_t scheduleIndex_ = -1;
    std::uint32_t stepIndex_ = 0;
    // Motion frames (60 a second) since the last Animate, and since the current motion started: the
    // engine poses a motion at its time from the start.
    float animationTime_ = 0.0f;
    float motionTime_ = 0.0f;
};

// The reaction (the active schedule's second action) from its first step, in place of the current action;
// nothing while the NPC is absent or when its schedule names no second action.
void StartBackNpcReaction(BackNpcObject& object);
// A null routine sets the one that does nothing.
void SetBackNpcScheduleRoutine(BackNpcObject& object, BackNpcScheduleRoutine routine);
void SetBackNpcFacing(BackNpcObject& object, const tagQN_QUATERNION& facing);
// Loads the model of the NPC's Model ID when it has none: in a ground area its root is set so that its
// "GROUNDCENTER" point stands on the placement. True when the model is there.
bool LoadBackNpcModel(BackNpcObject& object);
// The paths of a model file of ModelList.dat and a motion of ActionList.dat; false for a name that is not
// valid text or would lead out of its folder.
bool MakeBackNpcModelPath(const std::u16string& fileName, std::u16string& path);
bool MakeBackNpcMotionPath(const std::u16string& stepText, std::u16string& path);
// "GROUNDCENTER" and true in a ground area; false elsewhere.
bool GetBackNpcAnchorName(std::u16string& name);
