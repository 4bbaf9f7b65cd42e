/*
 * Generates a tone as 16-bit samples and encodes samples into a complete sound file without
 * touching the disk. SoundFileBytes does the encoding: libsndfile writes through callbacks that
 * act on a growing byte vector with a position, and WavBytes and OggBytes choose the format for
 * it.
 */
#pragma once
// Sound files written in memory (WAV or Ogg Vorbis), for fixtures of the engine's sound.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace testsupport {

// A sine of the frequency at the amplitude (0 to 1), the same in every channel.
inline std::vector<int16_t> SineSamples(int channels, int rate, double seconds, double frequency,
                                        double amplitude) {
    // A fraction of a frame is dropped: 0.00015 seconds at 10000 Hz gives one frame.
    const auto frames = static_cast<std::size_t>(rate * seconds);
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        // Channels are interleaved, so frame 3 of a stereo sound fills samples 6 and 7.
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<int16_t>(value);
    }
    return samples;
}

// The samples as a file of the format (SF_FORMAT_WAV | SF_FORMAT_PCM_16, or SF_FORMAT_OGG |
// SF_FORMAT_VORBIS).
inline std::vector<uint8_t> SoundFileBytes(const std::vector<int16_t>& samples, int channels, int rate,
                                           int format) {
    struct Memory {
        std::vector<uint8_t> bytes;
        sf_count_t position = 0;
    } memory;
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) {
        return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes.size());
    };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        auto* m = static_cast<Memory*>(user);
        const auto size = static_cast<sf_count_t>(m->bytes.size());
        // The third case counts from the end, so an offset of -4 in 100 bytes leads to 96.
        m->position = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->position + offset : size + offset;
        return m->position;
    };
    io.read = [](void* destination, sf_count_t count, void* user) {
        auto* m = static_cast<Memory*>(user);
        // Less than asked is returned near the end, and 0 at or past it.
        const sf_count_t n = std::min(count, static_cast<sf_count_t>(m->bytes.size()) - m->position);
        if (n <= 0) return sf_count_t{0};
        std::memcpy(destination, m->bytes.data() + m->position, static_cast<std::size_t>(n));
        m->position += n;
        return n;
    };
    io.write = [](const void* source, sf_count_t count, void* user) {
        auto* m = static_cast<Memory*>(user);
        const auto end = static_cast<std::size_t>(m->position + count);
        // Grows but never shrinks, because the encoder may seek back to rewrite a header: 8 bytes
        // at position 40 of 100 leave the size at 100.
        if (m->bytes.size() < end) m->bytes.resize(end);
        std::memcpy(m->bytes.data() + m->position, source, static_cast<std::size_t>(count));
        m->position += count;
        return count;
    };
    io.tell = [](void* user) { return static_cast<Memory*>(user)->position; };
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    // An empty result means libsndfile refused the format, rate or channel count.
    if (!file) return {};
    // The count is in frames, not samples: 96 stereo samples are 48 frames.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    // Closing finishes the file through the callbacks, so the bytes are complete just after it.
    sf_close(file);
    return memory.bytes;
}

inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int rate) {
    return SoundFileBytes(samples, channels, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

inline std::vector<uint8_t> OggBytes(const std::vector<int16_t>& samples, int channels, int rate) {
    return SoundFileBytes(samples, channels, rate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

}  // namespace testsupport
