/*
 * Plays motions on channels, each posing one frame and its subtree, and takes the root movement of
 * channel 0 out of the pose into offsets for the model's controller. SetMotionSlot only records a
 * request; BlendMotions starts it at the next step, advances the clock, poses the frames and lets
 * Chain request a follow-on. Channel 0 must step first, because its pose puts the whole element
 * back to rest and the other channels pose on top. Within a channel the overlay comes after the
 * main motion.
 */
#include "client/model/MotionModel.h"

#include <algorithm>
#include <cmath>

#include "client/xm/XmElementAccess.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr std::u16string_view kMotionFolder = u"./resource/MOTION/";
constexpr float kFadeMargin = 2.0f;

// Pointer and path are cleared together, so a path that is kept always names the animation held.
void Release(tagQNF_ANIMELEMENT*& animation, std::u16string& path) {
    if (animation) XmReleaseAnimElement(&animation);
    animation = nullptr;
    path.clear();
}

bool HasKeys(const tagQNF_ANIMELEMENT* animation) { return animation && !animation->tracks.empty(); }

// The frame, its linked frame and its subtree take the animation at time (frames, within its length),
// blended in by weight.
void PoseFrames(tagQNF_FRAME& frame, const tagQNF_ANIMELEMENT* animation, float time, float weight) {
    frame.SetAnimation(animation, time, weight, 1);
    if (frame.linked) frame.linked->SetAnimation(animation, time, weight, 1);
    // Only children are walked, so siblings of the frame first passed in keep their pose. The
    // recursion also reaches each child's linked frame.
    for (tagQNF_FRAME* child = frame.firstChild; child; child = child->nextSibling)
        PoseFrames(*child, animation, time, weight);
}

// Every frame of the element back at its rest pose, then the frame posed by the animation.
void ApplyMainPose(tagQNF_FRAME& frame, tagQNF_DRAWELEMENT& element, const tagQNF_ANIMELEMENT* animation,
                   float time) {
    if (!HasKeys(animation)) return;
    // The reset covers the whole element, not just this frame's subtree, so it also wipes what the
    // other channels posed in the last step.
    for (tagQNF_FRAME* each : element.frames) each->pose = each->restPose;
    PoseFrames(frame, animation, WrapMotionTime(time, animation->length), 1.0f);
}

// There is no reset to rest here: the animation is laid over whatever the frames already hold.
void ApplyWeightedPose(tagQNF_FRAME& frame, const tagQNF_ANIMELEMENT* animation, float time, float weight) {
    if (HasKeys(animation)) PoseFrames(frame, animation, WrapMotionTime(time, animation->length), weight);
}

// The entry's clock at t: held at 0 for a length of 1 or less; a looping motion wraps (wrapped runs at each
// turn); another holds its last frame. The frames past the last one, for a follow-on to start at.
template <class Wrapped>
float AdvanceClock(MotionEntry& entry, float t, Wrapped wrapped) {
    const float length = entry.length;
    float overflow = 0.0f;
    // This test also keeps the loop below finite: with a length of 1, t + 1 - length would never
    // get smaller.
    if (length <= 1.0f) {
        t = 0.0f;
    } else if (t > length - 1.0f) {
        if (entry.nextMotion == -1) {
            do {
                wrapped();
                // A turn takes length - 1 frames, the last frame standing for the first of the
                // next turn. With length 30, t = 31 is past 29 and becomes 2.
                t = t + 1.0f - length;
            } while (t > length - 1.0f);
        } else {
            // For the same numbers a motion with a follow-on stays at 29 and reports 2 frames left
            // over.
            overflow = t + 1.0f - length;
            t = length - 1.0f;
        }
    }
    entry.time = t;
    return overflow;
}

// Runs and clears a one-shot callback.
void RunOnce(MotionCallback& callback, std::uintptr_t argument) {
    if (const MotionCallback run = callback) {
        // Cleared before the call, so that the callback may set a new one. Nothing in the slot is
        // touched afterwards, because the callback may add a channel and so move the vector's
        // storage.
        callback = nullptr;
        run(argument);
    }
}

}  // namespace

