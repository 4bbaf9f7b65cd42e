/*
 * Plays a cut-scene by sampling the current scene's animation on each update and giving the
 * elements named by its frames their poses. Movie::Update empties the render lists, steps one
 * scene, then starts the passes; in between, MovieScene::Step calls back into Movie::PlaceElement,
 * which runs the track, moves the element and queues it for drawing. The lists hold raw element
 * pointers, so they have to be emptied before the elements are destroyed. A scene looks up its
 * events and elements by name once, at its first step, so both have to be loaded before playback.
 */
#include "client/scenes/Movie.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnAnimElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/string/QnCodePage.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;

// The frame's pose placed by the scene's offset: the offset turns and moves the frame, the scale stays.
tagQN_3DQST Placed(const tagQN_3DQST& pose, const tagQN_3DQST& offset) {
    tagQN_3DQST placed;
    placed.rotation = pose.rotation * offset.rotation;
    // The pose is turned before the offset is added, so the scene turns about its own origin and
    // not about the world's.
    placed.translation = offset.rotation.Rotate(pose.translation) + offset.translation;
    placed.scale = pose.scale;
    return placed;
}

// Both ends count: a track of 10 to 20 holds at 10 and at 20. Where two tracks share a boundary
// frame, Advance decides between them.
bool Contains(const MovieTrack& track, float time) {
    return time >= track.startFrame && time <= track.endFrame;
}

}  // namespace

void MovieRenderLists::Queue(MovieElement& element) {
    switch (element.Kind()) {
        case kMovieBackSceneObjectKind:
            passes_[kMovieBackScenePass].elements.push_back(&element);
            break;
        case kMoviePlayerKind:
        case kMovieGameSceneObjectKind:
            passes_[kMovieGameScenePass].elements.push_back(&element);
            break;
        case kMovieLightKind:
            // The light is set when its turn in the queue comes, so elements queued before it in
            // this pass are drawn before it is applied.
            passes_[kMovieGameScenePass].elements.push_back(&element);
            passes_[kMovieGameScenePass].light = true;
            break;
        case kMovieEffectKind:
            passes_[kMovieEffectsPass].elements.push_back(&element);
            break;
        default:
            break;
    }
}

void MovieRenderLists::StartPasses() {
    for (std::uint32_t pass = 0; pass < kMoviePassCount; ++pass) {
        if (start_ && !passes_[pass].elements.empty()) start_(*this, pass);
    }
}

void MovieRenderLists::DrawPass(std::uint32_t pass) {
    if (pass >= kMoviePassCount) return;
    PassList& list = passes_[pass];
    for (MovieElement* element : list.elements) element->Draw();
    list.elements.clear();
    list.light = false;
}

void MovieRenderLists::Clear() {
    // Every pass is ended, not only those holding elements: a pass emptied by a newer update may still have
    // its draw TCB waiting, and that TCB must not outlive the lists.
    for (std::uint32_t pass = 0; pass < kMoviePassCount; ++pass) {
        if (end_) end_(*this, pass);
        passes_[pass] = {};
    }
    // With the routines gone a second Clear, such as the one in the destructor, just empties lists
    // that are already empty.
    start_ = nullptr;
    end_ = nullptr;
}

void MovieRenderLists::EmptyPasses() {
    for (PassList& list : passes_) {
        list.elements.clear();
        list.light = false;
    }
}

bool MovieEvent::AddTrack(std::unique_ptr<MovieTrack> track) {
    if (!track || track->endFrame < track->startFrame) return false;
    const auto before = [](const std::unique_ptr<MovieTrack>& a, const MovieTrack& b) {
        return a->startFrame < b.startFrame || (a->startFrame == b.startFrame && a->endFrame < b.endFrame);
    };
    // The binary search relies on the order kept here. With 0-10 and 20-30 held, 20-25 goes
    // between them and a second 20-30 is refused; overlapping ranges are accepted.
    const auto at = std::lower_bound(tracks_.begin(), tracks_.end(), *track, before);
    if (at != tracks_.end() && (*at)->startFrame == track->startFrame && (*at)->endFrame == track->endFrame)
        return false;
    tracks_.insert(at, std::move(track));
    return true;
}

void MovieEvent::Reset() {
    cursor_ = 0;
    MovieTrack* first = TrackAt(0);
    // A first track that starts later leaves current_ null while cursor_ already points at it;
    // Advance takes it up when its start is reached.
    current_ = first && Contains(*first, 0.0f) ? first : nullptr;
}

// Moves on by at most one track a call. With tracks 0-10 and 20-30, time 11 moves the cursor to
// the second track but leaves none current until time 20. Once the cursor has passed the last
// track, further calls do nothing until Reset.
void MovieEvent::Advance(float time) {
    if (cursor_ >= tracks_.size()) return;
    MovieTrack* r = current_ ? current_ : TrackAt(cursor_);
    if (!Contains(*r, time)) {
        if (time > r->startFrame) {
            if (++cursor_ >= tracks_.size()) {
                current_ = nullptr;
                return;
            }
            r = TrackAt(cursor_);
        }
        // Only a track that has not started yet is held back. With 0-10, 12-14 and 20-30, a jump
        // from 5 to 16 makes 12-14 current although it is over, so a short track that a long frame
        // skips still gets one step.
        if (time < r->startFrame) r = nullptr;
        current_ = r;
        return;
    }
    // An at-once track gives way here even while time is still in its range, so later steps do not
    // apply it again.
    if (r->IsAtOnce()) {
        current_ = TrackAt(++cursor_);
        return;
    }
    MovieTrack* next = TrackAt(std::size_t(cursor_) + 1);
    // Where ranges overlap the later track takes over as soon as it starts. When none was current,
    // the track at the cursor is taken first, so it is not skipped in favour of the next.
    if (current_ && next && next->startFrame <= time) {
        ++cursor_;
        current_ = next;
    } else {
        current_ = r;
    }
}

