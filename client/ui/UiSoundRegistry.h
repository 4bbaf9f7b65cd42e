#pragma once

struct tagQN_SOUND;

// The UI's sounds by file name, through the engine's audio object. This first version asks the engine for
// a new sound on every call; sharing one sound per name comes with the registry's table.
class CUiSoundRegistry {
  public:
    virtual ~CUiSoundRegistry() = default;
    // Null for a null name, without audio, or when the engine cannot make the sound.
    tagQN_SOUND* GetSound(const char16_t* fileName);
};
