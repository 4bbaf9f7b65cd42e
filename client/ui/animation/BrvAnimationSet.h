#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/model/CompressibleArray.h"
#include "client/ui/animation/BrvOwnedArray.h"
#include "client/ui/animation/BrvTransform.h"
#include "qn/math/QnMath.h"
#include "qn/string/QnString.h"

struct tagQN_STATEBLOCK;

// One note of a sequence: a pattern placed on a track (0 to 255) from a start time for a duration, in
// milliseconds, starting with a frame (counting from 1), with a transform of its own.
struct CBrvNote : CBrvTransform {
    CBrvNote() = default;
    // A copy takes the transform and the numbers and leaves both names empty.
    CBrvNote(const CBrvNote& other);
    CBrvNote& operator=(const CBrvNote& other);

    int32_t track = 0;
    float startTime = 0.0f;
    float duration = 0.0f;
    int32_t startFrame = 0;
    int32_t loop = 0;       // stored; playback does not read it
    int32_t patternId = 0;  // stored; playback does not read it
    tagQN_STRING animeName;
    tagQN_STRING patternName;
};

// One sequence file (".asq"): its notes, chapter marks, end time, default play mode, per-track mute
// flags and render states, and the state blocks its states table names. File names are relative to the
// base folder all sets share.
class CBrvAnimationSet {
  public:
    static constexpr uint32_t kTrackCount = 256;
    static constexpr uint32_t kMaxStates = 8;
    static constexpr const char16_t* kDefaultStatesTable = u"KQ_2DBRVSTATES.RSB";

    CBrvAnimationSet() = default;
    virtual ~CBrvAnimationSet();
    CBrvAnimationSet(const CBrvAnimationSet&) = delete;
    CBrvAnimationSet& operator=(const CBrvAnimationSet&) = delete;

    // Keeps the folder's full path as the base folder when it exists: 1, else 0 (the old one stays).
    static int SetBaseFolder(const char16_t* folder);
    static const tagQN_STRING& BaseFolder();
    // Forgets the base folder (tests start from none).
    static void ResetBaseFolder();
    // The base folder followed directly by the name: 0 without a base folder.
    static int MakePath(tagQN_STRING& path, const char16_t* name);

    // The sequence file under the base folder, then its states table: 1, or 0 without a base folder or
    // when the file cannot be opened.
    int LoadSequenceFile(const char16_t* name);
    // Reads the sequence file at the full path, reporting its window position and size, then loads the
    // states table: 1 when the file could be opened.
    int ParseSequences(const char16_t* path, tagQN_FX2DVECTOR* windowPosition, tagQN_FX2DVECTOR* windowSize);
    // The states table under the base folder (at most 8 lines): 1 when read.
    int LoadStates(const char16_t* name);
    // Track states from the tab-separated numbers of text, first to first + count - 1 (no further than the
    // last track); tracks without a number keep theirs.
    void ParseIntList(std::string_view text, uint32_t first, uint32_t count);

    int32_t GetDefaultMode() const { return defaultMode_; }
    uint32_t GetNoteCount() const { return notes_.Count(); }
    const CBrvNote* GetNote(uint32_t i) const { return notes_.At(i); }
    float GetEndTime() const { return endTime_; }
    uint32_t GetChapterCount() const { return chapters_.Count(); }
    int32_t GetChapter(uint32_t i) const { return i < chapters_.Count() ? chapters_.Elements()[i] : 0; }
    int32_t IsMuted(uint32_t track) const { return track < kTrackCount ? mute_[track] : 0; }
    int32_t GetTrackState(uint32_t track) const { return track < kTrackCount ? trackStates_[track] : 0; }
    uint32_t GetStateBlockCount() const { return stateBlocks_.Count(); }
    tagQN_STATEBLOCK* GetStateBlock(uint32_t i) const {
        return i < stateBlocks_.Count() ? stateBlocks_.Elements()[i] : nullptr;
    }
    const tagQN_STRING& GetStatesTableName() const { return statesTable_; }
    // The states table's rows as read: its state file and state names.
    const tagQN_STRING& GetStateFile(uint32_t i) const { return stateFiles_[i < kMaxStates ? i : 0]; }
    const tagQN_STRING& GetStateName(uint32_t i) const { return stateNames_[i < kMaxStates ? i : 0]; }

    // Filling a set without a file: the writers' fixtures and the sample resource set.
    void SetDefaultMode(int32_t mode) { defaultMode_ = mode; }
    void SetEndTime(float time) { endTime_ = time; }
    void AddChapter(int32_t time) { chapters_.Append(time); }
    // A note on a track outside 0 to 255 is not taken.
    const CBrvNote* AddNote(std::unique_ptr<CBrvNote> note);
    void SetMuted(uint32_t track, bool muted) {
        if (track < kTrackCount) mute_[track] = muted ? 1 : 0;
    }
    void SetTrackState(uint32_t track, int32_t state) {
        if (track < kTrackCount) trackStates_[track] = state;
    }
    void SetStatesTableName(tagQN_STRING name) { statesTable_ = std::move(name); }

  private:
    class Reader;

    int32_t defaultMode_ = 4;
    CBrvOwnedArray<CBrvNote> notes_;
    CompressibleArray<int32_t> chapters_;
    float endTime_ = 0.0f;
    CompressibleArray<tagQN_STATEBLOCK*> stateBlocks_;
    std::array<int32_t, kTrackCount> mute_{};
    std::array<int32_t, kTrackCount> trackStates_{};
    tagQN_STRING statesTable_{kDefaultStatesTable};
    std::array<tagQN_STRING, kMaxStates> stateFiles_;
    std::array<tagQN_STRING, kMaxStates> stateNames_;
};