MovieScene::MovieScene(tagQNF_ANIMELEMENT* animation) : animation_(animation) {
    if (!animation_) return;
    for (std::size_t track = 0; track < animation_->tracks.size(); ++track) {
        // Unnamed frames are left out, so the index into the animation is stored with the name:
        // for the names A, none, B the bindings hold tracks 0 and 2.
        if (!animation_->tracks[track].frame.empty())
            frames_.push_back({track, QnMultiByteToWide(animation_->tracks[track].frame)});
    }
}

// Either pointer may stay null: without an event the element moves with no track, and without an
// element the event still advances. Anything added after this is not bound, as bound_ prevents a
// second lookup.
void MovieScene::Bind(const Movie& movie) {
    for (FrameBinding& frame : frames_) {
        const auto event = events_.find(frame.name);
        frame.event = event == events_.end() ? nullptr : event->second.get();
        frame.element = movie.FindElement(frame.name);
    }
    bound_ = true;
}

MovieScene::~MovieScene() {
    if (animation_ && QN::g_pGlobal && QN::g_pGlobal->pHierarchy)
        QN::g_pGlobal->pHierarchy->DeleteAnimElement(animation_);
}

bool MovieScene::AddEvent(std::unique_ptr<MovieEvent> event) {
    // The event must not be null, as its name is read at once.
    const std::u16string name = event->Name();
    return events_.try_emplace(name, std::move(event)).second;
}

void MovieScene::Reset() {
    currentTime = startTime;
    for (auto& [name, event] : events_) event->Reset();
}

const MovieEvent* MovieScene::FindEvent(const std::u16string& name) const {
    const auto found = events_.find(name);
    return found == events_.end() ? nullptr : found->second.get();
}

MovieTrack* MovieScene::AdvanceEvent(MovieEvent* event, float time) {
    if (!event) return nullptr;
    // The track is read before the advance, so one that Advance picks in this step is first
    // applied in the next step.
    MovieTrack* before = event->Current();
    event->Advance(time);
    return before;
}

bool MovieScene::Step(float frames, Movie& movie) {
    if (!animation_) return true;
    currentTime += frames;
    const float length = animation_->length;
    // With a length of 100, a currentTime of -5 is sampled at 95 and one of 99.5 at 99, the last
    // frame. The clamp changes just the sampled time; currentTime runs on, and the scene is done
    // once it has passed 99.
    float time = currentTime < 0.0f ? currentTime + length : currentTime;
    time = std::min(time, length - 1.0f);
    if (!bound_) Bind(movie);
    for (const FrameBinding& frame : frames_) {
        // The event advances before the checks below, so its tracks keep pace while the element is
        // hidden or absent.
        const MovieTrack* track = AdvanceEvent(frame.event, time);
        // A hidden element is neither moved nor queued, and its keys do not run.
        if ((track && !track->IsVisible()) || !frame.element) continue;
        const tagQN_3DQST pose = tagQNF_ANIMELEMENT::Sample(animation_->tracks[frame.track], time);
        movie.PlaceElement(*frame.element, Placed(pose, offset), time, track);
    }
    return currentTime > length - 1.0f;
}

void Movie::SetRenderLists(std::unique_ptr<MovieRenderLists> lists) {
    // This also drops elements, scenes and the BGM, so the lists have to be set before anything
    // else is loaded.
    Clear();
    lists_ = std::move(lists);
}

bool Movie::AddElement(std::unique_ptr<MovieElement> element) {
    const std::u16string name = element->Name();
    return elements_.try_emplace(name, std::move(element)).second;
}

MovieElement* Movie::FindElement(const std::u16string& name) const {
    const auto found = elements_.find(name);
    return found == elements_.end() ? nullptr : found->second.get();
}

void Movie::SelectScene(std::int32_t index) {
    // An index out of range is accepted and makes the movie finished, so the next Update returns
    // true without a step.
    sceneIndex_ = index;
    if (!IsFinished()) scenes_[std::size_t(index)]->Reset();
}

bool Movie::Update(float seconds) {
    if (IsFinished()) return true;
    // What an earlier update queued was drawn in its frame or, without a render task, not at all.
    if (lists_) lists_->EmptyPasses();
    // An update of 0.05 seconds is 3 frames. What a scene overruns is not carried over: the next
    // one begins at its own startTime and is first stepped by the following update.
    if (scenes_[std::size_t(sceneIndex_)]->Step(kFramesPerSecond * seconds, *this)) {
        ++sceneIndex_;
        if (!IsFinished()) scenes_[std::size_t(sceneIndex_)]->Reset();
    }
    if (lists_) lists_->StartPasses();
    return IsFinished();
}

void Movie::PlaceElement(MovieElement& element, const tagQN_3DQST& transform, float time,
                         const MovieTrack* track) {
    // The track runs before the move, so a light's Update writes its position and direction over
    // whatever the track left there.
    if (track) track->Apply(element, time);
    element.Update(transform);
    if (lists_) lists_->Queue(element);
}

void Movie::Clear() {
    // The lists go first: their end routines remove draws still waiting, which would otherwise
    // reach elements destroyed below.
    if (lists_) lists_->Clear();
    lists_.reset();
    elements_.clear();
    scenes_.clear();
    sceneIndex_ = 0;
    bgm = -1;
}
