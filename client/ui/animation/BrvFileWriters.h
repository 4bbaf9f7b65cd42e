#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qn/string/QnString.h"

class CBrvPatternSet;
class CBrvAnimationSet;
class CBrvSoundList;

// Text writers of the sprite animation's files, beside their readers: lines end in CR LF (the sound list's in
// LF), narrow text is code page 932. Each answers no value when a line would be longer than its reader takes
// in one piece, so whatever a writer answers reads back as what was written.

// The set's patterns in the order added (each frame's FILENAME, SRC_X, SRC_Y and WIDTH before its
// HEIGHT, so the frame's sprite is cut as the record says), then its sounds.
std::optional<std::string> BrvWritePatternFile(const CBrvPatternSet& set);
// The sequence's header keywords, then its notes.
std::optional<std::string> BrvWriteSequenceFile(const CBrvAnimationSet& set);

// One row of a states table: a number (not read), the state file and the state name, neither holding
// white space.
struct CBrvStatesRow {
    int32_t number = 0;
    tagQN_STRING file;
    tagQN_STRING name;
};
std::optional<std::string> BrvWriteStatesTable(std::span<const CBrvStatesRow> rows);
// The rows a set read from its states table.
std::vector<CBrvStatesRow> BrvStatesRows(const CBrvAnimationSet& set);

// The list's entries: id, a tab and the file name per line.
std::optional<std::string> BrvWriteSoundList(const CBrvSoundList& list);
