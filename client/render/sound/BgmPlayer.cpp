/*
 * Plays background music in two slots, each with its own audio path, so that one track can fade
 * out while the next is being started. Update drives it each frame: the fade, then the timed
 * states that prepare a slot, then the step to the package's next entry. Loading and starting a
 * segment is left to a worker thread, which gets one request at a time through a shared block
 * guarded by the global lock, with named events to wake it and to answer. The track table has to
 * be loaded before the package table, whose entries are checked against the number of tracks.
 */
#include "client/render/sound/BgmPlayer.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

#include "client/render/DataText.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/file/QnResourceFile.h"
#include "qn/task/QnThread.h"

namespace {

// Reset while the worker is busy with a request and set again when it is done; StopTrack waits on
// it.
constexpr const char* kIdleEvent = "BGM_PLAY_EVENT0";
// Set once the worker has taken a request, and reset when that request is finished.
constexpr const char* kTakenEvent = "BGM_PLAY_EVENT1";
// Wakes the worker when a request is posted, so that it waits instead of polling while there is none.
constexpr const char* kPostedEvent = "BGM_PLAY_POSTED";
constexpr uint32_t kIdleWaitMs = 100;
constexpr uint32_t kEventWaitMs = 20000;
constexpr size_t kMaxNameBytes = 259;
constexpr size_t kMaxLineBytes = 258;
constexpr std::string_view kBlanks = " \t\r\n";
constexpr int kSegmentTries = 4;
constexpr float kFullVolume = 9600.0f;
constexpr float kTrackAloneVolume = -100.0f;
constexpr double kSettleSeconds = 0.5;
constexpr double kHoldSeconds = 10.0;
constexpr float kEntryFadeMs = 2500.0f;

// A malformed number does not reject its record; it counts as 0, which the caller's clamps then
// bring into range, a reverb time of 0 becoming 0.001.
float NumberOrZero(std::string_view word) {
    float value = 0.0f;
    return ParseWhole(word, value) ? value : 0.0f;
}

std::u16string Wide(std::string_view narrow) { return platform::Cp932ToUtf16(narrow); }

std::optional<std::string> ReadText(const char16_t* path) {
    if (!path || !*path) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The main thread's wait for the worker to take a request: the event, or the request already done.
void WaitUntilTaken(platform::NamedEvent& taken, const int32_t& pending) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (taken.Wait(5)) return;
        // The event alone is not enough: the worker resets it on finishing, so a quick request can
        // be taken and done between two waits, and only the cleared flag shows it. The lock is
        // held for this check alone, because the worker needs it to take the request.
        std::lock_guard guard(QnGlobalLock());
        if (pending == 0) return;
    }
}

}  // namespace

std::vector<BgmTrack> ReadBgmTrackTable(std::string_view text) {
    std::vector<BgmTrack> tracks;
    while (tracks.size() < kBgmMaxTracks) {
        std::string_view words[5];
        // Line ends count as blanks like any other, so records are told apart by their five words
        // and not by lines.
        for (std::string_view& word : words) word = NextWord(text, kBlanks);
        // The end of the text, or a last record short of its five words, ends the table.
        if (words[4].empty()) break;
        if (words[0].size() > kMaxNameBytes) words[0] = words[0].substr(0, kMaxNameBytes);
        BgmTrack track{Wide(words[0]), NumberOrZero(words[1]), NumberOrZero(words[2]), NumberOrZero(words[3]),
                       NumberOrZero(words[4])};
        track.gain = std::clamp(track.gain, -96.0f, 0.0f);
        track.reverbMix = std::clamp(track.reverbMix, -96.0f, 0.0f);
        track.reverbTime = std::clamp(track.reverbTime, 0.001f, 3000.0f);
        track.highRatio = std::clamp(track.highRatio, 0.001f, 0.999f);
        tracks.push_back(std::move(track));
    }
    return tracks;
}

