#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "qn/string/QnString.h"

struct tagQN_SOUND;

// One line of the sound list: the id frames name their sound by, the file, and the engine sound made for
// it (null when the engine made none).
class CBrvSoundEntry {
  public:
    CBrvSoundEntry(uint32_t id, tagQN_STRING fileName) : id(id), fileName(std::move(fileName)) {}
    ~CBrvSoundEntry();
    CBrvSoundEntry(const CBrvSoundEntry&) = delete;
    CBrvSoundEntry& operator=(const CBrvSoundEntry&) = delete;

    // Ids compare as unsigned 32-bit numbers.
    bool operator>(const CBrvSoundEntry& other) const { return id > other.id; }
    bool operator<(const CBrvSoundEntry& other) const { return id < other.id; }

    uint32_t id;
    tagQN_STRING fileName;
    tagQN_SOUND* sound = nullptr;  // released with the entry
};

// The animation sound list ("kq_animsound.bin", a text file): sound ids to engine sounds, in file order.
class CBrvSoundList {
  public:
    CBrvSoundList() = default;
    virtual ~CBrvSoundList() = default;
    CBrvSoundList(const CBrvSoundList&) = delete;
    CBrvSoundList& operator=(const CBrvSoundList&) = delete;

    // Adds the file's entries to those held: 1 when it could be opened, else 0.
    int Load(const char16_t* path);
    // An entry with the engine's sound for the file; a name that is not a plain one under the sound
    // folder gets no sound.
    void AddSound(uint32_t id, const char16_t* fileName);
    // The sound of the first entry of the id, or null.
    tagQN_SOUND* Find(uint32_t id) const;
    void Clear() { entries_.clear(); }

    const std::list<std::unique_ptr<CBrvSoundEntry>>& Entries() const { return entries_; }

  private:
    std::list<std::unique_ptr<CBrvSoundEntry>> entries_;
};
