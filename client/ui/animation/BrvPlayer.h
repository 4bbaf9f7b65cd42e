#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "client/ui/animation/BrvOwnedArray.h"
#include "client/ui/animation/BrvTrackPlayer.h"
#include "client/ui/animation/BrvTransform.h"

class CBrvAnimationSet;
class CBrvPatternSet;
class CBrvSoundList;
struct CBrvNote;

// What a player's owner changes of every note: of the transform only the rotation, its centre and the
// scale count; a start time (control-timer seconds) moves the sequence clock when set.
struct CBrvDrawParams : CBrvTransform {
    static constexpr float kNoStartTime = std::numeric_limits<float>::max();
    float startTime = kNoStartTime;
};

// One note of the playing sequence with the track player drawing its pattern; active while the clock is
// inside the note's window.
struct CBrvTrackEntry {
    CBrvTrackEntry(const CBrvNote& note, std::unique_ptr<CBrvTrackPlayer> player)
        : note(note), player(std::move(player)) {}

    const CBrvNote& note;
    std::unique_ptr<CBrvTrackPlayer> player;
    int32_t active = 0;
};

// Plays one sequence of the library: keeps its clock in milliseconds, turns notes on and off as the clock
// passes their windows and lets each note's track player draw. Modes: 0 loops from the last chapter (or
// 0), 1 and 3 hold the clock, 2 plays once and stops at the end, 4 stops (and holds every frame), 5 takes
// the sequence's own mode. A time scale of 2 plays at half speed.
class CBrvPlayer {
  public:
    static constexpr int32_t kStopped = 4;

    CBrvPlayer() = default;
    virtual ~CBrvPlayer() = default;
    CBrvPlayer(const CBrvPlayer&) = delete;
    CBrvPlayer& operator=(const CBrvPlayer&) = delete;

    // Before SetSequence; frames play no sounds without a sound list.
    void SetSources(CBrvPatternSet* patterns, CBrvSoundList* sounds) {
        patterns_ = patterns;
        sounds_ = sounds;
    }
    // One track per note whose pattern the pattern set holds; the others are reported and left out.
    void SetSequence(const CBrvAnimationSet* sequence, int32_t tag);
    // 1 when the clock passed the end in mode 0 or 2 in this call, or without a sequence; else 0.
    int32_t Draw(tagQN_FX2DVECTOR position, int32_t mode, const CBrvDrawParams* params);
    void ResetTimer() { startTime_ = BrvNow(); }
    // Resets the timer and stops the clock, so the next mode 0 or 2 starts from 0 with every note off.
    void Rewind() {
        ResetTimer();
        state_ = kStopped;
    }

    void SetTimeScale(float scale) { timeScale_ = scale; }
    float GetElapsed() const { return elapsed_; }
    int32_t GetState() const { return state_; }
    int32_t GetTag() const { return tag_; }
    const CBrvAnimationSet* GetSequence() const { return sequence_; }
    uint32_t GetTrackCount() const { return tracks_.Count(); }
    const CBrvTrackEntry* GetTrack(uint32_t i) const { return tracks_.At(i); }

  private:
    void AdvanceClock(int32_t mode, float now);
    void DrawTrack(CBrvTrackEntry& entry, tagQN_FX2DVECTOR position, int32_t mode,
                   const CBrvDrawParams* params, float now);

    CBrvOwnedArray<CBrvTrackEntry> tracks_;
    CBrvPatternSet* patterns_ = nullptr;
    CBrvSoundList* sounds_ = nullptr;
    const CBrvAnimationSet* sequence_ = nullptr;
    float elapsed_ = 0.0f;
    float startTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int32_t state_ = kStopped;
    int32_t tag_ = 0;
};