std::array<BgmPackage, kBgmMaxPackages> ReadBgmPackageTable(std::string_view text, uint32_t trackCount,
                                                            uint32_t& packageCount) {
    std::array<BgmPackage, kBgmMaxPackages> packages{};
    packageCount = 0;
    // Entries that stand before the first heading go to package 0.
    std::optional<uint32_t> current = 0;
    for (std::string_view line : DataLines(text, kMaxLineBytes)) {
        // A first character above 0x40, from 'A' on in ASCII, makes a heading; digits, a minus and
        // blanks lie below. Bytes from 0x80 up are negative as signed characters, so such a line
        // is read as an entry.
        if (!line.empty() && static_cast<signed char>(line.front()) > 0x40) {
            const std::string_view name = NextWord(line, "\t");
            uint32_t index = 0;
            // Cleared before the index is read, so the entries below a bad heading are dropped
            // instead of joining the previous package.
            current.reset();
            if (!ParseWhole(NextWord(line, kBlanks), index) || index >= kBgmMaxPackages) continue;
            current = index;
            packages[index].name = Wide(name);
            ++packageCount;
            continue;
        }
        int32_t track = 0, repeats = 0;
        float volume = 0.0f;
        if (!current || !ParseWhole(NextWord(line, kBlanks), track) ||
            !ParseWhole(NextWord(line, kBlanks), volume) || !ParseWhole(NextWord(line, kBlanks), repeats))
            continue;
        BgmPackage& package = packages[*current];
        // Only loaded tracks get in, so a stored number can index the track table directly.
        // Entries beyond the package's capacity are dropped.
        if (track < 0 || uint32_t(track) >= trackCount || package.count >= BgmPackage::kMaxEntries) continue;
        package.track[package.count] = track;
        package.volume[package.count] = volume;
        package.repeats[package.count] = repeats;
        ++package.count;
    }
    return packages;
}

// Serves at most one request per call. The block may be read without the lock once the request is
// taken, because HandOver writes it only while none is pending.
void BgmPlayThreadRoutine(void* block) {
    BgmPlayRequest& request = *static_cast<BgmPlayRequest*>(block);
    platform::NamedEvent idle = platform::NamedEvent::Open(kIdleEvent);
    platform::NamedEvent taken = platform::NamedEvent::Open(kTakenEvent);
    bool mine = false;
    {
        std::lock_guard guard(QnGlobalLock());
        mine = request.pending && *request.pending == 1;
        if (mine) {
            // Reset before the other event is set: the main thread goes on as soon as the request
            // is taken, and a StopTrack after that must find the worker marked busy.
            idle.Reset();
            taken.Set();
        } else {
            idle.Set();
        }
    }
    if (!mine) {
        // The wait ends by itself after 100 ms, so control returns to the thread regularly even
        // when nothing is posted.
        platform::NamedEvent::Open(kPostedEvent).Wait(kIdleWaitMs);
        return;
    }
    if ((request.slot == 0 || request.slot == 1) && request.path && request.track != -1 && request.cell &&
        request.audio) {
        tagQN_AUDIOSEGMENT* segment = nullptr;
        {
            std::lock_guard guard(QnGlobalLock());
            segment = *request.cell;
        }
        // A segment is created once per track and slot and then reused from the cache. The
        // creation runs outside the lock, so a slow load does not hold up the main thread's short
        // checks.
        if (!segment) {
            for (int attempt = 0; attempt < kSegmentTries && !segment; ++attempt)
                segment = request.audio->CreateAudioSegment(request.file.c_str(), request.path, 1, 1);
            std::lock_guard guard(QnGlobalLock());
            *request.cell = segment;
        }
        if (segment) {
            // Length and start time are what AdvancePackage measures the entry's end by. When no
            // segment could be made, both keep their earlier values.
            request.length->store(segment->GetLength());
            segment->Play(request.loop == 1 ? 0xFFFFFFFF : 0, request.path);
            request.startTime->store(request.audio->GetMusicTime());
        }
    }
    // Reached for a refused or failed request too; otherwise the flag would stay up and no later
    // request could be written.
    std::lock_guard guard(QnGlobalLock());
    *request.pending = 0;
    taken.Reset();
    idle.Set();
}

