#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/animation/BrvOwnedArray.h"
#include "client/ui/animation/BrvPattern.h"
#include "client/xm/WideKeyHashTable.h"

// Pattern names to patterns: open addressing over the names' UTF-16 units, 16 slots at a time; a name
// inserted twice is held twice and the one met first by probing is found.
using CBrvNameTable = WideKeyHashTable<CBrvPattern*>;

// The patterns of one or more pattern files (".brv") under one name space, with the sprites cut for their
// frames and the sounds the files name. The set owns the patterns, their sprites and the sounds.
class CBrvPatternSet {
  public:
    CBrvPatternSet() = default;
    ~CBrvPatternSet();
    CBrvPatternSet(const CBrvPatternSet&) = delete;
    CBrvPatternSet& operator=(const CBrvPatternSet&) = delete;

    // Reads the pattern file and adds its patterns: 1 when it could be opened, else 0.
    int Load(const char16_t* path);
    // The pattern of that name met first, or null.
    CBrvPattern* FindPattern(const char16_t* name) const;
    // Takes the pattern and files it under its name.
    CBrvPattern* AddPattern(std::unique_ptr<CBrvPattern> pattern);
    // Deletes every pattern and the sprites cut for them; the sounds stay until the set goes.
    void Clear();

    // The patterns in the order they were added.
    const std::vector<std::unique_ptr<CBrvPattern>>& Patterns() const { return patterns_; }
    const CBrvNameTable& NameTable() const { return names_; }
    const CBrvOwnedArray<CBrvPatternSound>& Sounds() const { return sounds_; }
    float MaxWidth() const { return maxWidth_; }
    float MaxHeight() const { return maxHeight_; }

  private:
    class Reader;

    CBrvNameTable names_;
    std::vector<std::unique_ptr<CBrvPattern>> patterns_;
    CBrvOwnedArray<CBrvPatternSound> sounds_;
    std::vector<int32_t> sprites_;
    float maxWidth_ = 0.0f;
    float maxHeight_ = 0.0f;
};
