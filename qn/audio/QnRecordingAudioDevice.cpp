/*
 * Stands in for a sound output by keeping state and a text log instead of playing anything.
 * Buffers and voices live in maps keyed by handle; a call that changes them also appends a line to
 * calls, so the log follows the order of the calls. The queries IsVoicePlaying and
 * BufferMilliseconds add no line.
 */
#include "qn/audio/QnRecordingAudioDevice.h"

#include "platform/text/NarrowFormat.h"

namespace {

// Callers cast handles to unsigned because %u reads an unsigned int, while Handle is pointer-sized
// and may be wider.
std::string Text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = platform::NarrowVFormatString(format, args);
    va_end(args);
    return text;
}

}  // namespace

bool QnRecordingAudioDevice::Open(int channels, int rate, int bits) {
    // Logged before the outcome is set, so a refused Open shows in calls too.
    calls.push_back(Text("Open %d %d %d", channels, rate, bits));
    open = !noOutput;
    return open;
}

QnAudioDevice::Handle QnRecordingAudioDevice::CreateBuffer(const QnPcm& pcm) {
    // One counter numbers buffers and voices alike: a first buffer gets 1 and a voice on it 2, so
    // a number in the log names one thing.
    const Handle handle = next_++;
    buffers[handle] = {pcm};
    calls.push_back(Text("CreateBuffer %u: %d channels, %d Hz, %u frames", static_cast<unsigned>(handle),
                         pcm.channels, pcm.rate, static_cast<unsigned>(pcm.Frames())));
    return handle;
}

void QnRecordingAudioDevice::DeleteBuffer(Handle buffer) {
    buffers.erase(buffer);
    calls.push_back(Text("DeleteBuffer %u", static_cast<unsigned>(buffer)));
}

int64_t QnRecordingAudioDevice::BufferMilliseconds(Handle buffer) {
    // The given length wins before the lookup, so the buffer need not exist; without it, at throws
    // for an unknown handle.
    if (bufferLengthMs) return *bufferLengthMs;
    const QnPcm& pcm = buffers.at(buffer).pcm;
    // Multiplying first keeps the fraction: 66150 frames at 44100 Hz give 1500, not 1000.
    return pcm.rate > 0 ? static_cast<int64_t>(pcm.Frames()) * 1000 / pcm.rate : 0;
}

QnAudioDevice::Handle QnRecordingAudioDevice::CreateVoice(Handle buffer) {
    // An unknown buffer is refused without a log line and without using up a number.
    if (!buffers.count(buffer)) return 0;
    const Handle handle = next_++;
    Voice voice;
    voice.buffer = buffer;
    voices[handle] = voice;
    calls.push_back(
        Text("CreateVoice %u on %u", static_cast<unsigned>(handle), static_cast<unsigned>(buffer)));
    return handle;
}

void QnRecordingAudioDevice::DeleteVoice(Handle voice) {
    voices.erase(voice);
    calls.push_back(Text("DeleteVoice %u", static_cast<unsigned>(voice)));
}

void QnRecordingAudioDevice::PlayVoice(Handle voice, bool loop) {
    // Throws std::out_of_range for an unknown voice, before anything is logged.
    Voice& played = voices.at(voice);
    played.playing = true;
    played.loop = loop;
    calls.push_back(Text("PlayVoice %u%s", static_cast<unsigned>(voice), loop ? " loop" : ""));
}

void QnRecordingAudioDevice::StopVoice(Handle voice) {
    voices.at(voice).playing = false;
    calls.push_back(Text("StopVoice %u", static_cast<unsigned>(voice)));
}

bool QnRecordingAudioDevice::IsVoicePlaying(Handle voice) {
    const auto found = voices.find(voice);
    // No time passes here: a voice plays until StopVoice or DeleteVoice, even without loop.
    return found != voices.end() && found->second.playing;
}

void QnRecordingAudioDevice::SetVoice3D(Handle voice, const QnVoice3D& p) {
    voices.at(voice).placement = p;
    calls.push_back(Text("SetVoice3D %u%s (%g, %g, %g) distances %g..%g", static_cast<unsigned>(voice),
                         p.positioned ? "" : " unpositioned", p.position.x, p.position.y, p.position.z,
                         static_cast<double>(p.minDistance), static_cast<double>(p.maxDistance)));
}

void QnRecordingAudioDevice::SetVoiceGain(Handle voice, float gain) {
    voices.at(voice).gain = gain;
    calls.push_back(Text("SetVoiceGain %u %.4f", static_cast<unsigned>(voice), static_cast<double>(gain)));
}

void QnRecordingAudioDevice::SetVoiceReverb(Handle voice, float wetGain, float decaySeconds,
                                            float highRatio) {
    // The decay and high ratio are kept in the log line alone.
    voices.at(voice).reverbWet = wetGain;
    calls.push_back(Text("SetVoiceReverb %u %.4f %.3f %.3f", static_cast<unsigned>(voice),
                         static_cast<double>(wetGain), static_cast<double>(decaySeconds),
                         static_cast<double>(highRatio)));
}

void QnRecordingAudioDevice::SetListener(const QnListener& l) {
    listener = l;
    calls.push_back(Text("SetListener (%g, %g, %g) front (%g, %g, %g) top (%g, %g, %g)", l.position.x,
                         l.position.y, l.position.z, l.front.x, l.front.y, l.front.z, l.top.x, l.top.y,
                         l.top.z));
}

void QnRecordingAudioDevice::SetMasterGain(float gain) {
    masterGain = gain;
    calls.push_back(Text("SetMasterGain %.4f", static_cast<double>(gain)));
}
