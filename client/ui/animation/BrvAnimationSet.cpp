/*
 * Reads a sequence file line by line into a set, then the states table it names, and creates one
 * state block slot per usable row. Note records are gathered in a reader object and handed to the
 * set once the file is through, while the other values go straight into the set. Both files are
 * found through one base folder shared by the sets, so that folder has to be set before loading by
 * name. Even a sequence read from a full path needs it for its states table. The set owns its
 * notes and deletes its state blocks through the graphics object.
 */
#include "client/ui/animation/BrvAnimationSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/LongLived.h"
#include "client/ui/animation/BrvText.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// Mute flags and track states come in groups of 32 tracks: KEY for the first, KEY1 to KEY7 for the rest.
constexpr uint32_t kTracksPerGroup = 32;

// Gives the group number behind a key: TRACK_MUTE is group 0, TRACK_MUTE3 is group 3 (tracks 96 to
// 127). Other endings, such as 0, 8 or two digits, give no value. That keeps group * 32 + 31 at
// 255 or below, so callers can index the track arrays without a further check.
std::optional<uint32_t> GroupOf(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return std::nullopt;
    key.remove_prefix(prefix.size());
    if (key.empty()) return 0u;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '7') return uint32_t(key[0] - '0');
    return std::nullopt;
}

float IntAsFloat(std::string_view value) { return float(BrvParseInt(value)); }
// Keeps the low 16 bits and reads them as signed, so 65535 becomes -1 and 70000 becomes 4464.
int16_t Short(std::string_view value) { return int16_t(uint16_t(uint32_t(BrvParseInt(value)))); }

// The keywords that set the current note (besides the shared transform ones).
const CBrvKey<CBrvNote> kNoteKeys[] = {
    {"ANIME_NAME", [](CBrvNote& n, std::string_view v) { n.animeName = tagQN_STRING(BrvWiden(v)); }},
    {"PATTERN_NAME", [](CBrvNote& n, std::string_view v) { n.patternName = tagQN_STRING(BrvWiden(v)); }},
    {"PATTERN_ID", [](CBrvNote& n, std::string_view v) { n.patternId = BrvParseInt(v); }},
    {"TRACK", [](CBrvNote& n, std::string_view v) { n.track = BrvParseInt(v); }},
    {"START_POS", [](CBrvNote& n, std::string_view v) { n.startTime = IntAsFloat(v); }},
    {"DURATION", [](CBrvNote& n, std::string_view v) { n.duration = IntAsFloat(v); }},
    {"START_FRAME", [](CBrvNote& n, std::string_view v) { n.startFrame = BrvParseInt(v); }},
    {"LOOP", [](CBrvNote& n, std::string_view v) { n.loop = BrvParseInt(v); }},
    // Unlike a frame's, a note's offset is read as an integer.
    {"OFFSET_X", [](CBrvNote& n, std::string_view v) { n.offset.x = IntAsFloat(v); }},
    {"OFFSET_Y", [](CBrvNote& n, std::string_view v) { n.offset.y = IntAsFloat(v); }},
};

// "%d\t%s\t%s" over one line, each field bounded by the line: the number, then two runs without white
// space. No value when a field is missing.
struct StatesRow {
    std::string file;
    std::string name;
};
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
// The leading number has to be there but its value is not kept; a row's place comes from its order
// in the table. Text after the second word is ignored.
std::optional<StatesRow> ScanStatesRow(std::string_view line) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && IsSpace(line[i])) ++i;
    };
    auto word = [&] {
        skipSpace();
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        return std::string(line.substr(start, i - start));
    };
    skipSpace();
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return std::nullopt;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    // Braces evaluate from left to right, so the first call takes the file and the second the
    // name. Parentheses would not promise that order.
    StatesRow row{word(), word()};
    if (row.file.empty() || row.name.empty()) return std::nullopt;
    return row;
}

// A state file is a plain name: never a path out of the folders, nor statement text the engine would
// take as the block itself.
bool IsStateFileName(std::u16string_view name) {
    return BrvIsPlainName(name) && name.find_first_of(u"=;") == std::u16string_view::npos;
}

tagQN_STRING& BaseFolderSlot() {
    static LongLivedSlot<tagQN_STRING> folder;
    return folder.Get();
}

}  // namespace

