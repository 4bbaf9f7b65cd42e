#pragma once

#include "client/xm/WideKeyHashTable.h"

struct tagQN_SOUND;

// The UI's sounds by file name, made through the engine's audio object on first use and shared from then
// on: every window and button that names one file plays the one sound. The table grows by 16 slots when
// full and never shrinks (nothing is ever removed); the sounds stay the audio object's.
class CUiSoundRegistry {
  public:
    virtual ~CUiSoundRegistry() = default;
    // Null for a name that is not a plain relative name, without audio, or when the engine cannot make
    // the sound; a failure stores nothing, so the next call asks the engine again.
    tagQN_SOUND* GetSound(const char16_t* fileName);

    uint32_t SlotCount() const { return table_.SlotCount(); }
    uint32_t EntryCount() const { return table_.EntryCount(); }

  private:
    WideKeyHashTable<tagQN_SOUND*> table_;
};
