#include "client/model/MotionModel.h"

#include <cmath>

#include "client/xm/XmElementAccess.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr std::u16string_view kMotionFolder = u"./resource/MOTION/";
constexpr float kFadeMargin = 2.0f;

void Release(tagQNF_ANIMELEMENT*& animation, std::u16string& path) {
    if (animation) XmReleaseAnimElement(&animation);
    animation = nullptr;
    path.clear();
}

}  // namespace

float WrapMotionTime(float time, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = std::fmod(time, length);
    if (wrapped < 0.0f) wrapped += length;
    return wrapped;
}

MotionModel::~MotionModel() { ClearMotionChannels(); }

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

MotionChannel* MotionModel::Channel(uint32_t channel) {
    return channel < channels_.size() ? &channels_[channel] : nullptr;
}

const MotionChannel* MotionModel::Channel(uint32_t channel) const {
    return channel < channels_.size() ? &channels_[channel] : nullptr;
}

void MotionModel::AddMotionEntry(uint32_t frameIdA, uint32_t frameIdB) {
    MotionChannel& channel = channels_.emplace_back();
    channel.slot.frameIdA = frameIdA;
    channel.slot.frameIdB = frameIdB;
}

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
    if (animation && path != wanted) Release(animation, path);
    if (!animation) {
        animation = XmAcquireAnimElement(wanted.c_str());
        if (!animation) return false;
        path = wanted;
    }
    return true;
}

void MotionModel::PlayMotion(uint32_t channel, int32_t motion) {
    MotionChannel* c = Channel(channel);
    if (!c || motion == c->entry.overlayMotion) return;
    MotionEntry& entry = c->entry;
    entry.overlayMotion = motion;
    if (motion == -1) return;
    ElementEntry element;
    if (!LoadAnimation(entry.overlayAnim, entry.overlayPath, motion, element)) {
        entry.overlayMotion = -1;
        return;
    }
    entry.overlayNext = element.linked;
    entry.overlayLength = entry.overlayAnim->length;
}

void MotionModel::StartMotion(int32_t motion) {
    snapshot_.Clear();
    uint32_t frameIdA = 0, frameIdB = 0;
    GetMotionInfo(bodyAttachPoint_, frameIdA, frameIdB);
    AddMotionEntry(frameIdA, frameIdB);
    SetMotionSlot(0, motion, 0, 0, 0.0f);
    BlendMotions(0.0f);
}

tagQNF_FRAME* MotionModel::ChannelFrame(uint32_t channel) const {
    const MotionChannel* c = Channel(channel);
    const tagQNF_DRAWELEMENT* element = CurrentDrawElement();
    return c && element ? element->GetFrameObject(int32_t(c->slot.frameIdA), int32_t(c->slot.frameIdB))
                        : nullptr;
}

void MotionModel::StartRequestedMotion(uint32_t channel) {
    MotionChannel* c = Channel(channel);
    if (!c || !c->slot.startRequested) return;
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
    snapshot_.Capture(*CurrentDrawElement());
    ElementEntry element;
    if (!LoadAnimation(entry.anim, entry.animPath, slot.motion, element)) return;
    entry.currentMotion = slot.motion;
    entry.nextMotion = element.linked;
    entry.length = entry.anim->length;
    slot.tableSpeed = element.valueB;
    if (keepTimeOnStart_) {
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
        root_.lastRotation = start.rotation;
        root_.lastTranslation = start.translation;
        root_.sampleTime = 0.0f;
    }
    const tagQN_3DQST end = SampleRootPose(*frame, entry.anim, entry.length - 1.0f);
    root_.endRotation = end.rotation;
    root_.endTranslation = end.translation;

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
        const float divisor = float(frame.animationDivisor ? frame.animationDivisor : 1);
        frame.pose = tagQNF_ANIMELEMENT::Sample(*track, WrapMotionTime(time, animation->length) / divisor);
    }
    return frame.pose;
}

void MotionModel::SetMotionSlotCallbacks(uint32_t channel, MotionCallback preUpdate,
                                         MotionCallback postUpdate, uint32_t argument) {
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
    const float progress = c->entry.time / c->entry.length;
    return progress > 1.0f ? 1.0f : progress;
}

void MotionModel::SetOverlayTime(uint32_t channel, float time) {
    MotionChannel* c = Channel(channel);
    if (!c) return;
    c->slot.overlaySync = false;
    c->entry.overlayTime = time;
}

bool MotionModel::IsFadeNearlyDone(uint32_t channel, float step) const {
    const MotionChannel* c = Channel(channel);
    return c && c->entry.elapsed + motionSpeed_ * step > c->slot.fadeLength - kFadeMargin;
}
