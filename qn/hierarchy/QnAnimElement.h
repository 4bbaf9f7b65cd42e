#pragma once

#include <string>
#include <vector>

#include "qn/formats/AnimationFile.h"
#include "qn/math/QnMath.h"

// An animation element: per frame name a track of rotation, scale and translation keys, and a length in
// frames (60 to the second).
struct tagQNF_ANIMELEMENT {
    struct Track {
        std::string frame;
        std::vector<float> times;
        std::vector<tagQN_3DQST> poses;
    };

    std::u16string name;
    float length = 0.0f;
    std::vector<Track> tracks;

    static tagQNF_ANIMELEMENT FromAnimation(const QnAnimation& animation);
    // The track of the frame of that name, or null.
    const Track* GetFrameAnimation(const std::string& frame) const;
    // The track's pose at time (frames): held before the first key and after the last, linear between.
    static tagQN_3DQST Sample(const Track& track, float time);
};