float WrapMotionTime(float time, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = std::fmod(time, length);
    // fmod keeps the sign of the time: -3 in a length of 30 stays -3 and becomes 27 here.
    if (wrapped < 0.0f) wrapped += length;
    return wrapped;
}

MotionModel::~MotionModel() { ClearMotionChannels(); }

// The entries hold raw pointers to acquired animations, so each must be released before the vector
// is cleared.
void MotionModel::ClearMotionChannels() {
    for (MotionChannel& channel : channels_) {
        Release(channel.entry.anim, channel.entry.animPath);
        Release(channel.entry.overlayAnim, channel.entry.overlayPath);
    }
    channels_.clear();
    motionSpeed_ = kDefaultMotionSpeed;
    motionClock_ = 0.0f;
    keepTimeOnStart_ = false;
    root_ = {};
    snapshot_.Clear();
}

// The pointer is good only until a channel is added or the channels are cleared.
MotionChannel* MotionModel::Channel(uint32_t channel) {
    return channel < channels_.size() ? &channels_[channel] : nullptr;
}

const MotionChannel* MotionModel::Channel(uint32_t channel) const {
    return channel < channels_.size() ? &channels_[channel] : nullptr;
}

// The new channel has motion -1 and stays idle until SetMotionSlot asks for one. Growing the
// vector may invalidate pointers and references to the channels already there.
void MotionModel::AddMotionEntry(uint32_t frameIdA, uint32_t frameIdB) {
    MotionChannel& channel = channels_.emplace_back();
    channel.slot.frameIdA = frameIdA;
    channel.slot.frameIdB = frameIdB;
}

// A second request before the next step replaces the first. The motion number is not checked here;
// a bad one shows when LoadAnimation looks it up.
void MotionModel::SetMotionSlot(uint32_t channel, int32_t motion, int32_t crossFade, int32_t keepTime,
                                float startTime) {
    MotionChannel* c = Channel(channel);
    if (!c) return;
    if (channel == 0) keepTimeOnStart_ = keepTime != 0;
    c->slot.startRequested = true;
    c->slot.motion = motion;
    c->slot.crossFade = crossFade != 0;
    c->slot.startTime = startTime;
}

// Starting a motion does not reset this factor, so it also applies to the motions chained after
// it.
void MotionModel::SetMotionSlotSpeed(uint32_t channel, float factor) {
    if (MotionChannel* c = Channel(channel)) c->slot.userSpeed = factor;
}

void MotionModel::SetMotionSlotWeight(uint32_t channel, float weight) {
    if (MotionChannel* c = Channel(channel)) c->slot.overlayWeight = weight;
}

float MotionModel::GetOverlayWeight(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    return c ? c->slot.overlayWeight : 0.0f;
}

// Follows the entry, not the request: until the next step it still gives the motion played before.
int32_t MotionModel::GetPlayingMotion(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    return c ? c->entry.currentMotion : -1;
}

float MotionModel::GetMotionSlotTime(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    return c ? c->entry.time : 0.0f;
}

int32_t MotionModel::GetOverlayMotion(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    return c ? c->entry.overlayMotion : -1;
}

bool MotionModel::LoadAnimation(tagQNF_ANIMELEMENT*& animation, std::u16string& path, int32_t motion,
                                ElementEntry& entry) {
    if (!motionTable_ || !motionTable_->GetEntry(motion, entry)) return false;
    const std::u16string wanted = std::u16string(kMotionFolder) + entry.name;
    // The old animation is given back before the new one is acquired. If that fails, the pointer
    // is null and the path empty, and the posing code then leaves the frames alone. A motion
    // missing from the table returns earlier and keeps the old animation.
    if (animation && path != wanted) Release(animation, path);
    if (!animation) {
        animation = XmAcquireAnimElement(wanted.c_str());
        if (!animation) return false;
        path = wanted;
    }
    return true;
}

