/*
 * Plays timed key lists on a set of tracks and turns each track's current key into a flame and its
 * sounds. Load builds the tracks, Bind gives them their frames by name, SetKeySet moves them along
 * their keys, and Update carries the result into the thruster effect and the sound tasks. Taking a
 * key mostly just records what is wanted, whereas stopping a track removes its flame at once.
 * Tracks read the sound category, emitter value and offset through their owner pointer, so a flame
 * needs both Load and Bind beforehand.
 */
#include "client/model/TransformAnimation.h"

#include <cfloat>

#include "client/core/GameState.h"
#include "client/model/ModelFileReader.h"
#include "client/model/ModelFrames.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/sound/SoundTask.h"
#include "qn/file/QnFile.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::u16string_view kVersion = u"VER01.01";
// The least each record takes in the file, for the count checks.
constexpr size_t kTrackBytes = 4 + 3 * 4 + 3 * 4 + 4;
constexpr size_t kKeyListBytes = 4 + 4;

// Null for a missing TCB or one holding another type of work; Signal and Place then leave the
// TCB's work alone.
SoundSETcbWork* SoundWork(tagQN_TCB* tcb) {
    return tcb && tcb->HoldsWork<SoundSETcbWork>() ? static_cast<SoundSETcbWork*>(tcb->pWork) : nullptr;
}

// Sets the TCB's stop (or, for a one-shot sound, start) word and lets it go.
void Signal(tagQN_TCB*& tcb) {
    if (SoundSETcbWork* work = SoundWork(tcb)) work->stop = 1;
    tcb = nullptr;
}

void Place(tagQN_TCB* tcb, const tagQN_3DVECTOR& position) {
    if (SoundSETcbWork* work = SoundWork(tcb)) work->position = position;
}

ThrusterEffect* Thrusters(GameState* state) { return state ? &state->effectManager.Thrusters() : nullptr; }

bool ReadTrack(QnByteReader& in, TransformTrack& track) {
    if (!ReadCountedName(in, TransformTrack::kMaxNameUnits, true, track.name)) return false;
    track.valueA = in.I32();
    track.valueB = in.I32();
    track.valueC = in.I32();
    // A braced list is evaluated left to right, so the three reads are sure to come in file order;
    // function arguments would not promise that.
    track.baseScale = {in.F32(), in.F32(), in.F32()};
    const int32_t lists = in.I32();
    // A count of zero or less means a track without keys, not a broken file. The unsigned casts
    // below rely on the count being positive.
    if (lists <= 0) return in.Ok();
    if (!in.Fits(uint32_t(lists), kKeyListBytes)) return false;
    track.keyLists.resize(size_t(lists));
    for (KeyList& list : track.keyLists) {
        // Added while unsigned, so that 0xFFFFFFFF wraps to 0 without signed overflow; a stored 4
        // becomes set number 5.
        list.setNumber = int32_t(in.U32() + 1);
        const uint32_t keys = in.U32();
        // The struct's 32 bytes equal the eight 4-byte reads below, so its size serves as the size
        // of a key in the file.
        if (!in.Fits(keys, sizeof(TransformKey))) return false;
        list.keys.resize(keys);
        for (TransformKey& key : list.keys) {
            key.time = in.F32();
            key.flameKind = in.I32();
            key.loopSoundEntry = in.I32();
            key.loopSoundSubIndex = in.U32();
            key.oneShotSoundEntry = in.I32();
            key.oneShotSoundSubIndex = in.U32();
            key.spinFactor = in.F32();
            key.scaleFactor = in.F32();
        }
    }
    return in.Ok();
}

}  // namespace

TransformTrack::TransformTrack() { Reset(); }

TransformTrack::~TransformTrack() {
    // Stopped outright here, because Stop signals the sounds only when a flame burns. The pointers
    // are then cleared so that Reset does not signal TCBs already stopped.
    for (tagQN_TCB* sound : {loopSound_, oneShotSound_}) {
        if (sound) StopTcbSoundEffect(sound);
    }
    loopSound_ = oneShotSound_ = nullptr;
    Reset();
}

void TransformTrack::Reset() {
    keyLists.clear();
    frame = nullptr;
    owner = nullptr;
    valueA = valueB = -1;
    valueC = 0;
    baseScale = {1, 1, 1};
    name.clear();
    // gameState is deliberately not cleared above: Stop needs it to take a burning flame out of
    // the effect.
    Stop();
}

