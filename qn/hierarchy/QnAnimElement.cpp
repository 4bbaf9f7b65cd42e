/*
 * Turns a loaded animation into per-frame tracks and samples them. Each track keeps times and
 * poses as parallel arrays, so an index found in one is used in the other. A caller looks a track
 * up by exact frame name, then passes it to Sample.
 */
#include "qn/hierarchy/QnAnimElement.h"

#include <algorithm>

tagQNF_ANIMELEMENT tagQNF_ANIMELEMENT::FromAnimation(const QnAnimation& animation) {
    tagQNF_ANIMELEMENT element;
    element.length = animation.length;
    for (const QnAnimationTrack& source : animation.tracks) {
        Track track{source.frame, {}, {}};
        for (const QnAnimationKey& key : source.keys) {
            tagQN_3DQST pose;
            pose.rotation = {key.rotation[0], key.rotation[1], key.rotation[2], key.rotation[3]};
            pose.scale = {key.scale[0], key.scale[1], key.scale[2]};
            pose.translation = {key.translation[0], key.translation[1], key.translation[2]};
            track.times.push_back(key.time);
            track.poses.push_back(pose);
        }
        element.tracks.push_back(std::move(track));
    }
    return element;
}

const tagQNF_ANIMELEMENT::Track* tagQNF_ANIMELEMENT::GetFrameAnimation(const std::string& frame) const {
    for (const Track& track : tracks) {
        if (track.frame == frame) return &track;
    }
    return nullptr;
}

tagQN_3DQST tagQNF_ANIMELEMENT::Sample(const Track& track, float time) {
    if (track.poses.empty()) return {};
    if (time <= track.times.front()) return track.poses.front();
    if (time >= track.times.back()) return track.poses.back();
    // The two early returns leave time strictly inside the track, so next has a key on both sides.
    // With keys at 0, 10 and 20 and time 15, next is 2 and the blend factor is 0.5. The search
    // needs times in ascending order.
    const size_t next =
        size_t(std::upper_bound(track.times.begin(), track.times.end(), time) - track.times.begin());
    const float t0 = track.times[next - 1], t1 = track.times[next];
    tagQN_3DQST pose;
    pose.Lerp(track.poses[next - 1], track.poses[next], t1 > t0 ? (time - t0) / (t1 - t0) : 0.0f);
    return pose;
}
