#include <sndfile.h>

#include <algorithm>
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

}  // namespace

bool QnDecodeSound(const std::vector<uint8_t>& bytes, QnPcm& pcm) {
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
