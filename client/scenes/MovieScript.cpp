/*
 * Turns a cut-scene script into the contents of a Movie: the file becomes lines of tokens, and one
 * forward cursor, at_, walks them through nested readers for the DATA section, the scenes, their
 * events and the tracks. A block reader leaves the cursor after its END line, so its caller goes
 * on without stepping. Faults in elements, animations or section structure stop the load, whereas
 * a faulty track is dropped alone. Elements and scenes join the movie as they are read, so a later
 * fault does not take them back.
 */
#include "client/scenes/MovieScript.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/scenes/MovieRendPass.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmParser.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/hierarchy/QnAnimElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/string/QnCodePage.h"
#include "qn/string/QnString.h"

namespace {

using Line = CXmTokenList;

// A token of the line, or null past its end.
const std::u16string* Token(const Line& line, std::size_t index) {
    return line.GetItem(std::uint32_t(index));
}
bool TokenIs(const Line& line, std::size_t index, std::u16string_view text) {
    const std::u16string* token = Token(line, index);
    return token && *token == text;
}
std::int32_t Integer(const std::u16string& token) { return tagQN_STRING(token).Long(); }
// A word that is no number ("nan", "inf" included) reads 0; a number beyond the float range its end.
float Number(const std::u16string& token) {
    const double value = tagQN_STRING(token).Double();
    if (!std::isfinite(value)) return 0.0f;
    // Clamped while still a double, since converting a value outside the float range is undefined
    // behaviour: 1e50 becomes FLT_MAX.
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

// The element keywords of the DATA section and which of the keys act on their kind.
struct ElementKind {
    std::u16string_view keyword;
    std::function<std::unique_ptr<MovieElement>(std::u16string)> make;
    // A NAME or TYPE key on a kind that does not take it is passed over, not a fault.
    bool takesName;
    bool takesType;
};

template <class Element>
std::unique_ptr<MovieElement> Make(std::u16string name) {
    return std::make_unique<Element>(std::move(name));
}

const ElementKind kElementKinds[] = {
    {u"LIGHT", Make<MovieLight>, true, false},    {u"CAMERA", Make<MovieCamera>, false, false},
    {u"PLAYER", Make<MoviePlayer>, false, false}, {u"EFFECT", Make<MovieEffect>, true, false},
    {u"OBJECT", Make<MovieObject>, false, true},
};

const ElementKind* FindElementKind(const std::u16string& keyword) {
    for (const ElementKind& kind : kElementKinds) {
        if (kind.keyword == keyword) return &kind;
    }
    return nullptr;
}

// "( r , g , b )" from index on; alpha 1.
std::optional<tagQN_4DVECTOR> Colour(const Line& line, std::size_t index) {
    // Seven tokens: the brackets at index and index + 6, the numbers at + 1, + 3 and + 5. What
    // separates the numbers is not checked.
    if (!TokenIs(line, index, u"(") || !TokenIs(line, index + 6, u")")) return std::nullopt;
    const std::u16string* r = Token(line, index + 1);
    const std::u16string* g = Token(line, index + 3);
    const std::u16string* b = Token(line, index + 5);
    if (!r || !g || !b) return std::nullopt;
    return tagQN_4DVECTOR{Number(*r), Number(*g), Number(*b), 1.0f};
}

// A word other than TRUE or FALSE keeps the old value; only a missing token gives nullopt, which
// fails the track line.
std::optional<bool> Flag(const Line& line, std::size_t index, bool old) {
    const std::u16string* value = Token(line, index);
    if (!value) return std::nullopt;
    return *value == u"TRUE" ? true : *value == u"FALSE" ? false : old;
}

enum class TrackKind { Light, Object, Effect };

std::unique_ptr<MovieTrack> MakeTrack(TrackKind kind) {
    switch (kind) {
        case TrackKind::Light:
            return std::make_unique<MovieLightTrack>();
        case TrackKind::Effect:
            return std::make_unique<MovieEffectTrack>();
        default:
            return std::make_unique<MovieObjectTrack>();
    }
}

// Reads one track line's keys into the track; false fails the line.
bool ReadTrackLine(const Line& line, TrackKind kind, MovieTrack& track) {
    // Each branch steps over the tokens it used. An unknown word moves the walk on by one, so the
    // separator and value behind an unknown key are tried as keys too.
    for (std::size_t at = 0; at < line.Count();) {
        const std::u16string& key = *Token(line, at);
        if (key == u"SFRAME" || key == u"EFRAME") {
            const std::u16string* value = Token(line, at + 2);
            if (!value) return false;
            (key == u"SFRAME" ? track.startFrame : track.endFrame) = Number(*value);
            at += 3;
        } else if (key == u"RENDENABLE" || (kind == TrackKind::Effect && key == u"ATONCE")) {
            bool& flag = key == u"RENDENABLE" ? track.renderEnable : track.atOnce;
            const std::optional<bool> value = Flag(line, at + 2, flag);
            if (!value) return false;
            flag = *value;
            at += 3;
        } else if (kind == TrackKind::Light &&
                   (key == u"AMBIENT" || key == u"DIFFUSE" || key == u"SPECULAR")) {
            const std::int32_t component = key == u"AMBIENT"   ? kMovieAmbient
                                           : key == u"DIFFUSE" ? kMovieDiffuse
                                                               : kMovieSpecular;
            const std::u16string* form = Token(line, at + 1);
            if (!form) return false;
            if (*form == u"=") {
                const std::optional<tagQN_4DVECTOR> colour = Colour(line, at + 2);
                if (!colour) return false;
                track.keys.push_back(MovieColourKey{component, *colour});
                at += 9;
            } else if (*form == u"BLEND") {
                const std::optional<tagQN_4DVECTOR> from = Colour(line, at + 2);
                if (!from || !TokenIs(line, at + 9, u"TO")) return false;
                const std::optional<tagQN_4DVECTOR> to = Colour(line, at + 10);
                // Uses the frame range read so far, so SFRAME and EFRAME must stand before BLEND,
                // on this line or an earlier one of the track. Without an EFRAME the end is kNoEnd
                // and the rate is close to zero.
                const float frames = track.endFrame - track.startFrame;
                if (!to || frames == 0.0f) return false;
                // The change per unit of time: from frame 100 to 200, a blend from ( 0 , 0 , 0 )
                // to ( 1 , 0.5 , 0 ) gives 0.01, 0.005 and 0. Both alphas are 1, so the alpha rate
                // is 0.
                const tagQN_4DVECTOR rate{(to->x - from->x) / frames, (to->y - from->y) / frames,
                                          (to->z - from->z) / frames, (to->w - from->w) / frames};
                track.keys.push_back(MovieBlendKey{component, *from, rate});
                at += 17;
            } else {
                at += 1;
            }
        } else if (kind == TrackKind::Effect && key == u"PATH") {
            const std::u16string* path = Token(line, at + 2);
            if (!path || !IsPlainMovieResourceName(*path)) return false;
            track.keys.push_back(MovieScriptKey{*path});
            // Overrides an ATONCE = FALSE that came before the PATH; one that comes after it still
            // wins. REBIRTH below works the same way.
            track.atOnce = true;
            at += 3;
        } else if (kind == TrackKind::Effect && key == u"REBIRTH") {
            track.keys.push_back(MovieRebirthKey{});
            track.atOnce = true;
            at += 2;
        } else if (kind == TrackKind::Effect && key == u"EMITTERPARAM") {
            const std::u16string* group = Token(line, at + 2);
            const std::u16string* volumeWord = Token(line, at + 5);
            if (!group || !volumeWord) return false;
            // A parameter other than VOLUME is no fault: the walk goes on at the next token. The
            // line still needs six tokens from the key on.
            if (*volumeWord != u"VOLUME") {
                at += 1;
                continue;
            }
            const std::u16string* volume = Token(line, at + 7);
            if (!volume) return false;
            track.keys.push_back(MovieVolumeKey{Integer(*group), Integer(*volume)});
            at += 9;
        } else {
            at += 1;
        }
    }
    return true;
}

// Walks the parsed lines of one script into the movie.
class ScriptReader {
  public:
    ScriptReader(const CXmParser& lines, Movie& movie) : lines_(lines), movie_(movie) {}

    // Lines outside a DATA or SCENE section are skipped, so a file without sections succeeds and
    // adds nothing. A bare BEGIN between sections fails.
    bool Read() {
        while (at_ < lines_.Count()) {
            const Line& line = Current();
            if (TokenIs(line, 0, u"BEGIN")) {
                if (line.Count() < 2) return false;
                if (TokenIs(line, 1, u"DATA")) {
                    ++at_;
                    if (!ReadData()) return false;
                    continue;
                }
                if (TokenIs(line, 1, u"SCENE")) {
                    ++at_;
                    if (!ReadScene()) return false;
                    continue;
                }
            }
            ++at_;
        }
        return true;
    }

  private:
    const Line& Current() const { return *lines_.GetItem(at_); }

    // Succeeds only at END DATA: a bare END fails, and so does running out of lines. The END of
    // something else and lines with an unknown first word are passed over.
    bool ReadData() {
        for (; at_ < lines_.Count(); ++at_) {
            const Line& line = Current();
            const std::u16string& first = *Token(line, 0);
            if (first == u"END") {
                if (line.Count() < 2) return false;
                if (TokenIs(line, 1, u"DATA")) {
                    ++at_;
                    return true;
                }
            } else if (first == u"BGM") {
                if (line.Count() < 2) return false;
                movie_.bgm = Integer(*Token(line, 1));
            } else if (const ElementKind* kind = FindElementKind(first)) {
                if (!ReadElement(line, *kind)) return false;
            }
        }
        return false;
    }

    // Walks the line in triples from token 1: in "LIGHT LOCATOR = sun NAME = x" the keys stand at
    // 1 and 4, the values at 3 and 6. LOCATOR makes the element, so it must come before the keys
    // that act on it; a second LOCATOR replaces the element and drops what was set on the first.
    bool ReadElement(const Line& line, const ElementKind& kind) {
        if (line.Count() < 2) return false;
        const bool player = kind.keyword == u"PLAYER";
        PlayerObject* own = FindGameState() ? FindGameState()->GetOwnPlayer() : nullptr;
        if (player && !own) return false;
        std::unique_ptr<MovieElement> element;
        for (std::size_t at = 1; at < line.Count(); at += 3) {
            const std::u16string& key = *Token(line, at);
            // Null when the line ends early: that fails LOCATOR and PATH, whereas NAME and TYPE
            // are then passed over.
            const std::u16string* value = Token(line, at + 2);
            if (key == u"LOCATOR") {
                if (!value) return false;
                element = kind.make(*value);
            } else if (key == u"PATH") {
                if (!value || !element || !element->SetPath(*value)) return false;
            } else if (key == u"NAME" && kind.takesName && value) {
                if (!element || !element->SetName(*value)) return false;
            } else if (key == u"TYPE" && kind.takesType && value) {
                if (!element || !element->SetType(*value)) return false;
            }
        }
        if (!element) return false;
        // Comes after the whole line was read, so a PLAYER line with a fault in its keys leaves
        // the model's level alone.
        if (player && own->model3D) own->model3D->SetLODLevel(0);
        return movie_.AddElement(std::move(element));
    }

    // A scene has one ANIMATION line, which must precede its events: a second one fails, as does
    // an event with no scene yet. Reaching the end of the file without END SCENE fails too.
    bool ReadScene() {
        MovieScene* scene = nullptr;
        while (at_ < lines_.Count()) {
            const Line& line = Current();
            const std::u16string& first = *Token(line, 0);
            if (first == u"END") {
                if (line.Count() < 2) return false;
                if (TokenIs(line, 1, u"SCENE")) {
                    ++at_;
                    return true;
                }
            } else if (first == u"ANIMATION") {
                if (scene) return false;
                std::unique_ptr<MovieScene> made = ReadAnimation(line);
                if (!made) return false;
                // Taken before the move, because the movie owns the scene afterwards and the
                // events below still have to be added to it.
                scene = made.get();
                movie_.AddScene(std::move(made));
            } else if (first == u"BEGIN") {
                if (line.Count() < 2) return false;
                if (TokenIs(line, 1, u"EVENT")) {
                    if (!scene) return false;
                    const std::u16string* name = Token(line, 4);
                    if (TokenIs(line, 2, u"LOCATOR") && name) {
                        auto event = std::make_unique<MovieEvent>(*name);
                        ++at_;
                        // Gives no result to check: the event is added with the tracks that could
                        // be read, even if there are none.
                        ReadEventBody(*event);
                        scene->AddEvent(std::move(event));
                        continue;
                    }
                }
            }
            ++at_;
        }
        return false;
    }

    // PATH makes the scene, so a START or OFFSET in front of it fails, and so does a second PATH.
    // A line without PATH returns null, which ReadScene takes as a fault.
    std::unique_ptr<MovieScene> ReadAnimation(const Line& line) {
        CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
        std::unique_ptr<MovieScene> scene;
        for (std::size_t at = 1; at < line.Count(); at += 3) {
            const std::u16string& key = *Token(line, at);
            const std::u16string* value = Token(line, at + 2);
            if (key == u"PATH") {
                if (!value || scene || !hierarchy || !IsPlainMovieResourceName(*value)) return nullptr;
                tagQNF_ANIMELEMENT* animation = hierarchy->CreateAnimElement(value->c_str(), 1);
                if (!animation) return nullptr;
                scene = std::make_unique<MovieScene>(animation);
                // Refuses an animation shorter than 1: a length of 0.5 gives -0.5 and fails, a
                // length of 1 gives 0 and passes.
                if (animation->length - 1.0f < 0.0f) return nullptr;
            } else if (key == u"START") {
                if (!value || !scene) return nullptr;
                scene->startTime = Number(*value);
            } else if (key == u"OFFSET") {
                if (!value || !scene) return nullptr;
                for (const tagQNF_ANIMELEMENT::Track& track : scene->Animation()->tracks) {
                    // Takes the first pose of the first track that has this frame name and holds a
                    // pose. A name that matches nothing leaves the offset as it was and is no
                    // fault.
                    if (QnMultiByteToWide(track.frame) == *value && !track.poses.empty()) {
                        scene->offset = track.poses.front();
                        break;
                    }
                }
            }
        }
        return scene;
    }

    // The tracks of one event, to its "END EVENT" line; a faulty track is dropped, never the load.
    void ReadEventBody(MovieEvent& event) {
        // Lines that neither end the event nor open a known track are skipped, even an END SCENE,
        // so an event without its END EVENT runs on into what follows.
        while (at_ < lines_.Count()) {
            const Line& line = Current();
            if (TokenIs(line, 0, u"END") && TokenIs(line, 1, u"EVENT")) {
                ++at_;
                return;
            }
            if (TokenIs(line, 0, u"BEGIN")) {
                // Leaves the bare BEGIN unread: ReadScene meets the same line next and fails the
                // load.
                if (line.Count() < 2) return;
                const std::u16string& block = *Token(line, 1);
                const std::optional<TrackKind> kind = block == u"LIGHT"    ? std::optional(TrackKind::Light)
                                                      : block == u"OBJECT" ? std::optional(TrackKind::Object)
                                                      : block == u"EFFECT" ? std::optional(TrackKind::Effect)
                                                                           : std::nullopt;
                if (kind) {
                    ReadTrack(event, *kind, block);
                    continue;
                }
            }
            ++at_;
        }
    }

    // From a track's "BEGIN" line to its "END" line; leaves the walk after the line where the block stopped.
    void ReadTrack(MovieEvent& event, TrackKind kind, const std::u16string& block) {
        std::unique_ptr<MovieTrack> track = MakeTrack(kind);
        for (++at_; at_ < lines_.Count(); ++at_) {
            const Line& line = Current();
            if (TokenIs(line, 0, u"END") && TokenIs(line, 1, block)) {
                ++at_;
                event.AddTrack(std::move(track));
                return;
            }
            // BEGIN is tested first, so a nested block is not read as keys. The track is dropped
            // here, and ReadEventBody skips the lines left of it up to the next track or END
            // EVENT.
            if (TokenIs(line, 0, u"BEGIN") || !ReadTrackLine(line, kind, *track)) {
                ++at_;
                return;
            }
        }
    }

    const CXmParser& lines_;
    Movie& movie_;
    std::uint32_t at_ = 0;
};

}  // namespace

bool LoadMovieScript(const char16_t* file, Movie& movie, MoviePassRoutine start, MoviePassRoutine end) {
    if (!file || QnIsValidString(file) == 0) return false;
    CXmParser lines;
    if (!lines.ParseTextFile(file) || lines.Count() == 0) return false;
    // Set after the parse, so that an unreadable file leaves the movie alone, and before Read, so
    // that the lists are in place when the first element is added.
    movie.SetRenderLists(std::make_unique<MovieRenderLists>(start, end));
    return ScriptReader(lines, movie).Read();
}

bool PlayMovie(const char16_t* file, Movie& movie) {
    if (!file || QnIsValidString(file) == 0) return false;
    return LoadMovieScript(file, movie, StartMovieRendPass, EndMovieRendPass);
}