// Unlike a main motion, an overlay is loaded at once. Asking for the one already set does nothing.
// Its clock is not set here; ApplyOverlay takes it from the main clock or from SetOverlayTime.
void MotionModel::PlayMotion(uint32_t channel, int32_t motion) {
    MotionChannel* c = Channel(channel);
    if (!c || motion == c->entry.overlayMotion) return;
    MotionEntry& entry = c->entry;
    entry.overlayMotion = motion;
    if (motion == -1) return;
    ElementEntry element;
    if (!LoadAnimation(entry.overlayAnim, entry.overlayPath, motion, element)) {
        // Back to -1, so that a later call with the same number tries again instead of being taken
        // for already playing.
        entry.overlayMotion = -1;
        return;
    }
    entry.overlayNext = element.linked;
    entry.overlayLength = entry.overlayAnim->length;
}

// The request goes to channel 0, so the channel added here plays the motion only if the list was
// empty before. The step of 0 starts and poses it without moving the clocks.
void MotionModel::StartMotion(int32_t motion) {
    snapshot_.Clear();
    uint32_t frameIdA = 0, frameIdB = 0;
    GetMotionInfo(bodyAttachPoint_, frameIdA, frameIdB);
    AddMotionEntry(frameIdA, frameIdB);
    SetMotionSlot(0, motion, 0, 0, 0.0f);
    BlendMotions(0.0f);
}

// Looked up from the identifiers on each call, since the current draw element can change with the
// level of detail.
tagQNF_FRAME* MotionModel::ChannelFrame(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    const tagQNF_DRAWELEMENT* element = CurrentDrawElement();
    return c && element ? element->GetFrameObject(int32_t(c->slot.frameIdA), int32_t(c->slot.frameIdB))
                        : nullptr;
}

void MotionModel::StartRequestedMotion(uint32_t channel) {
    MotionChannel* c = Channel(channel);
    if (!c || !c->slot.startRequested) return;
    // Cleared before the start is tried, so a motion that fails to load is not tried again at
    // every step.
    c->slot.startRequested = false;
    if (c->slot.motion == -1) {
        c->entry.currentMotion = -1;
        c->slot.fadeElapsed = c->slot.fadeLength = 0.0f;
    } else if (channel == 0) {
        StartChannelZero(*c);
    } else {
        StartOtherChannel(*c);
    }
}

void MotionModel::StartOtherChannel(MotionChannel& channel) {
    MotionSlot& slot = channel.slot;
    MotionEntry& entry = channel.entry;
    ElementEntry element;
    // On failure currentMotion keeps its old number while the slot has the new one; Chain and
    // IsSlotMotionDone compare the two and so do not act on the failed request.
    if (!LoadAnimation(entry.anim, entry.animPath, slot.motion, element)) return;
    entry.currentMotion = slot.motion;
    entry.nextMotion = element.linked;
    entry.length = entry.anim->length;
    entry.time = entry.elapsed = slot.startTime;
    slot.tableSpeed = element.valueB;
    slot.fadeElapsed = slot.fadeLength = 0.0f;
}

