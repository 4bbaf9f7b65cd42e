#pragma once

#include <array>
#include <cstdint>

#include "client/core/HudPort.h"
#include "client/ui/animation/BrvPlayer.h"

class CBrvPatternSet;
class CBrvSoundList;

// One message of the column at the screen's left: the animation set's id (0 when free), whether it stays
// until stopped, and whether it left its banner and shows in the column.
class HudAnimSlot : public CBrvPlayer {
  public:
    bool IsFree() const { return GetSequence() == nullptr; }
    // Removes the sequence and forgets the message.
    void Clear();
    // Moves the message from behind its banner into the column, played from its start.
    void Release();

    int32_t messageId = 0;
    int32_t keep = 0;
    int32_t released = 0;
};

// The animated warnings and announcements of the game scene: a message first shows its banner in the
// screen's centre, then plays in the column at the left edge once (keep 0) or until stopped (keep 1).
// Messages are the ids of their animation sets in the library.
class HudAnimMessage {
  public:
    static constexpr int32_t kSlotCount = 40;
    static constexpr int16_t kColumnTop = 80;
    static constexpr int16_t kRowPitch = 28;

    static HudAnimMessage& GetInstance();
    static void DestroyInstance();

    // The banner and every slot play with the pattern set and sound list.
    void SetPatternsAndSounds(CBrvPatternSet* patterns, CBrvSoundList* sounds);
    // Starts the banner (id 0: none) and puts the message into the first free slot; a banner still
    // playing releases its message first. The slot, or null when all 40 are taken.
    HudAnimSlot* Play(int32_t bannerId, int32_t messageId, int32_t keep);
    // The slot showing the message, waiting or released; null when none does.
    HudAnimSlot* FindSlot(int32_t messageId);
    bool IsShowing(int32_t messageId) { return FindSlot(messageId) != nullptr; }
    void StopAll();
    // Draws the banner and the released slots, and advances them; once a frame.
    void Draw();

    const CBrvPlayer& Banner() const { return banner_; }
    HudAnimSlot& Slot(int32_t i) { return slots_[size_t(i)]; }

  private:
    // The banner ends: its message goes to the column.
    void EndBanner();

    CBrvPlayer banner_;
    std::array<HudAnimSlot, kSlotCount> slots_;
    HudAnimSlot* current_ = nullptr;
};

// Clears the message's slot when it has one.
void StopHudAnimMessage(int32_t messageId);

// The message operations of the game scene.
void PlayAnimMessage4609();
void PlayAnimMessage4611();
void PlayAnimMessage4613();
void ShowAnimMessage5121();
void PlayAnimMessage5122();
void ShowAnimMessage5123();
void PlayAnimMessage5124();
void ShowAnimMessage5125();
void ShowAnimMessage5126();
void StopAnimMessage5121();
void StopAnimMessage5123();
void StopAnimMessage5126();
// Shown while the worn machine's body damage is 80 percent or more.
void UpdateBodyDamageWarning();
// The low or empty warning of the equipped weapon's ammunition.
void UpdateAmmunitionWarning();
void StopAmmunitionWarnings();
// Shown while the equipped weapon cannot be used.
void UpdateWeaponBrokenWarning();
// Shown while the worn machine carries more than it may.
void UpdateOverloadWarning();
