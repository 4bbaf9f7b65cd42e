/*
 * Turns pattern sets, sequences, states tables and sound lists back into the text their readers
 * take; it returns strings and writes no file itself. Each writer feeds its lines to a LineWriter,
 * which adds the line ends, converts names to code page 932 and remembers whether a line was too
 * long. If one was, the caller gets no value instead of a partial text. Key names, and the choice
 * between whole and real numbers, have to stay in step with the readers.
 */
#include "client/ui/animation/BrvFileWriters.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/animation/BrvSoundList.h"
#include "client/ui/animation/BrvText.h"
#include "platform/text/Cp932.h"

namespace {

// Collects lines; a line too long for the reader's buffer spoils the text.
class LineWriter {
  public:
    // The limit is one byte below the buffer size and includes the line end: with a buffer of 100,
    // a line ending in CR LF can hold 97 bytes of text. The line end is held as a view, so the
    // characters passed in must outlive the writer.
    explicit LineWriter(int readerBuffer, std::string_view lineEnd = "\r\n")
        : limit_(std::size_t(readerBuffer - 1)), lineEnd_(lineEnd) {}

    void Line(std::string_view line) {
        const std::size_t start = text_.size();
        text_.append(line).append(lineEnd_);
        // The flag is never set back, so one long line refuses the whole text, however many good
        // lines follow.
        if (text_.size() - start > limit_) fits_ = false;
    }
    void Key(std::string_view key, std::string_view value) {
        Line(std::string(key) + "=" + std::string(value));
    }
    void Key(std::string_view key, const tagQN_STRING& value) {
        // Converting first means the length check counts code page 932 bytes, where a Japanese
        // character can take two.
        Key(key, platform::Utf16ToCp932(value.str()));
    }
    void Int(std::string_view key, int64_t value) { Key(key, std::to_string(value)); }
    // A field read as an integer and held as a float.
    void IntOf(std::string_view key, float value) { Int(key, BrvTruncate(value)); }
    // The float's exact value as a double, which the reader's double conversion gives back unchanged.
    void Real(std::string_view key, float value) {
        char digits[64];
        // The shortest digits that give the same double are written, whatever the locale: 0.1f
        // goes out as 0.10000000149011612. No ending null is added, so the length comes from the
        // end pointer.
        const auto end = std::to_chars(digits, digits + sizeof digits, double(value)).ptr;
        Key(key, std::string_view(digits, std::size_t(end - digits)));
    }
    void Hex(std::string_view key, uint32_t value) {
        // Eight digits and the ending null. Small values are padded, so 0xFF8000 becomes 00FF8000.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08X", value);
        Key(key, digits);
    }
    // Callable just on a writer that is given up, since the text is moved out; hence the
    // std::move(out) at the call sites.
    std::optional<std::string> Text() && {
        if (!fits_) return std::nullopt;
        return std::move(text_);
    }

  private:
    std::size_t limit_;
    std::string_view lineEnd_;
    std::string text_;
    bool fits_ = true;
};

// The counterpart of the reader's GroupOf: group 0 has the bare key and group 3 ends in 3. One
// character is enough because the group stays below 8.
std::string GroupKey(std::string_view key, uint32_t group) {
    return group ? std::string(key) + char('0' + group) : std::string(key);
}

// Shared by frames and notes. Scale and rotation keep their exact value, while the centre and
// coordinates go out as whole numbers.
void WriteTransform(LineWriter& out, const CBrvTransform& t) {
    out.Hex("COLOR", t.colour);
    out.Real("SCALE_X", t.scale.x);
    out.Real("SCALE_Y", t.scale.y);
    out.Real("ROTATE", t.rotate);
    out.IntOf("ROTATE_CENTERX", t.rotateCentre.x);
    out.IntOf("ROTATE_CENTERY", t.rotateCentre.y);
    out.IntOf("COORDX", t.coordinate.x);
    out.IntOf("COORDY", t.coordinate.y);
    out.Int("COORD_SYSTEMX", t.coordSystemX);
    out.Int("COORD_SYSTEMY", t.coordSystemY);
}

void WriteRect(LineWriter& out, std::string_view prefix, const CBrvRect& r) {
    const std::string p(prefix);
    out.IntOf(p + "X", r.x);
    out.IntOf(p + "Y", r.y);
    out.IntOf(p + "W", r.w);
    out.IntOf(p + "H", r.h);
}

void WriteFrame(LineWriter& out, uint32_t number, const CBrvFrame& f) {
    out.Int("FRAME_NUMBER", number);
    // Empty names leave their line out here, unlike a note's names, which are written even when
    // empty.
    if (!f.textureFile.IsEmpty()) out.Key("FILENAME", f.textureFile);
    if (!f.winTitle.IsEmpty()) out.Key("WIN_TITLE", f.winTitle);
    out.Int("SRC_X", f.sourceX);
    out.Int("SRC_Y", f.sourceY);
    out.Real("WIDTH", f.width);
    out.Real("HEIGHT", f.height);
    out.Int("DELAY", f.delay);
    out.Int("SOUND", f.sound);
    out.Real("DEST_X", f.offset.x);
    out.Real("DEST_Y", f.offset.y);
    WriteTransform(out, f);
    out.Int("ROTATE_TYPE", f.rotateType);
    out.Int("COLOR_TYPE", f.colourType);
    out.Int("SCALE_TYPE", f.scaleType);
    out.Int("OFFSET_TYPE", f.offsetType);
    out.Int("COORD_TYPE", f.coordType);
    WriteRect(out, "COLI_RECT_", f.collision);
    WriteRect(out, "CATCH_", f.catchRect);
    WriteRect(out, "ATTACK_", f.attack);
}

}  // namespace