void MotionModel::StartChannelZero(MotionChannel& channel) {
    MotionSlot& slot = channel.slot;
    MotionEntry& entry = channel.entry;
    tagQNF_FRAME* frame = ChannelFrame(0);
    if (!frame) return;
    // Captured before SampleRootPose below overwrites the root frame's pose, as the cross-fade
    // starts from this snapshot.
    snapshot_.Capture(*CurrentDrawElement());
    ElementEntry element;
    if (!LoadAnimation(entry.anim, entry.animPath, slot.motion, element)) return;
    entry.currentMotion = slot.motion;
    entry.nextMotion = element.linked;
    entry.length = entry.anim->length;
    slot.tableSpeed = element.valueB;
    if (keepTimeOnStart_) {
        // The running clock wins over the start time the caller passed; elapsed and motionClock_
        // run on as well.
        slot.startTime = entry.time;
    } else {
        entry.time = entry.elapsed = motionClock_ = slot.startTime;
    }
    slot.fadeElapsed = 0.0f;

    const tagQN_3DQST start = SampleRootPose(*frame, entry.anim, 0.0f);
    root_.startRotation = start.rotation;
    root_.startTranslation = start.translation;
    if (keepTimeOnStart_) {
        const tagQN_3DQST last = SampleRootPose(*frame, entry.anim, slot.startTime);
        root_.lastRotation = last.rotation;
        root_.lastTranslation = last.translation;
        root_.sampleTime = slot.startTime;
    } else {
        // The last sample is frame 0 even when startTime is later, so the first step also gathers
        // the movement up to there. A follow-on started at frame 2 thus loses none of its root
        // motion. With keepTime that part was already gathered, so the sample above is taken at
        // startTime.
        root_.lastRotation = start.rotation;
        root_.lastTranslation = start.translation;
        root_.sampleTime = 0.0f;
    }
    const tagQN_3DQST end = SampleRootPose(*frame, entry.anim, entry.length - 1.0f);
    root_.endRotation = end.rotation;
    root_.endTranslation = end.translation;

    // Without a cross-fade the length is 0, which makes the fade test in StepChannelZero fail at
    // once.
    slot.fadeLength = slot.crossFade ? element.valueA : 0.0f;
    keepTimeOnStart_ = false;
    OnMainMotionStarted(element, entry.length);
}

tagQN_3DQST MotionModel::SampleRootPose(tagQNF_FRAME& frame, const tagQNF_ANIMELEMENT* animation,
                                        float time) {
    if (!animation || animation->tracks.empty()) return frame.pose;
    frame.pose = frame.restPose;
    // At the frame's own rate, as the engine poses it.
    if (const tagQNF_ANIMELEMENT::Track* track = animation->GetFrameAnimation(frame.name)) {
        // A divisor of 2 samples the track at 5 for time 10; 0 counts as 1 to avoid dividing by
        // zero.
        const float divisor = float(frame.animationDivisor ? frame.animationDivisor : 1);
        frame.pose = tagQNF_ANIMELEMENT::Sample(*track, WrapMotionTime(time, animation->length) / divisor);
    }
    return frame.pose;
}

uint32_t MotionModel::BlendMotions(float step) {
    if (channels_.empty()) return 0;
    tagQNF_DRAWELEMENT* element = CurrentDrawElement();
    tagQNF_FRAME* frame = ChannelFrame(0);
    // Requests stay pending on this return and start once the frame can be found.
    if (!element || !frame) return 0;
    StepChannelZero(*element, *frame, step);
    RunOnce(channels_[0].slot.postUpdateCallback, channels_[0].slot.callbackArg);
    // Callbacks may ask for motions (or add channels): the channels are looked up afresh each time.
    for (uint32_t n = 1; n < channels_.size(); ++n) {
        RunOnce(channels_[n].slot.preUpdateCallback, channels_[n].slot.callbackArg);
        StepOtherChannel(n, step);
        RunOnce(channels_[n].slot.postUpdateCallback, channels_[n].slot.callbackArg);
    }
    return uint32_t(channels_.size());
}

