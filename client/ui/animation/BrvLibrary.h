#pragma once

#include <cstdint>
#include <memory>

#include "client/ui/UiIdMap.h"
#include "client/ui/animation/BrvAnimationSet.h"

class CBrvPatternSet;
class CBrvSoundList;

// The process-wide registry of loaded sequences by id, and the client's pattern set and animation sound
// list the owners of players equip them with. The shell fills it at start-up and destroys it at exit.
class CBrvLibrary {
  public:
    static CBrvLibrary& GetInstance();
    // Clears the library and deletes it; the next GetInstance makes a new, empty one.
    static void DestroyInstance();

    virtual ~CBrvLibrary() = default;

    // The first set registered under an id stays; a later one for the same id is deleted. Answers the set
    // kept under the id.
    CBrvAnimationSet* Register(uint32_t id, std::unique_ptr<CBrvAnimationSet> set);
    CBrvAnimationSet* Find(uint32_t id) const { return sets_.Find(id); }
    void Clear() { sets_.Clear(); }
    std::size_t Size() const { return sets_.Size(); }

    // Not owned; null until the shell sets them.
    CBrvPatternSet* patternSet = nullptr;
    CBrvSoundList* soundList = nullptr;

  private:
    CBrvLibrary() = default;

    CUiIdMap<CBrvAnimationSet> sets_;
};