BgmPlayer::BgmPlayer()
    : idle_(platform::NamedEvent::Create(kIdleEvent, true, true)),
      taken_(platform::NamedEvent::Create(kTakenEvent, false, false)),
      posted_(platform::NamedEvent::Create(kPostedEvent, false, false)) {}

// The worker is dealt with in the body, while the request block and the events it uses still
// exist; the members are destroyed afterwards.
BgmPlayer::~BgmPlayer() { CQnThread::Delete(worker_); }

int BgmPlayer::LoadReverbTable(const char16_t* path) {
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    // The paths are made even when no table is given. Without audio they are null, and the code
    // that uses a slot checks for that.
    for (tagQN_AUDIOPATH*& slotPath : paths_) slotPath = audio ? audio->CreateAudioPath(3) : nullptr;
    if (!path || !*path) return 0;
    // An unreadable file leaves the earlier tracks in place, and the call still answers 1.
    if (const std::optional<std::string> text = ReadText(path)) tracks_ = ReadBgmTrackTable(*text);
    for (size_t slot = 0; slot < 2; ++slot)
        initSegments_[slot] = audio ? audio->CreateAudioSegment(u"init.sgt", paths_[slot], 1, 1) : nullptr;
    // Only the first load makes the worker; later ones keep it.
    if (!worker_) {
        worker_ = CQnThread::Create(BgmPlayThreadRoutine, &request_, 0, nullptr, 0);
        worker_->Execute();
    }
    return 1;
}

int BgmPlayer::LoadPackageTable(const char16_t* path) {
    const std::optional<std::string> text = ReadText(path);
    if (!text) return 0;
    packages_ = ReadBgmPackageTable(*text, uint32_t(tracks_.size()), packageCount_);
    return 1;
}

void BgmPlayer::Advance() {
    BgmPackage& package = packages_[currentPackage_];
    // Wraps to the first entry after the last. The position is stored in the package as well, so
    // that a later Play can resume there.
    if (++position_ >= package.count) position_ = 0;
    package.position = position_;
}

void BgmPlayer::StartEntry() {
    const BgmPackage& package = packages_[currentPackage_];
    // The slot changes first, so the new volume goes to the new slot and a track still fading
    // keeps its own.
    SwitchSlot();
    currentTrack_ = package.track[position_];
    slotVolume_[slot_] = package.volume[position_];
    // Any repeat count but 0 makes the segment loop; AdvancePackage ends it by the time elapsed.
    loop_ = package.repeats[position_] != 0;
    state_ = kStartInit;
}

int BgmPlayer::Play(uint8_t index) {
    if (index >= kBgmMaxPackages) return 0;
    currentPackage_ = index;
    position_ = packages_[index].position;
    // A track still current is stopped and the package moves on by one entry. After FadeOutCurrent
    // there is none, and the package starts at its stored position.
    if (currentTrack_ != kNone) {
        StopTrack(slot_, currentTrack_);
        Advance();
    }
    StartEntry();
    return 1;
}

int BgmPlayer::PlayByName(std::u16string_view text) {
    // Cleared even when no name matches: a track already playing goes on, but no package moves it
    // forward.
    currentPackage_ = kNone;
    for (uint32_t i = 0; i < kBgmMaxPackages; ++i) {
        const std::u16string& name = packages_[i].name;
        // The text only has to begin with the package's name, and the lowest index wins. Unnamed
        // packages are skipped, since any text begins with an empty name.
        if (!name.empty() && text.starts_with(name)) return Play(uint8_t(i));
    }
    return 0;
}

int BgmPlayer::PlayByNameAlt(std::u16string_view text) {
    // Goes from the last track to the first, so of several matching names the later one in the
    // table wins.
    for (size_t i = tracks_.size(); i-- > 0;) {
        if (text.starts_with(tracks_[i].name)) return PlayTrack(int32_t(i));
    }
    return 0;
}

int BgmPlayer::PlayTrack(int32_t track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return 0;
    // Has to come before the slot and the track change, because it stops what those two name.
    if (currentTrack_ != kNone) StopTrack(slot_, currentTrack_);
    currentTrack_ = track;
    SwitchSlot();
    slotVolume_[slot_] = kTrackAloneVolume;
    loop_ = 1;
    state_ = kStartInit;
    // Without a package AdvancePackage does nothing, so the track loops until something else is
    // played.
    currentPackage_ = kNone;
    return 1;
}

