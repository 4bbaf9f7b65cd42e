#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ElementTable.h"
#include "client/model/MotionChannel.h"
#include "client/model/PoseSnapshot.h"
#include "client/xm/ModelBase.h"
#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The root frame's poses around channel 0's motion: where it starts and ends, where it was last sampled,
// and the turn and movement taken out of it since the control code last collected them.
struct RootMotion {
    tagQN_QUATERNION startRotation;
    tagQN_3DVECTOR startTranslation;
    tagQN_QUATERNION endRotation;
    tagQN_3DVECTOR endTranslation;
    tagQN_QUATERNION lastRotation;
    tagQN_3DVECTOR lastTranslation;
    tagQN_QUATERNION rotationOffset;
    tagQN_3DVECTOR offset;
    float sampleTime = 0.0f;
};

// The motion machinery both animated models carry: their channels, requested by motion number and started
// by the model's motion step, and the model-wide motion state of channel 0. A channel index at or beyond
// the count is refused by the setters and answered neutrally by the readers.
class MotionModel : public ModelBase {
  public:
    static constexpr float kDefaultMotionSpeed = 60.0f;

    ~MotionModel() override;

    uint32_t GetMotionSlotCount() const { return uint32_t(channels_.size()); }
    void AddMotionEntry(uint32_t frameIdA, uint32_t frameIdB);
    // The frame identifiers stored with the model's attach point; false when the first is -1.
    virtual bool GetMotionInfo(uint32_t attachPoint, uint32_t& frameIdA, uint32_t& frameIdB) = 0;
    // The channel starts motion at its next update; keepTime (channel 0 only) continues the clock instead.
    void SetMotionSlot(uint32_t channel, int32_t motion, int32_t crossFade, int32_t keepTime,
                       float startTime);
    void SetMotionSlotSpeed(uint32_t channel, float factor);
    void SetMotionSlotWeight(uint32_t channel, float weight);
    float GetOverlayWeight(uint32_t channel) const;
    int32_t GetPlayingMotion(uint32_t channel) const;
    float GetMotionSlotTime(uint32_t channel) const;
    int32_t GetOverlayMotion(uint32_t channel) const;
    // Starts or changes the channel's overlay; -1 stops it (its animation stays loaded for a return).
    void PlayMotion(uint32_t channel, int32_t motion);
    // A new channel on the body frame playing motion at once (from frame 0, no fade, no clock advanced).
    void StartMotion(int32_t motion);
    // The model's motion step of the frame (step: the engine's frame time): starts the requested motions,
    // advances the clocks, loops or chains, poses the frames with the overlays and channel 0's cross-fade,
    // and takes channel 0's root motion out into the offsets. 0 without a channel or without channel 0's
    // frame (nothing is done then), else the channel count.
    uint32_t BlendMotions(float step);

    // The root motion gathered since the control code last collected it.
    tagQN_QUATERNION GetRotation() const { return root_.rotationOffset; }
    tagQN_3DVECTOR GetPosition() const { return root_.offset; }
    tagQN_QUATERNION& GetRotationOffset() { return root_.rotationOffset; }
    tagQN_3DVECTOR& GetOffset() { return root_.offset; }
    void ResetOffset() { root_.offset = {}; }
    void ResetRotationOffset() { root_.rotationOffset = {}; }

    void SetMotionTable(std::unique_ptr<ElementTable> table) { motionTable_ = std::move(table); }
    ElementTable* MotionTable() const { return motionTable_.get(); }
    float MotionClock() const { return motionClock_; }
    const RootMotion& Root() const { return root_; }
    const PoseSnapshot& Snapshot() const { return snapshot_; }

  protected:
    // bodyAttachPoint: the attach point whose frame StartMotion's channel animates.
    explicit MotionModel(uint32_t bodyAttachPoint) : bodyAttachPoint_(bodyAttachPoint) {}
    // The draw element the channels' frames belong to (the 3D object's current level of detail), or null.
    virtual tagQNF_DRAWELEMENT* CurrentDrawElement() const = 0;
    // Channel 0 started the motion of the element table's entry, of length frames.
    virtual void OnMainMotionStarted(const ElementEntry& /*entry*/, float /*length*/) {}
    // Channel 0 was posed for the frame, having advanced by frames: the model drives its thruster keys (and
    // its motion sounds) from it.
    virtual void OnMainMotionStepped(const MotionChannel& /*channel*/, float /*frames*/) {}

    // The requested start (or stop) of the channel, when one is pending.
    void StartRequestedMotion(uint32_t channel);
    // Every animation given back and both tables freed; the model-wide state as after a reset.
    void ClearMotionChannels();

    // For the model object alone.
    void SetMotionSlotCallbacks(uint32_t channel, MotionCallback preUpdate, MotionCallback postUpdate,
                                std::uintptr_t argument);
    bool GetMotionSlotFrameIds(uint32_t channel, uint32_t& frameIdA, uint32_t& frameIdB) const;
    float GetMotionLength(uint32_t channel) const;
    // time / length, at most 1; 0 for a length of 0 or less.
    float GetMotionProgress(uint32_t channel) const;
    // The overlay shows at time in the next update instead of following the main clock.
    void SetOverlayTime(uint32_t channel, float time);
    bool IsFadeNearlyDone(uint32_t channel, float step) const;
    // The channel's motion reaches its last frame within the step (at the channel's speeds); false while a
    // requested motion has not started yet.
    bool IsSlotMotionDone(uint32_t channel, float step) const;

    MotionChannel* Channel(uint32_t channel);
    const MotionChannel* Channel(uint32_t channel) const;
    // The channel's frame in the current draw element, or null.
    tagQNF_FRAME* ChannelFrame(uint32_t channel) const;
    // The root frame's pose from the animation at time (wrapped into its length); only that frame moves.
    static tagQN_3DQST SampleRootPose(tagQNF_FRAME& frame, const tagQNF_ANIMELEMENT* animation, float time);

    std::vector<MotionChannel> channels_;
    std::unique_ptr<ElementTable> motionTable_;
    float motionSpeed_ = kDefaultMotionSpeed;
    float motionClock_ = 0.0f;
    bool keepTimeOnStart_ = false;
    RootMotion root_;
    PoseSnapshot snapshot_;

  private:
    // The motion's animation into the pointer and path (the one held kept when its path is the same); the
    // motion's entry out. False for a motion outside the table or an animation that cannot be had.
    bool LoadAnimation(tagQNF_ANIMELEMENT*& animation, std::u16string& path, int32_t motion,
                       ElementEntry& entry);
    void StartChannelZero(MotionChannel& channel);
    void StartOtherChannel(MotionChannel& channel);
    // Channel 0's part of the step on its frame; the channel-n update of every other channel.
    void StepChannelZero(tagQNF_DRAWELEMENT& element, tagQNF_FRAME& frame, float step);
    void StepOtherChannel(uint32_t channel, float step);
    // The channel's overlay over its frame, when it has one with a weight above 0.
    void ApplyOverlay(MotionChannel& channel, tagQNF_FRAME& frame);
    // A motion with a follow-on that has played to its last frame asks for it, cross-faded, starting at
    // the overflow.
    void Chain(uint32_t channel, float overflow);
    // Channel 0's root pose of the last sample gathered into the offsets.
    void AccumulateRootTranslation(const tagQN_3DVECTOR& translation);
    void AccumulateRootRotation(const tagQN_QUATERNION& rotation);

    uint32_t bodyAttachPoint_;
};

// time wrapped into an animation of the length: fmod, moved into [0, length) when negative; 0 for an
// empty length.
float WrapMotionTime(float time, float length);