void TransformTrack::Select(int32_t number, float time) {
    // Only the low 16 bits count, so -1 and 65535 choose the same list. If two lists share a
    // number, the first is taken.
    const uint16_t wanted = uint16_t(number);
    for (size_t i = 0; i < keyLists.size(); ++i) {
        if (uint16_t(keyLists[i].setNumber) != wanted) continue;
        currentList_ = int32_t(i);
        keyIndex_ = -1;
        // Play tests for strictly less, so with a time of 0 the first key is not taken yet; the
        // next call with a time above 0 takes it.
        keyTime_ = 0.0f;
        Play(time);
        return;
    }
    Stop();
}

void TransformTrack::Play(float time) {
    // A key's time is the end of its span. With keys at 0, 10 and 20, Play(5) leaves the first for
    // the second, Play(10) changes nothing and Play(10.5) takes the third. The negated test also
    // turns away a NaN time.
    if (!(keyTime_ < time) || currentList_ < 0) return;
    const std::vector<TransformKey>& keys = keyLists[size_t(currentList_)].keys;
    if (size_t(++keyIndex_) >= keys.size()) {
        Stop();
        return;
    }
    const TransformKey& key = keys[size_t(keyIndex_)];
    keyTime_ = key.time;
    spinFactor_ = key.spinFactor;
    // Raised here and lowered in UpdateFlame or Stop, so a change of kind is not lost when several
    // keys pass between two updates.
    if (key.flameKind != flameKind_) changed_ = true;
    flameKind_ = key.flameKind;
    // Letting go of the old loop sound empties the pointer, which is what lets StartSounds create
    // the new one. An unchanged sound plays on across keys.
    if (key.loopSoundEntry != loopSoundEntry_ || key.loopSoundSubIndex != loopSoundSubIndex_)
        Signal(loopSound_);
    loopSoundEntry_ = key.loopSoundEntry;
    loopSoundSubIndex_ = key.loopSoundSubIndex;
    oneShotSoundEntry_ = key.oneShotSoundEntry;
    oneShotSoundSubIndex_ = key.oneShotSoundSubIndex;
    flameScale_ = baseScale * key.scaleFactor;
}

void TransformTrack::Stop() {
    changed_ = false;
    flameKind_ = -1;
    loopSoundEntry_ = oneShotSoundEntry_ = -1;
    loopSoundSubIndex_ = oneShotSoundSubIndex_ = 0;
    currentList_ = keyIndex_ = -1;
    spinFactor_ = 0.0f;
    // No finite time lies above FLT_MAX, so Play does nothing until Select chooses a list again.
    keyTime_ = FLT_MAX;
    flameScale_ = {1, 1, 1};
    if (flame_) Release();
}

void TransformTrack::Release() {
    if (ThrusterEffect* thrusters = Thrusters(gameState)) thrusters->RemoveInstance(flame_);
    flame_ = nullptr;
    Signal(loopSound_);
    Signal(oneShotSound_);
}

void TransformTrack::UpdateFlame() {
    if (flameKind_ == -1) {
        Release();
    } else if (!flame_) {
        StartFlame();
    } else {
        // Restarted on the effect's own timer, which its flames' ages are read on.
        if (changed_) flame_->startTime = Thrusters(gameState)->Now();
        // Reached on each update while the flame burns; StartSounds itself sees to it that nothing
        // is started twice.
        StartSounds();
    }
    changed_ = false;
}

void TransformTrack::StartFlame() {
    ThrusterEffect* thrusters = Thrusters(gameState);
    if (flame_ && thrusters) thrusters->RemoveInstance(flame_);
    flame_ = nullptr;
    if (flameKind_ == -1 || !frame || !thrusters || !owner) return;
    // Added with a default transform; the real position is written by the next ApplyTransform.
    flame_ = thrusters->AddInstance(tagQN_3DQST{}, uint32_t(flameKind_), spinFactor_, owner->EmitterValue(),
                                    &owner->Offset());
    // Sounds play where a flame burns: without one nothing would place or end them.
    if (flame_) StartSounds();
}