int BgmPlayer::StopCurrent() {
    if (currentTrack_ == kNone) return 0;
    StopTrack(slot_, currentTrack_);
    currentTrack_ = currentPackage_ = kNone;
    // Also drops a start that is still in its waiting states.
    state_ = kIdle;
    return 1;
}

int BgmPlayer::FadeOutCurrent(float milliseconds) {
    if (currentTrack_ == kNone) return 0;
    if (fade_.state != 0) {
        // A fade still running gives way: its track stops at once.
        StopTrack(fade_.slot, fade_.track);
        fade_.state = 0;
    }
    // Copies the slot and track into the fade, so it must run before the current track is cleared
    // below.
    StartFade(milliseconds);
    currentTrack_ = kNone;
    return 1;
}

void BgmPlayer::StartFade(float milliseconds) {
    if (fade_.state != 0) return;
    // Keeps the division by the squared duration away from zero.
    if (milliseconds <= 0.0f) milliseconds = 1.0f;
    fade_.duration = milliseconds;
    fade_.startVolume = slotVolume_[slot_];
    fade_.endVolume = -6000;
    fade_.drop = -1500;
    fade_.slot = slot_;
    fade_.track = currentTrack_;
    // The volume falls with the square of the time, by 1500 at the given duration. From 0 with
    // 2500 ms it is at -1500 after 2500 ms and reaches the end volume of -6000 after 5000 ms.
    fade_.rate = 1500.0f / (milliseconds * milliseconds);
    fade_.timer.Control(0);
    fade_.state = 1;
}

void BgmPlayer::SetSlotVolume(int32_t slot, float volume) {
    if (slot < 0 || slot > 1 || !paths_[slot]) return;
    // Both volumes are shifted to run from 0 at silence to 9600 at full, multiplied, and shifted
    // back. A slot at -600 under a master of -1200 gives 9000 * 8400 / 9600 - 9600 = -1725, and
    // either one at -9600 gives -9600.
    const float mixed = (kFullVolume + volume) * (kFullVolume + masterVolume) / kFullVolume - kFullVolume;
    paths_[slot]->SetVolume(static_cast<int32_t>(mixed), 0);
}

void BgmPlayer::SetMasterVolume(float volume) {
    masterVolume = volume;
    // During a fade nothing is sent from here; UpdateFade applies the new master to the fading
    // slot at its next step.
    if (fade_.state == 0) SetSlotVolume(slot_, slotVolume_[slot_]);
}

int BgmPlayer::StopTrack(int32_t slot, int32_t track) {
    platform::NamedEvent idle = platform::NamedEvent::Open(kIdleEvent);
    if (slot < 0 || slot > 1 || track < 0 || uint32_t(track) >= kBgmMaxTracks) return 0;
    tagQN_AUDIOSEGMENT* segment = nullptr;
    int32_t pending = 0;
    {
        std::lock_guard guard(QnGlobalLock());
        segment = cache_[track][slot];
        pending = pending_;
    }
    if (!segment) return 0;
    // The worker may be about to play this segment, and a stop before that would be undone, so its
    // work is waited for. After 20 seconds the stop is given up and answers 0.
    if (pending == 1 && !idle.Wait(kEventWaitMs)) return 0;
    segment->Stop();
    segment->Unload(paths_[slot]);
    return 1;
}

void BgmPlayer::UpdateFade() {
    // One step per frame: lower the volume until it passes the end, stop the track, then free the
    // fade for the next one.
    switch (fade_.state) {
        case 1: {
            if (!paths_[fade_.slot]) break;
            const float t = fade_.timer.Control(3) * 1000.0f;
            const float volume = fade_.startVolume - fade_.rate * t * t;
            if (volume <= float(fade_.endVolume)) fade_.state = 2;
            slotVolume_[fade_.slot] = volume;
            SetSlotVolume(fade_.slot, volume);
            break;
        }
        case 2:
            StopTrack(fade_.slot, fade_.track);
            fade_.state = 3;
            break;
        case 3:
            fade_.state = 0;
            break;
        default:
            break;
    }
}

