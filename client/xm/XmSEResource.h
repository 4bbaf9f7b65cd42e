#pragma once

#include <cstdint>
#include <string>

// One sound effect: its sound file, the distances it is heard over, how long it lives and how it is
// chosen and played. The setters refuse (and report) values outside their ranges and keep the old one.
class CXmSEResource {
  public:
    void SetResourceName(const std::u16string& name);
    // Not below the min distance.
    void SetMaxDistance(uint16_t distance);
    // Not above the max distance.
    void SetMinDistance(uint16_t distance);
    // 0 to 100.
    void SetFrequency(int16_t frequency);
    // 0 to 9.
    void SetPriority(uint8_t priority);
    // 0 to 127.
    void SetVolmuRatio(uint8_t ratio);

    const std::u16string& ResourceName() const { return name_; }
    uint16_t MaxDistance() const { return maxDistance_; }
    uint16_t MinDistance() const { return minDistance_; }
    int16_t Frequency() const { return frequency_; }
    uint8_t Priority() const { return priority_; }
    uint8_t VolumeRatio() const { return volumeRatio_; }

    int16_t livingTime = 0;  // 0: none
    uint8_t loop = 0;        // 1: the sound loops
    uint8_t playOnce = 0;    // 1: a one-shot is started only once a channel

  private:
    std::u16string name_ = u"SE";
    uint16_t maxDistance_ = 1;
    uint16_t minDistance_ = 1;
    int16_t frequency_ = 100;
    uint8_t priority_ = 0;
    uint8_t volumeRatio_ = 127;
};
