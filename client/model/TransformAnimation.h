#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qn/math/QnMath.h"

class GameState;
class TransformAnimation;
struct ThrusterInstance;
struct tagQN_FILE;
struct tagQN_TCB;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// A model's thrusters from its transform-key file (".trf", "VER01.01"): per thruster a frame by name and,
// per motion, timed keys that light or put out its flame, choose the flame's kind, spin and size and start
// its looping and one-shot sounds. The model selects the key set of its motion and plays it on at the
// motion's time; the flames are the thruster effect's, the sounds the sound task's.

// One key, as the file stores it.
struct TransformKey {
    float time = 0.0f;  // motion frames
    int32_t flameKind = -1;
    int32_t loopSoundEntry = -1;
    uint32_t loopSoundSubIndex = 0;
    int32_t oneShotSoundEntry = -1;
    uint32_t oneShotSoundSubIndex = 0;
    float spinFactor = 0.0f;
    float scaleFactor = 0.0f;
};
static_assert(sizeof(TransformKey) == 32);

// The keys of one motion: its set number is the motion's number plus 1 (the file's value plus 1).
struct KeyList {
    int32_t setNumber = 0;
    std::vector<TransformKey> keys;
};

class TransformTrack {
  public:
    static constexpr uint32_t kMaxNameUnits = 31;

    TransformTrack();
    // Stops the sounds it still holds, then resets.
    virtual ~TransformTrack();
    TransformTrack(const TransformTrack&) = delete;
    TransformTrack& operator=(const TransformTrack&) = delete;

    // The key lists dropped, the frame and owner forgotten, the file's values at their defaults; stopped.
    void Reset();
    // The list of the set number (compared as 16-bit values) from its first key on; none stops the track.
    void Select(int32_t number, float time);
    // Takes the next key once the current one's time lies below time (one key a call); past the last key
    // the track stops.
    void Play(float time);
    // No list, no key, no flame kind or sound; a flame is put out.
    void Stop();
    // Puts the flame out for kind -1; otherwise lights one (or restarts it when the kind changed) and
    // starts the key's sounds.
    void UpdateFlame();
    // A new flame of the current kind at the frame, with its sounds; none for kind -1 or without a frame.
    void StartFlame();
    void StartSounds();
    // The flame follows the frame: its world rotation and translation with the key's scale; the sounds
    // are placed there, and a one-shot sound is started and let go.
    void ApplyTransform();

    // What the file gives.
    TransformAnimation* owner = nullptr;
    GameState* gameState = nullptr;
    tagQNF_FRAME* frame = nullptr;
    std::u16string name;
    int32_t valueA = -1, valueB = -1, valueC = 0;
    tagQN_3DVECTOR baseScale{1, 1, 1};
    std::vector<KeyList> keyLists;

    ThrusterInstance* Flame() const { return flame_; }
    tagQN_TCB* LoopSound() const { return loopSound_; }
    tagQN_TCB* OneShotSound() const { return oneShotSound_; }
    int32_t FlameKind() const { return flameKind_; }
    int32_t CurrentList() const { return currentList_; }
    int32_t KeyIndex() const { return keyIndex_; }
    float KeyTime() const { return keyTime_; }
    const tagQN_3DVECTOR& FlameScale() const { return flameScale_; }

  private:
    // Puts the flame out and tells both sounds to stop.
    void Release();

    ThrusterInstance* flame_ = nullptr;
    tagQN_TCB* loopSound_ = nullptr;
    tagQN_TCB* oneShotSound_ = nullptr;
    int32_t flameKind_ = -1;
    int32_t loopSoundEntry_ = -1;
    uint32_t loopSoundSubIndex_ = 0;
    int32_t oneShotSoundEntry_ = -1;
    uint32_t oneShotSoundSubIndex_ = 0;
    int32_t currentList_ = -1;
    int32_t keyIndex_ = -1;
    float spinFactor_ = 0.0f;
    tagQN_3DVECTOR flameScale_{1, 1, 1};
    float keyTime_ = 0.0f;
    bool changed_ = false;
};

class TransformAnimation {
  public:
    static constexpr uint32_t kMaxNameUnits = 128;

    TransformAnimation();
    virtual ~TransformAnimation();
    TransformAnimation(const TransformAnimation&) = delete;
    TransformAnimation& operator=(const TransformAnimation&) = delete;

    // Every track reset and dropped; no key set, disabled, emitter value 0, offset 0.
    void Reset();
    // 1 when the file was read whole; otherwise 0 and the animation is as it was.
    int Load(const char16_t* path);
    int CheckVersion(tagQN_FILE* file) const;
    int ReadBody(tagQN_FILE* file);
    // Each track takes the frame of its name in the element (null when absent): the last one found.
    tagQNF_FRAME* Bind(tagQNF_DRAWELEMENT* element);
    void SetEmitterValue(float value) { emitterValue_ = value; }
    void SetOffset(const tagQN_3DVECTOR& offset) { offset_ = offset; }
    // Shown: every track lights its flame again; hidden: every track stops.
    void SetEnabled(int32_t enabled);
    // The same number plays every track on to the time; another selects its lists.
    void SetKeySet(int32_t number, float time);
    // While enabled: each track's flame, then its placement.
    void Update();

    GameState* gameState = nullptr;
    const std::vector<std::unique_ptr<TransformTrack>>& Tracks() const { return tracks_; }
    int32_t CurrentKeySet() const { return currentKeySet_; }
    uint32_t SoundCategory() const { return soundCategory_; }
    uint32_t SoundVariant() const { return soundVariant_; }
    int32_t Enabled() const { return enabled_; }
    float EmitterValue() const { return emitterValue_; }
    const tagQN_3DVECTOR& Offset() const { return offset_; }

  private:
    std::vector<std::unique_ptr<TransformTrack>> tracks_;
    int32_t currentKeySet_ = -1;
    uint32_t soundCategory_ = 0;
    uint32_t soundVariant_ = 0;
    int32_t enabled_ = 0;
    float emitterValue_ = 0.0f;
    tagQN_3DVECTOR offset_;
};
