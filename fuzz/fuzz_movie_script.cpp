// Cut-scene scripts read from untrusted text, then played: a script that loads plays without fault, every
// update of a finished movie answers true, and a cleared movie holds nothing.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/scenes/Movie.h"
#include "client/scenes/MovieScript.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

// Plays one fuzzed script per input in surroundings made for that input alone: files, graphics,
// hierarchy and tasks are locals wired into the global block, which is restored at the end. The
// script is stored beside the animation and particle file the seeds name, then loaded, and each
// scene is stepped while the movie's answers are compared. kScriptFile stores the script and
// kScript opens it, so both must name the same file.
constexpr char kScriptFile[] = "resource/DATA/DAT_0001/fuzz.pmv";
constexpr char16_t kScript[] = u"./resource/DATA/DAT_0001/fuzz.pmv";

// An animation of the frames the seeds name, 90 frames long.
std::vector<std::uint8_t> Animation() {
    QnAnimation animation{90.0f, {}};
    for (const char* frame : {"cam", "sun", "ship", "smoke", "base"}) {
        QnAnimationKey start, end;
        end.time = 90.0f;
        end.translation = {9.0f, 1.0f, 2.0f};
        // A quarter turn about z, as a quaternion with w last.
        end.rotation = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
        animation.tracks.push_back({frame, {start, end}});
    }
    return WriteAnimationFile(animation);
}

// Switches off the recording of calls, which nothing here reads.
std::unique_ptr<QnDeviceBackEnd> QuietDevice() {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    backEnd->keepCalls = false;
    return backEnd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of the whole block, not a pointer: the fields set below point at locals that end with
    // this call.
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    CQnGraphics graphics(QuietDevice(), 320, 240);
    CQnfHierarchy hierarchy(graphics);
    CQnTask tasks;
    g.pFileSystem = &files;
    g.pFile = &factory;
    g.pGraphics = &graphics;
    g.pHierarchy = &hierarchy;
    g.pTask = &tasks;
    g.frameTime = 0.5f;
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotRend3DGs] = tasks.CreateTask(u"Rend3DGs", 0, 0x2000, 0, 0, nullptr, nullptr);
    state.tasks[GameState::SlotRend3DFx] = tasks.CreateTask(u"Rend3DFx", 0, 0x3000, 0, 0, nullptr, nullptr);
    files.AddFile("anim/a.aet", Animation());
    files.AddFile(
        "fx/smoke.rdr",
        std::string_view(
            "PARTICLESET \"Smoke\" { FLAGS = 16; COUNT = 50; GROUP { EMITTER { COUNT = 5; } } }\n"));
    files.AddFile(kScriptFile, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        Movie movie;
        if (PlayMovie(kScript, movie) && !movie.RenderLists()) std::abort();
        // The bound is inclusive on purpose: with two scenes it selects 0, 1 and then 2, which is
        // past the end. A script that failed to load goes through here too.
        for (std::size_t scene = 0; scene <= movie.SceneCount(); ++scene) {
            movie.SelectScene(std::int32_t(scene));
            for (int step = 0; step < 4; ++step) {
                // The steps are 0, 0.75, 0.75 and 0.75, so a scene is advanced by 2.25 in all,
                // starting with an update in which no time passes.
                const bool finished = movie.Update(step == 0 ? 0.0f : 0.75f);
                if (finished != movie.IsFinished()) std::abort();
                tasks.ExecuteAllTask();
            }
        }
        movie.Clear();
        if (movie.SceneCount() != 0 || movie.ElementCount() != 0 || movie.bgm != -1) std::abort();
        if (!movie.Update(1.0f)) std::abort();
    }
    // The movie's block has closed, so it is destroyed before the tasks and the game state whose
    // slots point at them.
    tasks.DeleteAllTask();
    DestroyGameState();
    *QN::g_pGlobal = saved;
    return 0;
}

// Scripts as the cut-scene files are written: there is no writer of ours, so they are written by hand.
std::vector<std::string> KqFuzzSeeds() {
    const std::string data =
        "BEGIN DATA\nBGM 12\nCAMERA LOCATOR = cam\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\n"
        "EFFECT LOCATOR = smoke PATH = \"fx/smoke.rdr\" NAME = \"Smoke\"\nEND DATA\n";
    // The later seeds aim at refusals and odd input: a missing model, a path with two dots, a
    // BEGIN without a kind, an unclosed quote and a number with two points.
    return {
        data +
            "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\" START = -10 OFFSET = base\n"
            "BEGIN EVENT LOCATOR = sun\nBEGIN LIGHT\nSFRAME = 0 EFRAME = 40\n"
            "AMBIENT BLEND ( 0 , 0 , 0 ) TO ( 1 , 1 , 1 ) DIFFUSE = ( 1 , 0.5 , 0.25 )\nEND LIGHT\n"
            "BEGIN OBJECT\nSFRAME = 50 EFRAME = 60 RENDENABLE = FALSE\nEND OBJECT\nEND EVENT\n"
            "BEGIN EVENT LOCATOR = smoke\nBEGIN EFFECT\nSFRAME = 10 EFRAME = 20 REBIRTH = 1\nEND EFFECT\n"
            "BEGIN EFFECT\nSFRAME = 21 PATH = \"fx/smoke.rdr\" EMITTERPARAM = 0 , 0 VOLUME = 3 , 0\n"
            "END EFFECT\nEND EVENT\nEND SCENE\n",
        data +
            "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND SCENE\n"
            "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\" START = 30\nEND SCENE\n",
        "BEGIN DATA #x\nOBJECT LOCATOR = ship PATH = \"none.det\" TYPE = BS\nEND DATA\n",
        "# comment\nBEGIN SCENE\nANIMATION PATH = \"../anim/a.aet\"\nEND SCENE\n",
        "BEGIN\nEND\n\"unclosed\n( = )\n1.2.3\n",
    };
}
