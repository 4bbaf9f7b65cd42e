/*
 * Runs one background NPC: its schedule picks an action, the action's steps pick motions, and the
 * motions pose the model. Update chooses the schedule and action and gathers elapsed time; Animate
 * spends that time, moves from step to step and poses the model for Render. An action that has run
 * out is dropped in Animate and chosen afresh by the next Update, which makes the idle action
 * repeat. The model is loaded on demand, and the calls that need it do nothing or fail while it is
 * absent.
 */
#include "client/npc/BackNpcObject.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/core/GameState.h"
#include "client/model/ModelFrames.h"
#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcService.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"
#include "qn/file/QnPath.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr std::uint32_t kRootFrameFlags = 33;
constexpr std::uint32_t kDrawFlags = 3;
constexpr float kMotionFramesPerSecond = 60.0f;
constexpr char16_t kModelFolder[] = u"./resource/OBJECT/OBJ_0012";
constexpr char16_t kMotionFolder[] = u"./resource/MOTION/MOT_0001";
constexpr char16_t kGroundCentre[] = u"GROUNDCENTER";

// The schedule's action id at the position (0 idle, 1 reaction); none when its list is shorter.
std::optional<std::uint32_t> ScheduleAction(const LoginSchedule& schedule, std::size_t position) {
    if (position >= schedule.actionIds.size()) return std::nullopt;
    return schedule.actionIds[position];
}

const BackNpcAction* FindScheduleAction(const LoginSchedule& schedule, std::size_t position) {
    const std::optional<std::uint32_t> id = ScheduleAction(schedule, position);
    // Null covers two cases: the schedule has no id at this position, or the action table lacks
    // the id.
    return id ? FindBackNpcAction(static_cast<std::int32_t>(*id)) : nullptr;
}

bool NamesAction(const LoginSchedule& schedule, const BackNpcAction& action) {
    const std::uint32_t id = static_cast<std::uint32_t>(action.actionId);
    // Position 1 counts too, or Update would drop a reaction on the frame after it started. An
    // empty optional equals no id, so a list holding only 7 matches action 7 and nothing else.
    return ScheduleAction(schedule, 0) == id || ScheduleAction(schedule, 1) == id;
}

bool MakeDataPath(std::u16string_view folder, const std::u16string& name, std::u16string& path) {
    return QnIsValidString(name.c_str()) == name.size() && XmJoinDataPath(folder, name, path);
}

// The root's pose that puts the model's anchor frame (or, without one, the origin of the root's present
// pose) on the placement point.
void AnchorModel(tagQNF_DRAWELEMENT& element, const std::u16string& anchor) {
    tagQNF_FRAME& root = *element.root;
    // The anchor's transform goes into the root only to be inverted below: an anchor shifted by
    // (0, 2, 0) gives a root shift of (0, -2, 0), and the two cancel out.
    if (const tagQNF_FRAME* centre = FindNamedFrame(&element, anchor))
        root.pose = DecomposeTransform(centre->local);
    tagQN_4DMATRIX inverse;
    // A matrix without an inverse, such as one with a zero scale, is replaced by a default-built
    // one.
    if (!Invert4x4Matrix(root.pose.Matrix(), inverse)) inverse = tagQN_4DMATRIX{};
    root.pose = DecomposeTransform(inverse);
}

}  // namespace

BackNpcObject::BackNpcObject(const BackNpcDescriptor& descriptor) : descriptor_(descriptor) {}

BackNpcObject::~BackNpcObject() {
    XmReleaseDrawElement(&drawElement_);
    XmReleaseAnimElement(&animElement_);
}

bool BackNpcObject::IsVisible() const {
    // The null test must come first. An NPC with no active schedule counts as out of view even
    // when its model is loaded.
    return drawElement_ && scheduleIndex_ != -1 && drawElement_->IsVisible(world_.Matrix(), nullptr) == 1;
}

void BackNpcObject::ReleaseMotion() {
    // Only the motion and its clock go; the action and step index stay, so that Animate can move
    // on to the next step.
    XmReleaseAnimElement(&animElement_);
    motionTime_ = 0.0f;
}

void BackNpcObject::DropAction() {
    ReleaseMotion();
    action_ = nullptr;
    stepIndex_ = 0;
}

