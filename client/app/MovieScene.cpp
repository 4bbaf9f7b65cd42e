#include "client/app/MovieScene.h"

#include "client/core/GameState.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/scenes/Movie.h"
#include "client/scenes/MovieScript.h"
#include "client/session/ComTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kMovieTcb = u"MovieSceneTcb";
constexpr std::uint32_t kMovieOrder = 256;
constexpr std::int32_t kReentry = 1;
constexpr std::int32_t kLaunch = 2;
constexpr char16_t kReentryMovie[] = u"./resource/DATA/DAT_0001/3DMOVIE_REENTRY_SHUTTLE.pmv";
constexpr char16_t kLaunchMovie[] = u"./resource/DATA/DAT_0001/3DMOVIE_LAUNCH_SHUTTLE.pmv";
constexpr std::int32_t kBgmWatchPlaces = -1;

// The sequence's work: the cut-scene and how it is played.
struct MovieSceneSet {
    Movie movie;
    std::int32_t kind = 0;
    std::uint8_t skipMovie = 0;
    std::uint8_t afterLogin = 0;
};

tagQN_TASK* MainTask() { return FindGameTask(GameState::SlotMain); }

tagQN_TCB* FindMovie() {
    tagQN_TASK* main = MainTask();
    if (!main) return nullptr;
    for (tagQN_TCB* tcb : main->Tcbs()) {
        if (tcb->name == kMovieTcb) return tcb;
    }
    return nullptr;
}

void Next(QnTcbRoutine routine) { QnCurrentTcb()->routine = routine; }

void MovieResumeTcb() {
    MovieSceneSet& set = CurrentWork<MovieSceneSet>();
    if (set.afterLogin) SetComStateRegisterCoordMgr();
    if (!set.skipMovie) SetBgmWatchMode(kBgmWatchPlaces);
    set.movie.Clear();
    QnDeleteCurrentTcb();
}

void MoviePlayTcb() {
    MovieSceneSet& set = CurrentWork<MovieSceneSet>();
    if (set.movie.Update(QN::g_pGlobal->frameTime)) Next(MovieResumeTcb);
}

void MoviePrepareTcb() {
    CurrentWork<MovieSceneSet>().movie.Update(0.0f);
    Next(MoviePlayTcb);
}

void MovieSwitchTcb() {
    MovieSceneSet& set = CurrentWork<MovieSceneSet>();
    const std::size_t half = set.afterLogin ? set.movie.SceneCount() / 2 : 0;
    set.movie.SelectScene(std::int32_t(half));
    set.movie.Update(0.0f);
    Next(MoviePrepareTcb);
}

// Without a movie the sequence has nothing to wait for: it ends in its first frame.
void MovieStartTcb() {
    MovieSceneSet& set = CurrentWork<MovieSceneSet>();
    if (set.skipMovie) return MovieResumeTcb();
    PlayMovie(set.kind == kReentry ? kReentryMovie : kLaunchMovie, set.movie);
    SetBgmWatchMode(set.movie.bgm);
    Next(MovieSwitchTcb);
}

bool StartSequence(std::int32_t kind, std::uint8_t skip, std::uint8_t afterLogin) {
    tagQN_TASK* main = MainTask();
    if (!main || FindMovie()) return false;
    tagQN_TCB* tcb = main->CreateTcbWith<MovieSceneSet>(kMovieTcb, kMovieOrder, MovieStartTcb);
    if (!tcb) return false;
    MovieSceneSet& set = *static_cast<MovieSceneSet*>(tcb->pWork);
    set.kind = kind;
    set.skipMovie = skip;
    set.afterLogin = afterLogin;
    return true;
}

}  // namespace

std::int32_t CreateMovieSceneTcb(std::uint8_t skip) {
    GameState* state = FindGameState();
    if (!state) return 0;
    const std::int32_t kind = state->IsGroundArea() ? kLaunch : state->IsSpaceArea() ? kReentry : 0;
    if (kind == 0 || !StartSequence(kind, skip, 0)) return 0;
    SetComStateLogoutGameServer();
    return 1;
}

void CreateMovieSceneTcbEx(std::int32_t) { StartSequence(0, 1, 1); }

bool IsMovieSceneRunning() { return FindMovie() != nullptr; }
