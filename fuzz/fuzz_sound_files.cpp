// The engine's sound decoder fed untrusted files: whatever a sound or music file holds, decoding either
// refuses it or yields whole frames within the stated bounds.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qn/audio/QnAudio.h"
#include "tests/support/SoundFileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    QnPcm pcm;
    if (QnDecodeSound(file, pcm) &&
        (pcm.channels <= 0 || pcm.samples.size() % static_cast<std::size_t>(pcm.channels)))
        __builtin_trap();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    const auto add = [&](const std::vector<uint8_t>& bytes) {
        seeds.emplace_back(bytes.begin(), bytes.end());
    };
    const auto mono = testsupport::SineSamples(1, 22050, 0.05, 440.0, 0.5);
    const auto stereo = testsupport::SineSamples(2, 11025, 0.05, 220.0, 0.3);
    add(testsupport::WavBytes(mono, 1, 22050));
    add(testsupport::WavBytes(stereo, 2, 11025));
    add(testsupport::OggBytes(mono, 1, 22050));
    add(testsupport::OggBytes(stereo, 2, 11025));
    return seeds;
}