// Goes through the assignment, so the rule about the names stands in one place.
CBrvNote::CBrvNote(const CBrvNote& other) { *this = other; }

CBrvNote& CBrvNote::operator=(const CBrvNote& other) {
    static_cast<CBrvTransform&>(*this) = other;
    track = other.track;
    startTime = other.startTime;
    duration = other.duration;
    startFrame = other.startFrame;
    loop = other.loop;
    patternId = other.patternId;
    // The target's own names are dropped too, so a note that is assigned to has to be given its
    // names again.
    animeName.Release();
    patternName.Release();
    return *this;
}

// What carries from line to line while a sequence file is read: the notes so far and the current one.
class CBrvAnimationSet::Reader {
  public:
    explicit Reader(CBrvAnimationSet& set) : set_(set) {}

    void Line(std::string_view line) {
        std::string key, value;
        if (!BrvSplitKeyValue(line.data(), line.size(), key, value)) return;
        // A new record starts here and takes the note keywords up to the next NOTE_ID. The number
        // itself is not read; notes count by their order in the file.
        if (key == "NOTE_ID") return void(notes_.push_back(std::make_unique<CBrvNote>()));
        if (key == "SEQ_ENDTIME") return void(set_.endTime_ = IntAsFloat(value));
        if (key == "LOOP_STYLE") return void(set_.defaultMode_ = BrvParseInt(value));
        if (key == "CHAPTER") return set_.chapters_.Append(BrvParseInt(value));
        if (key == "RSB") return void(set_.statesTable_ = tagQN_STRING(BrvWiden(value)));
        if (key == "WIN_X") return void(windowPosition.x = Short(value));
        if (key == "WIN_Y") return void(windowPosition.y = Short(value));
        if (key == "WIN_WIDTH") return void(windowSize.x = Short(value));
        if (key == "WIN_HEIGHT") return void(windowSize.y = Short(value));
        if (const auto group = GroupOf(key, "TRACK_MUTE")) {
            // Bit k stands for track group * 32 + k. TRACK_MUTE1=5 has bits 0 and 2 set, so it
            // mutes tracks 32 and 34 and clears the flags of the other tracks from 33 to 63.
            const uint32_t bits = uint32_t(BrvParseInt(value));
            for (uint32_t k = 0; k < kTracksPerGroup; ++k)
                set_.mute_[*group * kTracksPerGroup + k] = (bits >> k) & 1;
            return;
        }
        if (const auto group = GroupOf(key, "TRACK_STATE"))
            return set_.ParseIntList(value, *group * kTracksPerGroup, kTracksPerGroup);
        // Note keywords before the first NOTE_ID have no record.
        if (notes_.empty()) return;
        CBrvNote& note = *notes_.back();
        // The shared transform keywords are tried first, and the note's own table sees just the
        // keys they did not take.
        if (!BrvApplyTransformKey(note, key, value)) BrvApplyKey<CBrvNote>(kNoteKeys, note, key, value);
    }
    // The notes into the set; one whose track has no mute flag or state (outside 0 to 255) is dropped.
    void Finish() {
        // Waiting until the end matters because TRACK comes on a later line than NOTE_ID: AddNote
        // checks the track, and an unfinished note would pass with its starting value 0.
        for (std::unique_ptr<CBrvNote>& note : notes_) set_.AddNote(std::move(note));
        notes_.clear();
    }

    tagQN_FX2DVECTOR windowPosition;
    tagQN_FX2DVECTOR windowSize;

  private:
    CBrvAnimationSet& set_;
    std::vector<std::unique_ptr<CBrvNote>> notes_;
};

CBrvAnimationSet::~CBrvAnimationSet() {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return;
    // Null entries are normal here: LoadStates appends one for a row whose block could not be
    // made.
    for (tagQN_STATEBLOCK* block : stateBlocks_.Elements())
        if (block) graphics->DeleteStateBlock(block);
}

// Takes ownership in either case: a refused note is destroyed on return, and the pointer answered
// for an accepted one belongs to the set.
const CBrvNote* CBrvAnimationSet::AddNote(std::unique_ptr<CBrvNote> note) {
    if (!note || note->track < 0 || uint32_t(note->track) >= kTrackCount) return nullptr;
    return notes_.Append(std::move(note));
}

