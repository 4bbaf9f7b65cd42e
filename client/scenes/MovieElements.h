#pragma once

#include <cstdint>
#include <string>

#include "qn/math/QnMath.h"

struct tagQN_LIGHT;
struct tagQNF_DRAWELEMENT;
class tagQN_PARTICLESET;

// The kinds of a cut-scene's elements; an OBJECT's kind is its TYPE ("BS" back scene, "GS" game scene).
enum MovieElementKind : std::int32_t {
    kMoviePlayerKind = 0,
    kMovieBackSceneObjectKind = 1,
    kMovieGameSceneObjectKind = 2,
    kMovieEffectKind = 3,
    kMovieCameraKind = 4,
    kMovieLightKind = 5,
    kMovieNoKind = 6,
};

// One thing a cut-scene moves, named by its LOCATOR: each frame of a scene's animation bearing the name
// places it. The reader hands an element the values of its PATH, NAME and TYPE keys; false fails it.
class MovieElement {
  public:
    explicit MovieElement(std::u16string name) : name_(std::move(name)) {}
    virtual ~MovieElement() = default;
    MovieElement(const MovieElement&) = delete;
    MovieElement& operator=(const MovieElement&) = delete;

    virtual std::int32_t Kind() const { return kMovieNoKind; }
    virtual void Update(const tagQN_3DQST& /*transform*/) {}
    virtual void Draw() {}

    virtual bool SetPath(const std::u16string& /*value*/) { return true; }
    virtual bool SetName(const std::u16string& /*value*/) { return true; }
    virtual bool SetType(const std::u16string& /*value*/) { return true; }

    // What tracks act on; null for the kinds without one.
    virtual tagQN_LIGHT* Light() const { return nullptr; }
    virtual tagQN_PARTICLESET* ParticleSet() const { return nullptr; }

    const std::u16string& Name() const { return name_; }

  private:
    std::u16string name_;
};

// Acts on the own player's model.
class MoviePlayer final : public MovieElement {
  public:
    using MovieElement::MovieElement;
    std::int32_t Kind() const override { return kMoviePlayerKind; }
    void Update(const tagQN_3DQST& transform) override;
    void Draw() override;
};

// A drawn model from the file of its PATH.
class MovieObject final : public MovieElement {
  public:
    using MovieElement::MovieElement;
    ~MovieObject() override;
    std::int32_t Kind() const override { return kind_; }
    void Update(const tagQN_3DQST& transform) override { transform_ = transform; }
    void Draw() override;
    bool SetPath(const std::u16string& value) override;
    bool SetType(const std::u16string& value) override;

  private:
    std::int32_t kind_ = kMovieGameSceneObjectKind;
    tagQN_3DQST transform_;
    tagQNF_DRAWELEMENT* drawElement_ = nullptr;
};

// A particle set that the script of its PATH defines and its NAME finds.
class MovieEffect final : public MovieElement {
  public:
    using MovieElement::MovieElement;
    ~MovieEffect() override;
    std::int32_t Kind() const override { return kMovieEffectKind; }
    void Update(const tagQN_3DQST& transform) override { transform_ = transform; }
    void Draw() override;
    bool SetPath(const std::u16string& value) override;
    bool SetName(const std::u16string& value) override;
    tagQN_PARTICLESET* ParticleSet() const override { return particleSet_; }

  private:
    tagQN_3DQST transform_;
    tagQN_PARTICLESET* particleSet_ = nullptr;
};

// Moves the game-scene and back-scene cameras.
class MovieCamera final : public MovieElement {
  public:
    using MovieElement::MovieElement;
    std::int32_t Kind() const override { return kMovieCameraKind; }
    void Update(const tagQN_3DQST& transform) override;
};

// A directional light of its own NAME, applied in light slot 3.
class MovieLight final : public MovieElement {
  public:
    using MovieElement::MovieElement;
    ~MovieLight() override;
    std::int32_t Kind() const override { return kMovieLightKind; }
    void Update(const tagQN_3DQST& transform) override;
    void Draw() override;
    bool SetName(const std::u16string& value) override;
    tagQN_LIGHT* Light() const override { return light_; }

  private:
    tagQN_3DQST transform_;
    tagQN_LIGHT* light_ = nullptr;
};

// A script an effect or an effect track names: created, run and deleted. False when it does not exist,
// is no plain relative name or defines nothing.
bool RunMovieEffectScript(const std::u16string& path);
// Whether a file name of a cut-scene script is a plain relative name under the resource root.
bool IsPlainMovieResourceName(const std::u16string& path);
