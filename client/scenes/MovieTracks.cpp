/*
 * Carries out the keys of a movie track on its element: light tracks write colours into the engine
 * light, effect tracks run scripts and act on the particle set. Apply keeps no state of its own,
 * and an element without the light or set is left alone. Key kinds foreign to a track end in the
 * generic lambda and do nothing.
 */
#include "client/scenes/MovieTracks.h"

#include "client/scenes/MovieElements.h"
#include "qn/graphics/QnLighting.h"
#include "qn/graphics/QnParticles.h"

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

D3DCOLORVALUE& LightColour(D3DLIGHT9& light, std::int32_t component) {
    return component == kMovieDiffuse    ? light.Diffuse
           : component == kMovieSpecular ? light.Specular
                                         : light.Ambient;
}

// The component in the device light and in the colour slot shaders read.
void SetLightColour(tagQN_LIGHT& light, std::int32_t component, const tagQN_4DVECTOR& colour) {
    // LightColour treats an unknown component as ambient and the colour array is indexed with it,
    // so other values stop here.
    if (component < kMovieAmbient || component > kMovieSpecular) return;
    LightColour(light.light, component) = {colour.x, colour.y, colour.z, colour.w};
    light.colours[std::size_t(component)] = colour;
}

tagQN_4DVECTOR Blend(const MovieBlendKey& key, float elapsed) {
    return {key.colour.x + key.rate.x * elapsed, key.colour.y + key.rate.y * elapsed,
            key.colour.z + key.rate.z * elapsed, key.colour.w + key.rate.w * elapsed};
}

}  // namespace

void MovieLightTrack::Apply(MovieElement& element, float time) const {
    tagQN_LIGHT* light = element.Light();
    if (!light) return;
    // Blends start from the track's first frame: a red of 0 with a rate of 0.01 in a track
    // starting at 100 is 0.5 at time 150.
    const float elapsed = time - startFrame;
    for (const MovieTrackKey& key : keys) {
        std::visit(Overloaded{[&](const MovieColourKey& k) { SetLightColour(*light, k.component, k.colour); },
                              [&](const MovieBlendKey& k) {
                                  SetLightColour(*light, k.component, Blend(k, elapsed));
                              },
                              [](const auto&) {}},
                   key);
    }
}

void MovieEffectTrack::Apply(MovieElement& element, float) const {
    tagQN_PARTICLESET* set = element.ParticleSet();
    if (!set) return;
    // Nothing records that a key has run, so each call runs all of them again, in script order.
    for (const MovieTrackKey& key : keys) {
        std::visit(Overloaded{[](const MovieScriptKey& k) { RunMovieEffectScript(k.path); },
                              [&](const MovieRebirthKey&) {
                                  if (tagQN_EMITTERGROUP* first = set->FirstGroup())
                                      set->Rebirth(first, nullptr);
                              },
                              [&](const MovieVolumeKey& k) {
                                  // Tested before the cast, which would turn -1 into 4294967295.
                                  if (k.group < 0) return;
                                  if (tagQN_EMITTERGROUP* group = set->Group(std::uint32_t(k.group)))
                                      group->volume = float(k.volume);
                              },
                              [](const auto&) {}},
                   key);
    }
}