bool BackNpcObject::Update(float timeStep, std::int32_t hour) {
    const std::int32_t active = ActiveScheduleIndex(descriptor_.schedules, hour);
    // scheduleIndex_ still holds the previous result here. Going from none to schedule 0 is
    // silent, while going from 0 to 1 or from 1 to none calls the routine, which runs before the
    // action changes.
    if (active != scheduleIndex_ && scheduleIndex_ != -1) scheduleRoutine_(descriptor_.npcData);
    if (action_ && active == -1) {
        DropAction();
        // The extra turn ends with the schedule; a change from one active schedule to another
        // keeps it.
        facing_ = tagQN_QUATERNION{};
    } else if (action_ && !NamesAction(descriptor_.schedules[static_cast<std::size_t>(active)], *action_)) {
        // An action the new schedule also names plays on without a restart.
        DropAction();
    }
    // This also starts the idle action again after Animate has dropped a finished idle or
    // reaction.
    if (!action_ && active != -1)
        action_ = FindScheduleAction(descriptor_.schedules[static_cast<std::size_t>(active)], 0);
    scheduleIndex_ = active;
    // Time is counted in motion frames, so half a second adds 30. It adds up until Animate clears
    // it, so an NPC that was out of view catches up when next drawn.
    animationTime_ += kMotionFramesPerSecond * timeStep;
    return true;
}

bool BackNpcObject::SetTransform(const tagQN_3DQST& transform) {
    // Stored before the load, so the placement is kept even if the model cannot be loaded yet.
    world_ = transform;
    if (!LoadBackNpcModel(*this)) return false;
    drawElement_->root->UpdateFrame(world_, kRootFrameFlags, nullptr);
    return true;
}

void BackNpcObject::Animate() {
    if (!drawElement_) return;
    BackNpcActionStep step;
    if (action_ && action_->GetStep(stepIndex_, step)) {
        std::u16string path;
        // The motion is acquired once and held until ReleaseMotion, not looked up again on each
        // frame.
        if (!animElement_ && MakeBackNpcMotionPath(step.motion, path))
            animElement_ = XmAcquireAnimElement(path.c_str());
        motionTime_ += animationTime_;
        // A false result ends the step. With two steps, index 0 moves on to 1; at index 1 there is
        // no next step, so the action is dropped.
        if (!drawElement_->Animate(animElement_, motionTime_, step.mode)) {
            ReleaseMotion();
            if (stepIndex_ + 1 < action_->steps.size())
                ++stepIndex_;
            else
                DropAction();
        }
    }
    // Cleared even when no action is playing, so that idle time is not charged to the next motion.
    animationTime_ = 0.0f;
    tagQN_3DQST posed = world_;
    // The turn is applied to a copy; writing it into world_ would add it again on each frame.
    posed.rotation = world_.rotation * facing_;
    drawElement_->UpdateDrawElement(posed, kDrawFlags, 0.0f);
}

void BackNpcObject::Move(const tagQN_3DVECTOR& offset) {
    if (!drawElement_) return;
    // world_ moves as well, because the next Animate poses the model from it and would otherwise
    // undo the shift.
    world_.translation += offset;
    drawElement_->root->UpdateFrame(world_, kRootFrameFlags, nullptr);
}

void BackNpcObject::Render() {
    if (drawElement_) drawElement_->RenderDrawElement();
}