void TransformTrack::StartSounds() {
    const uint32_t category = owner ? owner->SoundCategory() : 0;
    const uint32_t variant = owner ? owner->SoundVariant() : 0;
    if (!loopSound_ && loopSoundEntry_ != -1)
        loopSound_ = SoundTask::CreateThrusterSETcb(category, variant, uint32_t(loopSoundEntry_),
                                                    loopSoundSubIndex_, 1);
    if (oneShotSoundEntry_ != -1) {
        oneShotSound_ = SoundTask::CreateThrusterSETcb(category, variant, uint32_t(oneShotSoundEntry_),
                                                       oneShotSoundSubIndex_, 0);
        // Cleared once created, so the shot sounds once per key and not on each update.
        oneShotSoundEntry_ = -1;
    }
}

void TransformTrack::ApplyTransform() {
    if (flameKind_ == -1 || !flame_) return;
    const tagQN_3DQST world = FrameWorldTransform(frame);
    flame_->transform = {world.rotation, flameScale_, world.translation};
    flame_->kind = uint32_t(flameKind_);
    flame_->spinFactor = spinFactor_;
    Place(loopSound_, world.translation);
    Place(oneShotSound_, world.translation);
    // The sound must be placed before this: Signal sets the word that starts a one-shot and then
    // drops the pointer, after which it can no longer be moved.
    Signal(oneShotSound_);
}

TransformAnimation::TransformAnimation() { Reset(); }

TransformAnimation::~TransformAnimation() { Reset(); }

void TransformAnimation::Reset() {
    // A track with a flame signals its sounds here and lets them go, so its destructor no longer
    // finds them to stop outright.
    for (const std::unique_ptr<TransformTrack>& track : tracks_) track->Reset();
    tracks_.clear();
    currentKeySet_ = -1;
    enabled_ = 0;
    emitterValue_ = 0.0f;
    offset_ = {};
}

int TransformAnimation::Load(const char16_t* path) {
    return ReadModelFile(path, [this](tagQN_FILE* file) { return CheckVersion(file) && ReadBody(file); });
}

int TransformAnimation::CheckVersion(tagQN_FILE* file) const { return CheckModelFileVersion(file, kVersion); }

int TransformAnimation::ReadBody(tagQN_FILE* file) {
    const ObjectFactory* factory = FindObjectFactory();
    if (!file || !factory) return 0;
    GameState* state = FindGameState();
    QnByteReader in = ModelFileBody(*file);
    const uint32_t category = in.U32();
    const uint32_t variant = in.U32();
    const uint32_t count = in.U32();
    if (!in.Fits(count, kTrackBytes)) return 0;
    // Built aside and moved in only after the last read succeeded; an early return discards these
    // tracks and leaves the current ones playing.
    std::vector<std::unique_ptr<TransformTrack>> tracks;
    tracks.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<TransformTrack> track = factory->NewTransformTrack();
        track->gameState = state;
        if (!ReadTrack(in, *track)) return 0;
        track->owner = this;
        tracks.push_back(std::move(track));
    }
    if (!in.Ok()) return 0;
    for (const std::unique_ptr<TransformTrack>& track : tracks_) track->Reset();
    tracks_ = std::move(tracks);
    soundCategory_ = category;
    soundVariant_ = variant;
    gameState = state;
    return 1;
}

tagQNF_FRAME* TransformAnimation::Bind(tagQNF_DRAWELEMENT* element) {
    tagQNF_FRAME* found = nullptr;
    for (const std::unique_ptr<TransformTrack>& track : tracks_) {
        track->frame = FindNamedFrame(element, track->name);
        if (track->frame) found = track->frame;
    }
    return found;
}

void TransformAnimation::SetEnabled(int32_t enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    for (const std::unique_ptr<TransformTrack>& track : tracks_) {
        if (enabled)
            track->StartFlame();
        else
            track->Stop();
    }
}

void TransformAnimation::SetKeySet(int32_t number, float time) {
    // Calling again with the same number goes on from the current key; selecting each time would
    // start the list over from its first key.
    if (number == currentKeySet_) {
        for (const std::unique_ptr<TransformTrack>& track : tracks_) track->Play(time);
        return;
    }
    for (const std::unique_ptr<TransformTrack>& track : tracks_) track->Select(number, time);
    currentKeySet_ = number;
}

void TransformAnimation::Update() {
    if (!enabled_) return;
    for (const std::unique_ptr<TransformTrack>& track : tracks_) {
        // The flame comes first, so one lit in this update is placed, together with its sounds,
        // before the update ends.
        track->UpdateFlame();
        track->ApplyTransform();
    }
}