void MotionModel::StepChannelZero(tagQNF_DRAWELEMENT& element, tagQNF_FRAME& frame, float step) {
    StartRequestedMotion(0);
    MotionSlot& slot = channels_[0].slot;
    MotionEntry& entry = channels_[0].entry;
    // A stopped channel 0 also leaves its overlay unapplied.
    if (slot.motion == -1) return;
    // In frames: a step of 0.05 at motion speed 60 with both factors at 1 advances 3.
    const float advance = motionSpeed_ * step * slot.tableSpeed * slot.userSpeed;
    entry.elapsed += advance;
    motionClock_ += advance;
    slot.fadeElapsed += advance;
    // Kept now because the wrap and the gathering below overwrite lastRotation, while the heading
    // needs its value from before the step.
    const tagQN_QUATERNION lastBefore = root_.lastRotation;
    // Each turn gathers up to the end pose and goes on from the start pose, so the jump back is
    // not counted as movement. If the root runs from 0 to 10 and goes from 9 to 1 across the turn,
    // 1 is gathered here and 1 below, 2 in all instead of -8.
    const float overflow = AdvanceClock(entry, entry.time + advance, [this] {
        AccumulateRootTranslation(root_.endTranslation);
        root_.lastTranslation = root_.startTranslation;
        AccumulateRootRotation(root_.endRotation);
        root_.lastRotation = root_.startRotation;
        root_.sampleTime = 0.0f;
    });
    ApplyMainPose(frame, element, entry.anim, entry.time);

    AccumulateRootTranslation(frame.pose.translation);
    root_.lastTranslation = frame.pose.translation;
    AccumulateRootRotation(frame.pose.rotation);
    root_.lastRotation = frame.pose.rotation;
    // The movement is kept in the root's own heading.
    const tagQN_QUATERNION heading = (root_.rotationOffset * lastBefore).Conjugate();
    // The rotation applies to the whole offset, including anything earlier steps left in it.
    root_.offset = heading.Rotate(root_.offset);
    root_.sampleTime = entry.time;

    // Applied after the root pose was read, so the overlay adds nothing to the gathered movement.
    ApplyOverlay(channels_[0], frame);
    slot.overlaySync = true;
    // With a fade of 10 frames, 4 of them elapsed, Blend gets 0.6; the value falls towards 0 as
    // the fade runs out.
    if (slot.fadeElapsed < slot.fadeLength)
        snapshot_.Blend(element, 1.0f - slot.fadeElapsed / slot.fadeLength);
    else
        slot.fadeElapsed = slot.fadeLength;
    // The movement is now in root_; left in the pose too, it would show twice. This follows the
    // fade, which may write the root frame as well.
    frame.pose.translation = {};
    frame.pose.rotation = {};
    OnMainMotionStepped(channels_[0], advance);
    Chain(0, overflow);
}

void MotionModel::StepOtherChannel(uint32_t channel, float step) {
    tagQNF_FRAME* frame = ChannelFrame(channel);
    if (!frame) return;
    StartRequestedMotion(channel);
    MotionSlot& slot = channels_[channel].slot;
    MotionEntry& entry = channels_[channel].entry;
    const float advance = motionSpeed_ * step * slot.tableSpeed * slot.userSpeed;
    slot.fadeElapsed += advance;
    if (slot.motion != -1) {
        entry.elapsed += advance;
        // Nothing is gathered at a turn: only channel 0 has root motion taken out.
        const float overflow = AdvanceClock(entry, entry.time + advance, [] {});
        ApplyWeightedPose(*frame, entry.anim, entry.time, 1.0f);
        Chain(channel, overflow);
    }
    // Runs even when the main motion is stopped, unlike on channel 0; a synced overlay then stays
    // at the time where the main clock stopped.
    ApplyOverlay(channels_[channel], *frame);
    slot.overlaySync = true;
}

void MotionModel::ApplyOverlay(MotionChannel& channel, tagQNF_FRAME& frame) {
    MotionEntry& entry = channel.entry;
    const float weight = channel.slot.overlayWeight;
    if (entry.overlayMotion == -1 || !(weight > 0.0f)) return;
    if (!entry.overlayAnim) {
        entry.overlayTime = 0.0f;
        return;
    }
    if (channel.slot.overlaySync) entry.overlayTime = entry.time;
    // With main time 35 and overlay length 20, an overlay with a follow-on is held at 19; one
    // without keeps 35 here and is wrapped to 15 when posed.
    if (entry.overlayLength <= 1.0f)
        entry.overlayTime = 0.0f;
    else if (entry.overlayNext != -1)
        entry.overlayTime = std::min(entry.overlayLength - 1.0f, entry.overlayTime);
    ApplyWeightedPose(frame, entry.overlayAnim, entry.overlayTime, weight);
}