void BackNpcObject::Dump(std::int32_t level) const {
    CXmErrorLog& log = XmLog();
    // Level 0 indents by one space and level 2 by three; a negative level gives no indent.
    const std::u16string indent(level < 0 ? 0 : static_cast<std::size_t>(level) + 1, u' ');
    log.WriteLine(u"%s*** Back NPC Object Dump Start ***\r\n", {indent.c_str()});
    descriptor_.Dump(level);
    log.WriteLine(u"%s Object Model ID      = %d\r\n", {indent.c_str(), descriptor_.npcData.modelId});
    log.WriteLine(
        u"%s Object Address       = %08x\r\n",
        {indent.c_str(), static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(drawElement_))});
    log.WriteLine(
        u"%s Animation Address    = %08x\r\n",
        {indent.c_str(), static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(animElement_))});
    if (action_) {
        log.WriteLine(u"%s Current Action ID    = %d\r\n", {indent.c_str(), action_->actionId});
        log.WriteLine(u"%s Current Motion Index = %d\r\n", {indent.c_str(), stepIndex_});
    }
    const tagQN_QUATERNION& q = world_.rotation;
    // The rotation is printed as angles in radians. For a turn of 30 degrees about Y, across is
    // -0.5 and root about 0.866, so y comes out near 0.524.
    const float across = 2.0f * (q.x * q.z - q.w * q.y);
    // The clamp keeps rounding from passing a negative number to the square root, which would give
    // NaN.
    const float root = std::sqrt(std::max(0.0f, 1.0f - across * across));
    const float y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), root);
    // When root is 0, Y stands at a quarter turn and X and Z turn about the same axis, so z is set
    // to 0 and x takes the whole turn.
    const float x = root == 0.0f
                        ? std::atan2(2.0f * (q.w * q.x - q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z))
                        : std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = root == 0.0f
                        ? 0.0f
                        : std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    log.WriteLine(u"%s World Rotate    X:%0.3f Y:%0.3f Z:%0.3f\r\n", {indent.c_str(), x, y, z});
    const tagQN_3DVECTOR& t = world_.translation;
    log.WriteLine(u"%s World Translate X:%0.3f Y:%0.3f Z:%0.3f\r\n", {indent.c_str(), t.x, t.y, t.z});
    log.WriteLine(u"%s**** Back NPC Object Dump End ****\r\n", {indent.c_str()});
}

void StartBackNpcReaction(BackNpcObject& object) {
    if (object.scheduleIndex_ == -1) return;
    const LoginSchedule& schedule =
        object.descriptor_.schedules[static_cast<std::size_t>(object.scheduleIndex_)];
    if (!ScheduleAction(schedule, 1)) return;  // a schedule without a reaction keeps its action
    object.ReleaseMotion();
    object.stepIndex_ = 0;
    // Time gathered since the last Animate is discarded, so the reaction begins at its first
    // frame.
    object.animationTime_ = 0.0f;
    // If the action table lacks the id, the action becomes null and the next Update returns to the
    // idle action.
    object.action_ = FindScheduleAction(schedule, 1);
}

void SetBackNpcScheduleRoutine(BackNpcObject& object, BackNpcScheduleRoutine routine) {
    // Null becomes a do-nothing function, so Update can call the routine without a test.
    object.scheduleRoutine_ = routine ? std::move(routine) : [](const BackNpcData&) {};
}

void SetBackNpcFacing(BackNpcObject& object, const tagQN_QUATERNION& facing) { object.facing_ = facing; }

bool LoadBackNpcModel(BackNpcObject& object) {
    // Repeated calls are cheap and expected: both the creation of the NPC and each SetTransform
    // come through here.
    if (object.drawElement_) return true;
    const BackNpcModel* model = FindBackNpcModel(object.descriptor_.npcData.modelId);
    std::u16string path;
    if (!model || !MakeBackNpcModelPath(model->fileName, path)) return false;
    object.drawElement_ = XmAcquireDrawElement(path.c_str());
    // An element without a root is given back, because SetTransform and Move use the root of a
    // loaded model without testing it.
    if (!object.drawElement_ || !object.drawElement_->root) {
        XmReleaseDrawElement(&object.drawElement_);
        return false;
    }
    ShowFrameTree(object.drawElement_->root);  // the library hands its elements out undrawn
    std::u16string anchor;
    // Anchoring happens once, at loading, so the kind of area at that moment decides it. Outside
    // ground areas the root keeps the pose it was loaded with.
    if (GetBackNpcAnchorName(anchor)) AnchorModel(*object.drawElement_, anchor);
    return true;
}

bool MakeBackNpcModelPath(const std::u16string& fileName, std::u16string& path) {
    return MakeDataPath(kModelFolder, fileName, path);
}

bool MakeBackNpcMotionPath(const std::u16string& stepText, std::u16string& path) {
    return MakeDataPath(kMotionFolder, stepText, path);
}

bool GetBackNpcAnchorName(std::u16string& name) {
    const GameState* state = FindGameState();
    if (!state || !state->IsGroundArea()) return false;
    name = kGroundCentre;
    return true;
}