void BgmPlayer::HandOver() {
    const bool known = currentTrack_ >= 0 && size_t(currentTrack_) < tracks_.size();
    {
        std::lock_guard guard(QnGlobalLock());
        // Written only while the worker holds no request.
        if (pending_ == 0) {
            request_.audio = QN::g_pGlobal->pAudio;
            request_.path = paths_[slot_];
            // An unknown track gets no cell, which makes the worker finish the request without
            // playing.
            request_.cell = known ? &cache_[currentTrack_][slot_] : nullptr;
            request_.slot = slot_;
            request_.track = known ? currentTrack_ : kNone;
            request_.loop = loop_;
            request_.file = known ? tracks_[currentTrack_].name : std::u16string();
            request_.length = &segmentLength_;
            request_.startTime = &segmentStart_;
            request_.pending = &pending_;
            pending_ = 1;
        }
    }
    // Posted after the lock is released, so the woken worker can take it at once.
    posted_.Set();
    // Holds up the frame until the worker has the request, for at most 20 seconds.
    WaitUntilTaken(taken_, pending_);
}

void BgmPlayer::UpdateState() {
    // A start takes over a second: the init segment plays for half a second, the reverb and volume
    // are applied, another half second passes, and only then does the worker get the track.
    switch (state_) {
        case kStartInit:
            if (initSegments_[slot_]) initSegments_[slot_]->Play(0, paths_[slot_]);
            timer_.Control(0);
            state_ = kSettleInit;
            break;
        case kSettleInit:
            if (timer_.Control(3) > kSettleSeconds) state_ = kApply;
            break;
        case kApply:
            if (paths_[slot_] && currentTrack_ != kNone && size_t(currentTrack_) < tracks_.size()) {
                const BgmTrack& track = tracks_[currentTrack_];
                paths_[slot_]->SetReverbParam(track.gain, track.reverbMix, track.reverbTime, track.highRatio);
                SetSlotVolume(slot_, slotVolume_[slot_]);
                if (initSegments_[slot_]) initSegments_[slot_]->Stop();
            }
            timer_.Control(0);
            state_ = kSettleApply;
            break;
        case kSettleApply:
            if (timer_.Control(3) > kSettleSeconds) state_ = kHandOver;
            break;
        case kHandOver:
            HandOver();
            timer_.Control(0);
            state_ = kHold;
            break;
        case kHold:
            // While the state holds, AdvancePackage does nothing, which gives the worker ten
            // seconds to store the new length and start time before they are compared.
            if (timer_.Control(3) > kHoldSeconds) state_ = kIdle;
            break;
        default:
            break;
    }
}

void BgmPlayer::AdvancePackage() {
    if (state_ != kIdle || currentPackage_ == kNone || !paths_[slot_]) return;
    const BgmPackage& package = packages_[currentPackage_];
    // A package with a single entry has nowhere to go and stays on it.
    if (package.count < 2) return;
    const uint64_t elapsed = static_cast<uint64_t>(paths_[slot_]->GetMusicTime() - segmentStart_.load());
    const uint64_t length = static_cast<uint64_t>(segmentLength_.load());
    const int32_t repeats = package.repeats[position_];
    if (repeats == 0) {
        // An entry without repeats has already run out here, so it is stopped without a fade.
        if (elapsed <= length) return;
        StopTrack(slot_, currentTrack_);
    } else {
        // With 3 repeats of length 1000 the entry fades out once more than 3000 has passed, while
        // the next one starts.
        if (uint64_t(repeats) * length >= elapsed) return;
        FadeOutCurrent(kEntryFadeMs);
    }
    Advance();
    StartEntry();
}

bool BgmPlayer::RequestPending() const {
    std::lock_guard guard(QnGlobalLock());
    return pending_ != 0;
}

void BgmPlayer::Update() {
    UpdateFade();
    UpdateState();
    // Runs last, so an entry it starts takes its first step in the next frame.
    AdvancePackage();
}