// The last test fails when a callback or hook has meanwhile asked for another motion, so the
// follow-on does not replace that request. Only the request is made here; the follow-on starts at
// the next step.
void MotionModel::Chain(uint32_t channel, float overflow) {
    const MotionChannel& c = channels_[channel];
    if (c.entry.nextMotion != -1 && c.entry.elapsed >= c.entry.length - 1.0f &&
        c.entry.currentMotion == c.slot.motion)
        SetMotionSlot(channel, c.entry.nextMotion, 1, 0, overflow);
}

// The last translation is not updated here; the caller must do so right after, or the same
// movement would be gathered again.
void MotionModel::AccumulateRootTranslation(const tagQN_3DVECTOR& translation) {
    root_.offset += translation - root_.lastTranslation;
}

void MotionModel::AccumulateRootRotation(const tagQN_QUATERNION& rotation) {
    // The turn is the difference of the two Euler angle sets, made back into a quaternion and
    // applied after the offset so far.
    const tagQN_3DVECTOR turn = rotation.ToEuler() - root_.lastRotation.ToEuler();
    root_.rotationOffset = root_.rotationOffset * tagQN_QUATERNION::FromEuler(turn);
}

// Both callbacks share one argument, and whatever was still waiting is replaced. BlendMotions runs
// only the post-update one for channel 0.
void MotionModel::SetMotionSlotCallbacks(uint32_t channel, MotionCallback preUpdate,
                                         MotionCallback postUpdate, std::uintptr_t argument) {
    MotionChannel* c = Channel(channel);
    if (!c) return;
    c->slot.preUpdateCallback = preUpdate;
    c->slot.postUpdateCallback = postUpdate;
    c->slot.callbackArg = argument;
}

bool MotionModel::GetMotionSlotFrameIds(uint32_t channel, uint32_t& frameIdA, uint32_t& frameIdB) const {
    const MotionChannel* c = Channel(channel);
    if (!c) return false;
    frameIdA = c->slot.frameIdA;
    frameIdB = c->slot.frameIdB;
    return true;
}

float MotionModel::GetMotionLength(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    return c ? c->entry.length : 0.0f;
}

float MotionModel::GetMotionProgress(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    if (!c || !(c->entry.length > 0.0f)) return 0.0f;
    // A clock held at its last frame does not reach 1: at length 30 it ends at 29 / 30, about
    // 0.97.
    const float progress = c->entry.time / c->entry.length;
    return progress > 1.0f ? 1.0f : progress;
}

void MotionModel::SetOverlayTime(uint32_t channel, float time) {
    MotionChannel* c = Channel(channel);
    if (!c) return;
    c->slot.overlaySync = false;
    c->entry.overlayTime = time;
}

bool MotionModel::IsSlotMotionDone(uint32_t channel, float step) const {
    const MotionChannel* c = Channel(channel);
    if (!c || c->slot.startRequested || c->slot.motion == -1 || c->entry.currentMotion != c->slot.motion)
        return false;
    // The same product as in the step functions, so the answer matches the coming step: at length
    // 30, time 28 and an advance of 1 give 29, which counts as done.
    const float advance = motionSpeed_ * step * c->slot.tableSpeed * c->slot.userSpeed;
    return c->entry.time + advance >= c->entry.length - 1.0f;
}

bool MotionModel::IsFadeNearlyDone(uint32_t channel, float step) const {
    const MotionChannel* c = Channel(channel);
    // Measured by the entry's elapsed time and the motion speed alone, without the slot's factors.
    // For a fade of 10 it turns true above 8; without a fade the limit is -2, so it is true from
    // the start.
    return c && c->entry.elapsed + motionSpeed_ * step > c->slot.fadeLength - kFadeMargin;
}
