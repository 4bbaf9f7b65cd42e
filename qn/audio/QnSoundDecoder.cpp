#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "qn/audio/QnAudio.h"

namespace {

// libsndfile reads the file from memory through these.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = Length(user);
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target = file->position + offset;
    if (whence == SEEK_END) target = size + offset;
    file->position = std::clamp<sf_count_t>(target, 0, size);
    return file->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::min(count, Length(user) - file->position);
    if (n <= 0) return 0;
    std::memcpy(destination, file->bytes->data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// A sound a game could hold: at most eight channels and ten minutes at 48 kHz.
constexpr sf_count_t kMaximumFrames = 48000 * 600;
constexpr int kMaximumChannels = 8;

// The Vorbis decoder reads the same memory file, as a stream without seeking.
size_t ReadVorbis(void* destination, size_t size, size_t count, void* user) {
    if (size == 0) return 0;
    const sf_count_t n = Read(destination, static_cast<sf_count_t>(size * count), user);
    return static_cast<size_t>(n) / size;
}

bool StartsWith(const std::vector<uint8_t>& bytes, size_t at, const char (&tag)[5]) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

bool IsOgg(const std::vector<uint8_t>& bytes) { return StartsWith(bytes, 0, "OggS"); }

// A RIFF (or big-endian RIFX, or 64-bit RF64) container of WAVE data: only these reach the general decoder,
// which would otherwise try every format it knows on the bytes.
bool IsWave(const std::vector<uint8_t>& bytes) {
    return (StartsWith(bytes, 0, "RIFF") || StartsWith(bytes, 0, "RIFX") || StartsWith(bytes, 0, "RF64")) &&
           StartsWith(bytes, 8, "WAVE");
}

// Ogg Vorbis goes to the Vorbis decoder itself: a refused stream leaves nothing behind there, where the
// general decoder keeps the header it began to read (some kilobytes per refused file). The stream's first
// link gives the channels and rate, kept apart (the decoder reuses its header for the next link); a later
// link that changes them ends the sound, as a damaged page does.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, QnPcm& pcm) {
    MemoryFile file{&bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{ReadVorbis, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* first = ov_info(&vorbis, -1);
    const int channels = first ? first->channels : 0;
    const long rate = first ? first->rate : 0;
    bool usable = channels > 0 && channels <= kMaximumChannels && rate > 0 && rate <= INT32_MAX;
    std::vector<int16_t> samples;
    const size_t maximumSamples =
        usable ? static_cast<size_t>(kMaximumFrames) * static_cast<size_t>(channels) : 0;
    std::array<char, 8192> buffer;
    while (usable) {
        int link = 0;
        const long got = ov_read(&vorbis, buffer.data(), int(buffer.size()), 0, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a gap in the pages: the stream goes on after it
        if (got <= 0) break;
        const vorbis_info* now = ov_info(&vorbis, link);
        if (!now || now->channels != channels || now->rate != rate) break;
        const size_t count = static_cast<size_t>(got) / sizeof(int16_t);
        if (samples.size() + count > maximumSamples) usable = false;
        if (!usable) break;
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer.data(), count * sizeof(int16_t));
    }
    if (usable) {
        pcm.channels = channels;
        pcm.rate = static_cast<int>(rate);
        samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
        pcm.samples = std::move(samples);
    }
    ov_clear(&vorbis);
    return usable && !pcm.samples.empty();
}

}  // namespace

bool QnDecodeSound(const std::vector<uint8_t>& bytes, QnPcm& pcm) {
    if (IsOgg(bytes)) return DecodeOggVorbis(bytes, pcm);
    if (!IsWave(bytes)) return false;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    MemoryFile file{&bytes};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) return false;
    const bool usable = info.channels > 0 && info.channels <= kMaximumChannels && info.samplerate > 0 &&
                        info.frames > 0 && info.frames <= kMaximumFrames;
    if (usable) {
        pcm.channels = info.channels;
        pcm.rate = info.samplerate;
        pcm.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_short(sound, pcm.samples.data(), info.frames);
        pcm.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
                           static_cast<std::size_t>(info.channels));
    }
    sf_close(sound);
    return usable && !pcm.samples.empty();
}