int CBrvAnimationSet::SetBaseFolder(const char16_t* folder) {
    if (!folder) return 0;
    const tagQN_STRING full = QnSetFullPath(folder);
    if (full.IsEmpty() || QnGetFileAttributes(full.c_str()) == kQnFileAttributeMissing) return 0;
    // The slot changes after both checks, so a failed call leaves the earlier folder in use.
    BaseFolderSlot() = full;
    return 1;
}

const tagQN_STRING& CBrvAnimationSet::BaseFolder() { return BaseFolderSlot(); }

void CBrvAnimationSet::ResetBaseFolder() { BaseFolderSlot().Release(); }

int CBrvAnimationSet::MakePath(tagQN_STRING& path, const char16_t* name) {
    if (BaseFolderSlot().IsEmpty() || !name) return 0;
    // No separator is put between the two parts, so the folder or the name has to bring it. On a 0
    // answer the caller's path is left as it was.
    path = BaseFolderSlot() + tagQN_STRING(name);
    return 1;
}

int CBrvAnimationSet::LoadSequenceFile(const char16_t* name) {
    tagQN_STRING path;
    if (!MakePath(path, name)) return 0;
    tagQN_FX2DVECTOR position, size;
    return ParseSequences(path.c_str(), &position, &size);
}

// Reading adds to what the set holds: notes and chapters are appended, and single values such as
// the end time are replaced by the last line that gives them. Either output pointer may be null.
int CBrvAnimationSet::ParseSequences(const char16_t* path, tagQN_FX2DVECTOR* windowPosition,
                                     tagQN_FX2DVECTOR* windowSize) {
    Reader reader(*this);
    if (!BrvForEachLine(path, kBrvKeywordLineBuffer, [&](std::string_view line) { reader.Line(line); }))
        return 0;
    reader.Finish();
    if (windowPosition) *windowPosition = reader.windowPosition;
    if (windowSize) *windowSize = reader.windowSize;
    // This waits for the whole file because RSB may stand on any line; without one, the name
    // already in the set is used. The result is ignored, so a missing table still leaves the
    // sequence loaded.
    LoadStates(statesTable_.c_str());
    return 1;
}

int CBrvAnimationSet::LoadStates(const char16_t* name) {
    tagQN_STRING path;
    // The table's name may come from the sequence file: a plain name under the base folder.
    if (!name || !BrvIsPlainName(name) || !MakePath(path, name)) return 0;
    uint32_t lines = 0;
    return BrvForEachLine(path.c_str(), kBrvKeywordLineBuffer,
                          [&](std::string_view line) {
                              // This counts lines, not good rows, so a malformed line uses up one
                              // of the eight. The return ends just this callback; later lines are
                              // still handed in and skipped.
                              if (lines++ >= kMaxStates) return;
                              const std::optional<StatesRow> row = ScanStatesRow(line);
                              if (!row) return;
                              // The number of blocks is also the next free row, which keeps file,
                              // name and block under one index. If the second line is malformed,
                              // the third line fills row 1.
                              const uint32_t i = stateBlocks_.Count();
                              if (i >= kMaxStates) return;  // a second table read into the set adds nothing
                              stateFiles_[i] = tagQN_STRING(BrvWiden(row->file));
                              stateNames_[i] = tagQN_STRING(BrvWiden(row->name));
                              CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
                              const bool usable = graphics && IsStateFileName(stateFiles_[i]);
                              // An unusable row still appends a null, because leaving it out would
                              // shift the blocks of later rows against their names.
                              stateBlocks_.Append(
                                  usable ? graphics->CreateStateBlock(stateFiles_[i].c_str(), 1) : nullptr);
                          })
               ? 1
               : 0;
}

void CBrvAnimationSet::ParseIntList(std::string_view text, uint32_t first, uint32_t count) {
    const std::vector<std::u16string> pieces = BrvSplitTabs(BrvWiden(text));
    // The count keeps a long line from spilling into the next group, and the last test keeps it
    // inside the array. With first 32, the three numbers 1, 0, 2 set tracks 32, 33 and 34 and
    // leave 35 onwards alone.
    for (uint32_t i = 0; i < count && i < pieces.size() && first + i < kTrackCount; ++i)
        trackStates_[first + i] = BrvParseInt(pieces[i]);
}
