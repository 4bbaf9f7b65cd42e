#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/scenes/MovieElements.h"
#include "client/scenes/MovieTracks.h"
#include "qn/math/QnMath.h"

struct tagQNF_ANIMELEMENT;
class MovieRenderLists;

// The render passes of a cut-scene: 0 back scene ("Rend3DBs"), 1 game scene ("Rend3DGs"), 2 effects
// ("Rend3DFx").
enum MoviePass : std::uint32_t { kMovieBackScenePass = 0, kMovieGameScenePass = 1, kMovieEffectsPass = 2 };
constexpr std::uint32_t kMoviePassCount = 3;
using MoviePassRoutine = void (*)(MovieRenderLists& lists, std::uint32_t pass);

// What each update queues for the render passes, and the routines that start and end a pass.
class MovieRenderLists {
  public:
    struct PassList {
        std::vector<MovieElement*> elements;
        // A light was queued: the pass frees light slot 3 at its end.
        bool light = false;
    };

    MovieRenderLists(MoviePassRoutine start, MoviePassRoutine end) : start_(start), end_(end) {}
    ~MovieRenderLists() { Clear(); }
    MovieRenderLists(const MovieRenderLists&) = delete;
    MovieRenderLists& operator=(const MovieRenderLists&) = delete;

    // Queues the element in its kind's pass; a camera is not drawn.
    void Queue(MovieElement& element);
    // Calls the start routine for each pass that holds elements.
    void StartPasses();
    // Each queued element's Draw in queue order, then the list is emptied.
    void DrawPass(std::uint32_t pass);
    // Empties the lists without drawing.
    void EmptyPasses();
    // The end routine for each pass; the lists are emptied and the routines dropped.
    void Clear();
    const PassList& Pass(std::uint32_t pass) const { return passes_[pass]; }

  private:
    std::array<PassList, kMoviePassCount> passes_;
    MoviePassRoutine start_;
    MoviePassRoutine end_;
};

// The tracks of one element over a scene, sorted by start frame, then end frame.
class MovieEvent {
  public:
    explicit MovieEvent(std::u16string name) : name_(std::move(name)) {}

    // False (and the track is dropped) when its end is below its start or a track of the same range is held.
    bool AddTrack(std::unique_ptr<MovieTrack> track);
    void Reset();
    void Advance(float time);
    MovieTrack* Current() const { return current_; }
    const std::u16string& Name() const { return name_; }
    std::size_t TrackCount() const { return tracks_.size(); }
    MovieTrack* TrackAt(std::size_t index) const {
        return index < tracks_.size() ? tracks_[index].get() : nullptr;
    }

  private:
    std::u16string name_;
    std::vector<std::unique_ptr<MovieTrack>> tracks_;
    MovieTrack* current_ = nullptr;
    std::uint16_t cursor_ = 0;
};

class Movie;

// One animation of a cut-scene and the events of its frames; times in frames (60 a second).
class MovieScene {
  public:
    // Takes the animation element, which it deletes through the engine's hierarchy.
    explicit MovieScene(tagQNF_ANIMELEMENT* animation);
    ~MovieScene();
    MovieScene(const MovieScene&) = delete;
    MovieScene& operator=(const MovieScene&) = delete;

    // False when an event of that name is held (the new one is dropped).
    bool AddEvent(std::unique_ptr<MovieEvent> event);
    void Reset();
    // Moves on by frames and places the movie's elements; true when the scene is done.
    bool Step(float frames, Movie& movie);
    // The event's track as it stood, then the event advanced to time; null without an event.
    static MovieTrack* AdvanceEvent(MovieEvent* event, float time);
    const MovieEvent* FindEvent(const std::u16string& name) const;

    const tagQNF_ANIMELEMENT* Animation() const { return animation_; }
    tagQN_3DQST offset;
    float startTime = 0.0f;
    float currentTime = 0.0f;

  private:
    // A named frame of the animation with the event and the element of its name, found at the first step
    // (the movie's elements and the scene's events are all loaded by then and live as long as the scene).
    struct FrameBinding {
        std::size_t track;
        std::u16string name;
        MovieEvent* event = nullptr;
        MovieElement* element = nullptr;
    };
    void Bind(const Movie& movie);

    tagQNF_ANIMELEMENT* animation_;
    std::vector<FrameBinding> frames_;
    bool bound_ = false;
    std::map<std::u16string, std::unique_ptr<MovieEvent>> events_;
};

// A cut-scene: its elements by name, its scenes in order, the scene playing and the BGM it holds (-1
// none). Played by the area transfer: loaded with PlayMovie, a scene selected, updated each frame until
// finished, cleared.
class Movie {
  public:
    Movie() = default;
    ~Movie() { Clear(); }
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Clears the movie, then takes the lists of a new load.
    void SetRenderLists(std::unique_ptr<MovieRenderLists> lists);
    // False when an element of that name is held.
    bool AddElement(std::unique_ptr<MovieElement> element);
    void AddScene(std::unique_ptr<MovieScene> scene) { scenes_.push_back(std::move(scene)); }
    MovieElement* FindElement(const std::u16string& name) const;
    MovieScene* Scene(std::size_t index) const {
        return index < scenes_.size() ? scenes_[index].get() : nullptr;
    }

    void SelectScene(std::int32_t index);
    // One frame of playback: true when every scene is done.
    bool Update(float seconds);
    bool IsFinished() const { return sceneIndex_ < 0 || std::size_t(sceneIndex_) >= scenes_.size(); }
    void Clear();
    // Runs the track on the element, moves it and queues it.
    void PlaceElement(MovieElement& element, const tagQN_3DQST& transform, float time,
                      const MovieTrack* track);

    std::size_t SceneCount() const { return scenes_.size(); }
    std::size_t ElementCount() const { return elements_.size(); }
    std::int32_t SceneIndex() const { return sceneIndex_; }
    MovieRenderLists* RenderLists() const { return lists_.get(); }

    std::int32_t bgm = -1;

  private:
    std::unique_ptr<MovieRenderLists> lists_;
    std::map<std::u16string, std::unique_ptr<MovieElement>> elements_;
    std::vector<std::unique_ptr<MovieScene>> scenes_;
    std::int32_t sceneIndex_ = 0;
};
