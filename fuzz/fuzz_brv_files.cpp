// The sprite animation's text files, read from untrusted bytes: pattern files, sequence files, the states
// table and the sound list (the first byte picks which). Whatever a file gives, destroying what was read
// leaves no sprite or sound behind, and what loads writes back to text that loads the same.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "client/ui/animation/BrvSoundList.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/support/SoundFileBytes.h"

namespace {

constexpr char kPatterns = 'p', kSequence = 's', kStates = 't', kSounds = 'l';
// Between a sequence written back and its states table (no line of either holds it).
constexpr std::string_view kStatesSplit = "\n--states--\n";

std::vector<uint8_t> SoundBytes() {
    static const std::vector<uint8_t> bytes = testsupport::SoundFileBytes(
        testsupport::SineSamples(1, 8000, 0.005, 440, 0.5), 1, 8000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return bytes;
}

// The text read into a fresh object, written back; no value when it does not load or cannot be written.
std::optional<std::string> PatternsOf(QnMemoryFileSystem& files, const std::string& text) {
    files.AddFile("ANIM/brv/f.brv", text);
    CBrvPatternSet set;
    if (!set.Load(u"ANIM/brv/f.brv")) std::abort();
    return BrvWritePatternFile(set);
}
// The sequence and its states table together.
std::optional<std::string> SequenceOf(QnMemoryFileSystem& files, const std::string& text) {
    files.AddFile("ANIM/f.asq", text);
    CBrvAnimationSet set;
    if (!set.LoadSequenceFile(u"f.asq")) std::abort();
    const std::optional<std::string> sequence = BrvWriteSequenceFile(set);
    const std::vector<CBrvStatesRow> rows = BrvStatesRows(set);
    const std::optional<std::string> states = BrvWriteStatesTable(rows);
    if (!sequence || !states) return std::nullopt;
    return *sequence + std::string(kStatesSplit) + *states;
}
std::optional<std::string> SoundsOf(QnMemoryFileSystem& files, const std::string& text) {
    files.AddFile("ANIM/kq_animsound.bin", text);
    CBrvSoundList list;
    if (!list.Load(u"ANIM/kq_animsound.bin")) std::abort();
    return BrvWriteSoundList(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char reader = char(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    CQnPath paths;
    paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
    paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
    paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    files.AddFile("SE/se.wav", SoundBytes());
    files.AddFile("STATE/add.rss", "ALPHABLENDENABLE = TRUE;");
    files.AddFolder("ANIM");
    block.pFileSystem = &files;
    block.pFile = &factory;
    block.pPath = &paths;
    {
        CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 64, 64);
        block.pGraphics = &graphics;
        CQnDraw2D drawer(graphics);
        tagQN_SPRITESET sprites(graphics, drawer);
        block.pSpriteSet = &sprites;
        auto* device = new QnRecordingAudioDevice();
        CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};
        block.pAudio = &audio;
        CBrvAnimationSet::ResetBaseFolder();
        CBrvAnimationSet::SetBaseFolder(u"ANIM");

        std::optional<std::string> (*readBack)(QnMemoryFileSystem&, const std::string&) = nullptr;
        std::string input = text;
        if (reader == kPatterns) readBack = PatternsOf;
        if (reader == kSequence) readBack = SequenceOf;
        if (reader == kSounds) readBack = SoundsOf;
        if (reader == kStates) {
            files.AddFile("ANIM/KQ_2DBRVSTATES.RSB", text);
            input = "NOTE_ID=0\r\n";
            readBack = SequenceOf;
        }
        if (readBack) {
            const std::optional<std::string> first = readBack(files, input);
            if (first) {
                // A sequence is compared without its states table, which may be any file of the folder
                // (even the sequence itself); a states table goes back in its own file.
                const std::size_t split = first->find(kStatesSplit);
                std::string again = *first;
                if (reader == kSequence) again = first->substr(0, split);
                if (reader == kStates)
                    files.AddFile("ANIM/KQ_2DBRVSTATES.RSB", first->substr(split + kStatesSplit.size()));
                if (reader == kStates) again = input;
                const std::optional<std::string> second = readBack(files, again);
                const bool same = reader == kSequence
                                      ? second && second->substr(0, second->find(kStatesSplit)) == again
                                      : second == first;
                if (!same) std::abort();
            }
            if (sprites.SpriteCount() != 0 || !device->buffers.empty()) std::abort();
        }
        CBrvAnimationSet::ResetBaseFolder();
    }
    QN::g_pGlobal = saved;
    return 0;
}

// Files our writers made: patterns with frames and a sound, a sequence with notes, chapters, mutes and
// states, a states table, and a sound list.
std::vector<std::string> KqFuzzSeeds() {
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    std::vector<std::string> seeds;
    {
        CBrvPatternSet patterns;
        auto pattern = std::make_unique<CBrvPattern>();
        pattern->name = u"LOGO";
        for (int i = 0; i < 2; ++i) {
            auto frame = std::make_unique<CBrvFrame>();
            frame->textureFile = u"logo.dds";
            frame->sourceX = int16_t(16 * i);
            frame->width = 16.0f;
            frame->height = 8.5f;
            frame->colour = 0x80FFFFFF;
            frame->delay = 50;
            frame->sound = 1;
            pattern->frames.Append(std::move(frame));
        }
        patterns.AddPattern(std::move(pattern));
        patterns.AddPattern(std::make_unique<CBrvPattern>());
        seeds.push_back(KqSeed(kPatterns, *BrvWritePatternFile(patterns) + "SOUNDNAME=se.wav\r\n"));

        CBrvAnimationSet sequence;
        sequence.SetEndTime(1000.0f);
        sequence.AddChapter(250);
        sequence.SetMuted(2, true);
        sequence.SetTrackState(1, 1);
        for (int32_t track : {0, 1}) {
            auto note = std::make_unique<CBrvNote>();
            note->track = track;
            note->patternName = u"LOGO";
            note->duration = 500.0f;
            note->scale = {2.0f, 0.5f};
            sequence.AddNote(std::move(note));
        }
        seeds.push_back(KqSeed(kSequence, *BrvWriteSequenceFile(sequence)));
        const std::vector<CBrvStatesRow> rows = {{0, u"add.rss", u"ADD"}, {1, u"missing.rss", u"NONE"}};
        seeds.push_back(KqSeed(kStates, *BrvWriteStatesTable(rows)));

        CBrvSoundList sounds;
        sounds.AddSound(1, u"se.wav");
        sounds.AddSound(2, u"other.wav");
        seeds.push_back(KqSeed(kSounds, *BrvWriteSoundList(sounds)));
    }
    QN::g_pGlobal = saved;
    return seeds;
}
