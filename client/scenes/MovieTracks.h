#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "qn/math/QnMath.h"

class MovieElement;

// The colour components a light key sets.
enum MovieLightComponent : std::int32_t { kMovieAmbient = 0, kMovieDiffuse = 1, kMovieSpecular = 2 };

// The light's component becomes the colour.
struct MovieColourKey {
    std::int32_t component = kMovieAmbient;
    tagQN_4DVECTOR colour;
};
// The light's component becomes colour + rate x (time since the track's start), unclamped.
struct MovieBlendKey {
    std::int32_t component = kMovieAmbient;
    tagQN_4DVECTOR colour;
    tagQN_4DVECTOR rate;
};
// Runs an engine script (the declarative particle keywords only).
struct MovieScriptKey {
    std::u16string path;
};
// Restarts the particle set's first emitter group.
struct MovieRebirthKey {};
// Sets the volume of one emitter group.
struct MovieVolumeKey {
    std::int32_t group = 0;
    std::int32_t volume = 0;
};
using MovieTrackKey =
    std::variant<MovieColourKey, MovieBlendKey, MovieScriptKey, MovieRebirthKey, MovieVolumeKey>;

// A frame range of an event, from startFrame to endFrame (both included), with the keys it runs on its
// element while current and whether the element is shown.
class MovieTrack {
  public:
    static constexpr float kNoEnd = std::numeric_limits<float>::max();

    virtual ~MovieTrack() = default;
    virtual bool IsVisible() const { return true; }
    virtual bool IsAtOnce() const { return false; }
    virtual void Apply(MovieElement& /*element*/, float /*time*/) const {}

    float startFrame = 0.0f;
    float endFrame = kNoEnd;
    // RENDENABLE; ATONCE for effect tracks.
    bool renderEnable = true;
    bool atOnce = false;
    std::vector<MovieTrackKey> keys;
};

// Colours of the element's engine light.
class MovieLightTrack final : public MovieTrack {
  public:
    bool IsVisible() const override { return renderEnable; }
    void Apply(MovieElement& element, float time) const override;
};

class MovieObjectTrack final : public MovieTrack {
  public:
    bool IsVisible() const override { return renderEnable; }
};

// Scripts, rebirths and volumes of the element's particle set.
class MovieEffectTrack final : public MovieTrack {
  public:
    bool IsVisible() const override { return renderEnable; }
    bool IsAtOnce() const override { return atOnce; }
    void Apply(MovieElement& element, float time) const override;
};