std::optional<std::string> BrvWritePatternFile(const CBrvPatternSet& set) {
    LineWriter out(kBrvKeywordLineBuffer);
    for (const auto& pattern : set.Patterns()) {
        // The name comes before its frames, whose lines do not say which pattern they belong to.
        out.Key("PATTERN_NAME", pattern->name);
        for (uint32_t i = 0; i < pattern->frames.Count(); ++i) WriteFrame(out, i, *pattern->frames.At(i));
    }
    for (uint32_t i = 0; i < set.Sounds().Count(); ++i) out.Key("SOUNDNAME", set.Sounds().At(i)->fileName);
    return std::move(out).Text();
}

// The window position and size a sequence file may carry are reported by the reader but not held
// in the set, so no WIN_ lines come out.
std::optional<std::string> BrvWriteSequenceFile(const CBrvAnimationSet& set) {
    LineWriter out(kBrvKeywordLineBuffer);
    out.Int("LOOP_STYLE", set.GetDefaultMode());
    out.IntOf("SEQ_ENDTIME", set.GetEndTime());
    for (uint32_t i = 0; i < set.GetChapterCount(); ++i) out.Int("CHAPTER", set.GetChapter(i));
    out.Key("RSB", set.GetStatesTableName());
    constexpr uint32_t kGroups = CBrvAnimationSet::kTrackCount / 32;
    for (uint32_t group = 0; group < kGroups; ++group) {
        uint32_t bits = 0;
        bool anyState = false;
        std::string states;
        for (uint32_t k = 0; k < 32; ++k) {
            const uint32_t track = group * 32 + k;
            bits |= uint32_t(set.IsMuted(track) ? 1 : 0) << k;
            anyState = anyState || set.GetTrackState(track) != 0;
            states += (k ? "\t" : "") + std::to_string(set.GetTrackState(track));
        }
        // The cast makes the number negative when the group's last track is muted: bit 31 alone
        // gives -2147483648, which the reader turns back into the same bits. A group without mutes
        // needs no line, as a new set starts with zeros.
        if (bits) out.Int(GroupKey("TRACK_MUTE", group), int32_t(bits));
        // One state other than 0 brings out the whole group of 32, because a number's place in the
        // line tells its track.
        if (anyState) out.Key(GroupKey("TRACK_STATE", group), states);
    }
    for (uint32_t i = 0; i < set.GetNoteCount(); ++i) {
        const CBrvNote& n = *set.GetNote(i);
        // This must come first in each note: the reader starts a new record at NOTE_ID and would
        // give earlier lines to the previous note.
        out.Int("NOTE_ID", i);
        out.Key("ANIME_NAME", n.animeName);
        out.Key("PATTERN_NAME", n.patternName);
        out.Int("PATTERN_ID", n.patternId);
        out.Int("TRACK", n.track);
        out.IntOf("START_POS", n.startTime);
        out.IntOf("DURATION", n.duration);
        out.Int("START_FRAME", n.startFrame);
        out.Int("LOOP", n.loop);
        // Written whole because the reader takes a note's offset as an integer, whereas a frame's
        // offset goes out as a real number.
        out.IntOf("OFFSET_X", n.offset.x);
        out.IntOf("OFFSET_Y", n.offset.y);
        WriteTransform(out, n);
    }
    return std::move(out).Text();
}

// The set's reader splits rows at white space, so file and name must be non-empty and free of
// spaces: "my state" would come back as "my". It also looks at no more than the first eight lines.
std::optional<std::string> BrvWriteStatesTable(std::span<const CBrvStatesRow> rows) {
    LineWriter out(kBrvKeywordLineBuffer);
    for (const CBrvStatesRow& row : rows)
        out.Line(std::to_string(row.number) + "\t" + platform::Utf16ToCp932(row.file.str()) + "\t" +
                 platform::Utf16ToCp932(row.name.str()));
    return std::move(out).Text();
}

std::vector<CBrvStatesRow> BrvStatesRows(const CBrvAnimationSet& set) {
    std::vector<CBrvStatesRow> rows;
    // Rows whose state block is null are included, so the table keeps its row order when written
    // again. Numbers are given afresh from 0, as the set does not keep those it read.
    for (uint32_t i = 0; i < set.GetStateBlockCount(); ++i)
        rows.push_back({int32_t(i), set.GetStateFile(i), set.GetStateName(i)});
    return rows;
}

std::optional<std::string> BrvWriteSoundList(const CBrvSoundList& list) {
    // The reader takes off only the last line-end character, so these lines end in a line feed alone.
    LineWriter out(kBrvSoundLineBuffer, "\n");
    for (const auto& entry : list.Entries())
        out.Line(std::to_string(int32_t(entry->id)) + "\t" + platform::Utf16ToCp932(entry->fileName.str()));
    return std::move(out).Text();
}
