#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/NamedEvent.h"
#include "qn/time/QnControlTimer.h"

class CQnAudio;
struct tagQN_AUDIOPATH;
struct tagQN_AUDIOSEGMENT;
struct tagQN_THREAD;

// One track of "BGM/KQMUreverb.bin": the segment file and its reverb (gain and mix in dB, time in ms, the
// high-frequency ratio), clamped to [-96, 0], [-96, 0], [0.001, 3000] and [0.001, 0.999].
struct BgmTrack {
    std::u16string name;
    float gain = 0.0f;
    float reverbMix = 0.0f;
    float reverbTime = 0.0f;
    float highRatio = 0.0f;
    bool operator==(const BgmTrack&) const = default;
};

// One play list of "BGM/KQMUpackage.bin": entries of a track, a volume and a repeat count.
struct BgmPackage {
    static constexpr uint32_t kMaxEntries = 100;
    std::u16string name;
    std::array<int32_t, kMaxEntries> track{};
    std::array<float, kMaxEntries> volume{};
    std::array<int32_t, kMaxEntries> repeats{};
    uint32_t count = 0;
    // The entry that plays or played last.
    uint32_t position = 0;
};

constexpr uint32_t kBgmMaxTracks = 128;
constexpr uint32_t kBgmMaxPackages = 100;

// The track table (text in code page 932): groups of five words to the end, a name of at most 259 bytes
// and four numbers (a number that does not parse counts as 0). At most 128 tracks.
std::vector<BgmTrack> ReadBgmTrackTable(std::string_view text);
// The package table (text in code page 932, lines of at most 258 bytes, the last line end cut off): a line
// whose first byte is above "@" is a header "name<TAB>index", any other line an entry
// "track<TAB>volume<TAB>repeats" of the package of the last header (0 before any). Headers with an index
// outside 0 to 99, entries past 100, entries of a track the table lacks and lines that do not parse are
// rejected (the entries after a rejected header with it).
std::array<BgmPackage, kBgmMaxPackages> ReadBgmPackageTable(std::string_view text, uint32_t trackCount,
                                                            uint32_t& packageCount);

// What the main thread hands the music worker: one segment to load and start on a slot's audio path.
struct BgmPlayRequest {
    CQnAudio* audio = nullptr;
    tagQN_AUDIOPATH* path = nullptr;
    tagQN_AUDIOSEGMENT** cell = nullptr;
    int32_t slot = -1;
    int32_t track = -1;
    int32_t loop = 0;
    std::u16string file;
    std::atomic<int64_t>* length = nullptr;
    std::atomic<int64_t>* startTime = nullptr;
    int32_t* pending = nullptr;
};

// The music worker's routine: takes a pending request, loads its segment when the cache has none (four
// tries), plays it and notes its length and start time.
void BgmPlayThreadRoutine(void* request);

// The background music: streamed segments from "BGM", one at a time on one of two audio slots in turn, with
// per-track reverb, a quadratic fade-out and packages that advance by themselves. Loading and starting a
// segment happens on the engine thread that runs BgmPlayThreadRoutine; everything else on the main thread,
// once a frame through Update.
class BgmPlayer {
  public:
    enum State : int32_t { kIdle, kStartInit, kSettleInit, kApply, kSettleApply, kHandOver, kHold };
    static constexpr int32_t kNone = -1;

    BgmPlayer();
    ~BgmPlayer();
    BgmPlayer(const BgmPlayer&) = delete;
    BgmPlayer& operator=(const BgmPlayer&) = delete;

    // The track table and the audio paths, init segments and worker; 0 for no path.
    int LoadReverbTable(const char16_t* path);
    int LoadPackageTable(const char16_t* path);

    // The package from its saved entry; 255 plays nothing (0).
    int Play(uint8_t package);
    // The first package whose name begins the text; the last track whose name does.
    int PlayByName(std::u16string_view text);
    int PlayByNameAlt(std::u16string_view text);
    // One track on its own, looping, at volume -100.
    int PlayTrack(int32_t track);
    int StopCurrent();
    // No package any more: what plays goes on without advancing.
    void ClearCurrentPackage() { currentPackage_ = kNone; }
    int FadeOutCurrent(float milliseconds);
    void Update();
    void SetSlotVolume(int32_t slot, float volume);
    // The master volume (hundredths of a decibel, -9600 silent), taken at once by the playing slot unless
    // it is fading out.
    void SetMasterVolume(float volume);
    int StopTrack(int32_t slot, int32_t track);

    int32_t State() const { return state_; }
    // Whether the worker has a request it has not finished.
    bool RequestPending() const;
    int32_t CurrentTrack() const { return currentTrack_; }
    int32_t CurrentPackage() const { return currentPackage_; }
    int32_t FadeState() const { return fade_.state; }
    const BgmPackage& Package(uint32_t index) const { return packages_[index]; }

    float masterVolume = 0.0f;

  private:
    struct Fade {
        tagQN_CONTROLTIMER timer;
        int32_t state = 0;
        float rate = 0.0f;
        float duration = 0.0f;
        float startVolume = 0.0f;
        int32_t endVolume = -6000;
        int32_t drop = -1500;
        int32_t track = kNone;
        int32_t slot = 0;
    };
    void StartEntry();
    void Advance();
    void SwitchSlot() { slot_ ^= 1; }
    void StartFade(float milliseconds);
    void UpdateFade();
    void UpdateState();
    void AdvancePackage();
    void HandOver();

    tagQN_CONTROLTIMER timer_;
    std::vector<BgmTrack> tracks_;
    int32_t currentTrack_ = kNone;
    int32_t slot_ = 0;
    int32_t state_ = kIdle;
    std::atomic<int64_t> segmentStart_{0};
    std::atomic<int64_t> segmentLength_{0};
    std::array<tagQN_AUDIOPATH*, 2> paths_{};
    std::array<std::array<tagQN_AUDIOSEGMENT*, 2>, kBgmMaxTracks> cache_{};
    std::array<tagQN_AUDIOSEGMENT*, 2> initSegments_{};
    std::array<float, 2> slotVolume_{};
    Fade fade_;
    std::array<BgmPackage, kBgmMaxPackages> packages_{};
    uint32_t packageCount_ = 0;
    int32_t currentPackage_ = kNone;
    uint32_t position_ = 0;
    int32_t loop_ = 0;
    tagQN_THREAD* worker_ = nullptr;
    BgmPlayRequest request_;
    int32_t pending_ = 0;
    platform::NamedEvent idle_;
    platform::NamedEvent taken_;
    platform::NamedEvent posted_;
};
