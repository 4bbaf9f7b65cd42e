/*
 * Runs the client's start-up routine and its frame loop without a real screen, disk or sound
 * device, and checks what they leave behind. The first tests feed plain functions with tables of
 * command lines and scene numbers. The others share a fixture that points the engine's global
 * block at its own task list, headless window, memory file system and recording audio. There,
 * files are added first, AppInitCallback builds the tasks and the game state from them, and Frame
 * then steps loading, scenes and table reading. Since tasks keep using what the globals point to,
 * tests with their own graphics normally delete the tasks before putting the old pointers back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "client/app/AppEntry.h"
#include "client/app/BrvAnimationTables.h"
#include "client/app/CommandLine.h"
#include "client/app/EngineHook.h"
#include "client/app/SceneMachine.h"
#include "client/core/GameState.h"
#include "client/core/KQ_Exception.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/DetailPanelSkin.h"
#include "client/hud/HudTask.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BGObjectsTask.h"
#include "client/render/EffectManager.h"
#include "client/render/PlayerShadows.h"
#include "client/render/ViewState.h"
#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/NukeExplosionEffect.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "client/ui/animation/BrvFileWriters.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/world/terrain/TerrainTask.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/BitSetFile.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnMsgProc.h"
#include "qn/task/QnTask.h"
#include "serial/DumpPrint.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/SoundFileBytes.h"

namespace {

// The first word is the program's own name and is skipped, so a lone "-t" switches nothing.
// Switches are case-sensitive, and a "-c" with no word after it keeps the default file. The word
// after "-c" is taken as the file name and is still read as a switch: "-c -t" gives the file "-t"
// and turns dumps on as well.
TEST(ScanMainCommandLine, SettingsFileAndDumps) {
    struct Case {
        std::vector<std::u16string> words;
        std::u16string file;
        bool dumps;
    };
    const Case cases[] = {
        {{u"KQClient"}, u"gameclient.cfg", false},
        {{u"KQClient", u"-c", u"other.cfg"}, u"other.cfg", false},
        {{u"KQClient", u"-c"}, u"gameclient.cfg", false},
        {{u"KQClient", u"-t"}, u"gameclient.cfg", true},
        {{u"KQClient", u"-c", u"-t"}, u"-t", true},
        {{u"KQClient", u"-C", u"x.cfg", u"-T"}, u"gameclient.cfg", false},
        {{u"-t"}, u"gameclient.cfg", false},
    };
    for (const Case& c : cases) {
        const MainCommandLine scanned = ScanMainCommandLine(c.words);
        EXPECT_EQ(scanned.settingsFile, c.file) << c.words.size();
        EXPECT_EQ(scanned.dumps, c.dumps) << c.words.size();
    }
}

// The switches of the program's start on the words the Main routine reads as well: the settings file's
// name is never a switch, and every count that is not a positive number of frames is refused.
TEST(ParseStartOptions, TheSettingsFilesNameIsNoSwitchAndOnlyPositiveCountsAreTaken) {
    // A refused row expects frames 0, so a caller that overlooks the refusal gets no stray limit.
    // The headless column is true in just one row: in "-c --headless" the same word is a file name
    // and must not switch the window off.
    struct Case {
        std::vector<const char*> words;
        std::uint64_t frames;
        bool refused;
        bool headless;
    };
    // The largest count is the top of 64 bits, 18446744073709551615; one more is refused instead
    // of wrapping to 0. In "-c -c --frames" the second "-c" is a file name and yet acts as "-c"
    // again, so "--frames" becomes a name too and its missing count is no error. Signs, blanks,
    // hexadecimal and trailing letters are refused, while unknown words are passed over.
    const Case cases[] = {
        {{"KQClient", "-c", "--frames"}, 0, false, false},
        {{"KQClient", "-c", "file", "--frames", "20"}, 20, false, false},
        {{"KQClient", "-c", "--frames", "--frames", "7"}, 7, false, false},
        {{"KQClient", "-c", "--headless", "--frames", "3"}, 3, false, false},
        {{"KQClient", "-c", "-c", "--frames"}, 0, false, false},
        {{"KQClient", "--headless", "--frames", "20"}, 20, false, true},
        {{"KQClient", "--frames", "18446744073709551615"}, 18446744073709551615u, false, false},
        {{"KQClient", "--unknown", "-1", "--frames", "1"}, 1, false, false},
        {{"KQClient", "--frames", "-1"}, 0, true, false},
        {{"KQClient", "--frames", "abc"}, 0, true, false},
        {{"KQClient", "--frames", "12345678901234567890123"}, 0, true, false},
        {{"KQClient", "--frames", "18446744073709551616"}, 0, true, false},
        {{"KQClient", "--frames", "0"}, 0, true, false},
        {{"KQClient", "--frames", ""}, 0, true, false},
        {{"KQClient", "--frames", "20x"}, 0, true, false},
        {{"KQClient", "--frames", " 20"}, 0, true, false},
        {{"KQClient", "--frames", "+20"}, 0, true, false},
        {{"KQClient", "--frames", "0x14"}, 0, true, false},
        {{"KQClient", "--frames"}, 0, true, false},
        {{"KQClient", "-c", "file", "--frames", "--headless"}, 0, true, false},
        {{"KQClient", "--frames", "-c", "file"}, 0, true, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The words are joined for the failure message, since a row's frame count alone would not
        // tell which command line failed.
        for (const char* word : c.words) shown += std::string(" ") + word;
        const AppStartOptions options = ParseStartOptions(static_cast<int>(c.words.size()), c.words.data());
        EXPECT_EQ(!options.refusal.empty(), c.refused) << shown << ": " << options.refusal;
        EXPECT_EQ(options.frameLimit, c.refused ? 0 : c.frames) << shown;
        EXPECT_EQ(options.headless, c.headless) << shown;
    }
    // The command-line words are shared by the whole process, so they are left empty for the tests
    // that follow.
    SetCommandLineWords({});
}

// Scene 0 goes on to 1 whatever its result, even for 9, which sends scenes 1 and 2 to 9999. From
// scene 1, result 1 goes forward to 2 and result 2 back to 0; from scene 2, result 1 returns to 1
// and result 2 stays. A result without a rule, or an unknown scene such as 7, keeps the scene
// number as it is.
TEST(SceneMachine, NextScenes) {
    struct Case {
        std::int32_t scene, result, next;
    };
    for (const Case& c : {Case{0, 1, 1},
                          {0, 2, 1},
                          {0, 9, 1},
                          {0, 5, 1},
                          {1, 1, 2},
                          {1, 2, 0},
                          {1, 9, 9999},
                          {1, 4, 1},
                          {2, 1, 1},
                          {2, 2, 2},
                          {2, 9, 9999},
                          {2, 7, 2},
                          {7, 1, 7}}) {
        EXPECT_EQ(NextScene(c.scene, c.result), c.next) << c.scene << "/" << c.result;
    }
}

// The "Main" task as the engine starts it, on the headless window, a memory file system and the recording
// sound output.
class MainTaskTest : public testing::Test {
  protected:
    // Saves the engine's global pointers before replacing them with the fixture's members. The
    // list that fills saved_ is positional, so it must keep the order of the struct's fields at
    // the end of the class. The settings file and the "-t" switch are in place before a test calls
    // AppInitCallback, which reads both.
    MainTaskTest() {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        saved_ = {g.pTask, g.pWindow, g.pFileSystem, g.pFile, g.pPath, g.pAudio};
        g.pTask = &tasks;
        g.pWindow = &window;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pAudio = &audio;
        files.AddFile("gameclient.cfg", std::string_view("LoginServer_IP=127.0.0.1\n"));
        SetCommandLineWords({u"KQClient", u"-t"});
    }
    // The tasks go first, while the globals still lead to this fixture's window, files and audio,
    // because a task's end routine may use them. After that the old pointers return, and the
    // process-wide leftovers are reset: command line, dump mode, message boxes and engine hook.
    // Without this, one test's "-t" or open box would show up in the next.
    ~MainTaskTest() override {
        tasks.DeleteAllTask();
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = saved_.task;
        g.pWindow = saved_.window;
        g.pFileSystem = saved_.files;
        g.pFile = saved_.file;
        g.pPath = saved_.path;
        g.pAudio = saved_.audio;
        SetCommandLineWords({});
        DumpMode = DumpModeOff;
        GetMessageWindowQueue().Clear();
        RemoveEngineHook();
    }

    // One AppFrame call is one turn of the engine's loop, so the frame numbers in the tests are
    // exact: a step that takes a frame longer makes them fail.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) AppFrame();
    }
    // The names come in the order in which the task list holds them, so comparing the whole vector
    // checks the order as well as the presence of the tasks.
    std::vector<std::u16string> TaskNames() const {
        std::vector<std::u16string> names;
        for (tagQN_TASK* task : tasks.Tasks()) names.push_back(task->name);
        return names;
    }
    // A missing task and a missing TCB both answer false. A test that expects false therefore does
    // not show that the task itself still exists.
    bool HasTcb(const char16_t* task, const char16_t* name) const {
        tagQN_TASK* found = tasks.SearchTask(task);
        if (!found) return false;
        for (tagQN_TCB* tcb : found->Tcbs())
            if (tcb->name == name) return true;
        return false;
    }

    // The order of these members matters: the file object takes the file system by reference, and
    // the audio object takes over the device made just above it. Being destroyed in reverse, each
    // goes before what it depends on.
    CQnTask tasks;
    platform::HeadlessWindow window;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    // The audio object owns the device through its unique_ptr. This plain pointer is kept for
    // reading the recorded calls and must never be deleted or used after the audio has gone.
    QnRecordingAudioDevice* device = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};

  private:
    struct {
        CQnTask* task;
        platform::AppWindow* window;
        QnFileSystem* files;
        CQnFile* file;
        CQnPath* path;
        CQnAudio* audio;
    } saved_{};
};

// The filters differ in a way that shows a swap: c is allowed in chat, b is missing from names,
// and d is in neither list. The remaining checks need no frame, because the start routine alone
// must have read the settings, opened the sound and made the tasks.
TEST_F(MainTaskTest, TheMainRoutinePreparesTheClientAndItsTasks) {
    // The chat text may hold a, b and c; a name only a.
    tagQN_BITSET chat, name;
    for (tagQN_BITSET* bits : {&chat, &name}) bits->Resize(tagQN_BITSET::kMaxBits);
    for (const char16_t c : std::u16string_view(u"abc")) chat.Set(c, true);
    name.Set(u'a', true);
    files.AddFile("resource/DATA/dat_0003/charafilter_chat.lst", chat.WriteFile());
    files.AddFile("resource/DATA/dat_0003/charafilter_name.lst", name.WriteFile());
    AppInitCallback();
    GameWindowRegistry& windows = GameWindowRegistry::GetInstance();
    EXPECT_TRUE(windows.ChatFilter().Allows(u'c'));
    EXPECT_FALSE(windows.ChatFilter().Allows(u'd'));
    EXPECT_TRUE(windows.NameFilter().Allows(u'a'));
    EXPECT_FALSE(windows.NameFilter().Allows(u'b')) << "each list into its own filter";
    EXPECT_EQ(DumpMode, DumpModeOn) << "-t";
    EXPECT_EQ(device->calls.front(), "Open 2 22050 16");
    EXPECT_STREQ(GetClientSession()->settings.loginServerIP.GetText(), "127.0.0.1");
    EXPECT_EQ(paths.Folders(QnPathSlot::SoundEffect).front().str(), u"SE");
    EXPECT_EQ(TaskNames(), (std::vector<std::u16string>{u"Main", u"Com", u"Camera", u"RendClear", u"Rend2D",
                                                        u"RendDbg", u"Present", u"SendMessage", u"Sound"}))
        << "in the order of their orders";
    const GameState& state = *GetGameState();
    // The Main task carries the game state as its data, which ties the state's life to that task;
    // the tests of the program's end rely on this.
    EXPECT_EQ(tasks.SearchTask(u"Main")->pData, &state);
    // These two tasks exist from the start but are suspended, so their slots are filled although
    // their TCBs do not run yet.
    EXPECT_TRUE(state.tasks[GameState::SlotCamera]->suspended);
    EXPECT_TRUE(state.tasks[GameState::SlotRendDbg]->suspended);
    EXPECT_TRUE(HasTcb(u"Main", u"MainSystem"));
    EXPECT_TRUE(HasTcb(u"Main", u"TemplateRead"));
}

// The fixture provides no graphics, so this test adds a drawer and a font set on a recording back
// end. They must be in the globals before AppInitCallback, which loads the default state block and
// the font table into them.
TEST_F(MainTaskTest, TheMainRoutineSetsTheDrawersStateBlockAndTheFontTablesFonts) {
    CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 800, 600);
    CQnDraw2D drawer(graphics);
    tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    // The tuple copies the three pointers, and the std::tie at the end writes them back in this
    // same order; the two lists have to be changed together.
    const auto saved = std::tuple(g.pGraphics, g.pDraw2D, g.pFontSet);
    g.pGraphics = &graphics;
    g.pDraw2D = &drawer;
    g.pFontSet = &fonts;
    files.AddFile("STATE/default.rss", std::string_view("LIGHTING = FALSE;"));
    files.AddFile("resource/FONT/common16font/fonts.txt",
                  std::string_view(std::string("font default ") + tagQN_FONTSET::kSystemFace + " 24\n"));

    AppInitCallback();
    EXPECT_NE(drawer.GetDefaultStateBlock(), nullptr) << "default.rss";
    int32_t width = 0, height = 0;
    fonts.GetFontSize(width, height);
    EXPECT_EQ(height, 24) << "the table's default font, not the set's own";
    std::tie(g.pGraphics, g.pDraw2D, g.pFontSet) = saved;
}

// Follows the scene number from loading to quitting. Frames 1 to 9 do the loading steps, frame 10
// brings the title, and four frames later the logon runs. The quit result then takes the client to
// its last scene, where the remaining tasks are suspended and the window is gone.
TEST_F(MainTaskTest, NineLoadingFramesThenTheScenesFollowTheirResults) {
    AppInitCallback();
    OptionRange& effects = GetOptionSettings()->soundEffectVolume;
    // The value is set after the start routine and before the logon, so the zero gain checked
    // later shows that the logon's start applied the option.
    effects.value = effects.ValueForStep(0);  // silent, which the logon's start applies
    Frame(9);
    EXPECT_FALSE(HasTcb(u"Main", u"SceneTitle")) << "nine loading steps first";
    Frame();
    EXPECT_TRUE(HasTcb(u"Main", u"SceneTitle"));

    GameState& state = *GetGameState();
    Frame(4);  // the title finishes by itself on its third frame, and the logon starts
    EXPECT_FALSE(HasTcb(u"Main", u"SceneTitle"));
    EXPECT_EQ(state.currentScene, nullptr);
    EXPECT_EQ(state.sceneNumber, scene::kLogon);
    EXPECT_NE(tasks.SearchTask(u"Logon"), nullptr);
    EXPECT_NE(tasks.SearchTask(u"RendWin"), nullptr);
    // The title's result has been used up by the change of scene. Were it still set, the logon
    // would be taken as finished at once.
    EXPECT_EQ(state.sceneResult, 0);
    EXPECT_EQ(audio.MasterGain(), 0.0f) << "the option's volumes applied";

    // The result is set from outside, as a window's button would do it; the scene machine notices
    // it during the next frames and not inside this call.
    FinishSceneQuit();
    Frame(2);
    EXPECT_EQ(state.sceneNumber, scene::kQuit);
    for (tagQN_TASK* task : tasks.Tasks())
        EXPECT_TRUE(task->suspended) << std::string(task->name.begin(), task->name.end());
    EXPECT_FALSE(window.IsAlive());
}

// Walks a game session through its whole life: build the world, wait for the server, play, leave,
// log out and return to the logon. The waits are driven by hand, by setting the game mode and the
// session phase, since no server answers here.
TEST_F(MainTaskTest, TheGameSceneBuildsTheWorldWaitsForTheServerAndTearsDown) {
    AppInitCallback();
    // Ten frames are the nine loading steps and the title's start. Ending the title by hand then
    // saves the wait for its own end, and two frames suffice to reach the logon.
    Frame(10);
    FinishSceneForward();
    Frame(2);
    FinishSceneForward();            // the logon ends towards the game
    // The area has to be set before the frames that build the game scene, because the terrain task
    // asserted below is made for a ground area.
    GetGameState()->areaNumber = 3;  // a ground area, which the origin's area (none here) leaves as it is
    Frame(3);
    GameState& state = *GetGameState();
    ASSERT_EQ(state.sceneNumber, scene::kGame);
    EXPECT_TRUE(HasTcb(u"Main", u"SceneGame"));
    // The names are 16-bit strings, which the test's stream cannot print; the message narrows
    // their first two characters. Every name in the list has at least two.
    for (const char16_t* name : {u"Player", u"Control", u"Rend3DBs", u"Rend3DGs", u"Rend3DGbs", u"Rend3DFx",
                                 u"ItemObject", u"BGObjectsTask"})
        EXPECT_NE(tasks.SearchTask(name), nullptr) << std::string(name, name + 2);
    EXPECT_NE(WorldObjectDirectory(state), nullptr) << "made by the item task";
    EXPECT_TRUE(tasks.SearchTask(u"Rend3DRadar")->suspended);
    ASSERT_NE(tasks.SearchTask(u"TerrainTask"), nullptr) << "on the ground";
    EXPECT_TRUE(tasks.SearchTask(u"TerrainTask")->suspended) << "until the world view starts";
    EXPECT_TRUE(HasTcb(u"BGObjectsTask", u"bgoTcbLoadHaitemDataFile"))
        << "the ground's placement files, a file a frame";
    ASSERT_NE(state.GetOwnPlayer(), nullptr);
    EXPECT_TRUE(HasTcb(u"Player", u"PlayerPcTcb"));
    EXPECT_NE(tasks.SearchTask(u"Logon"), nullptr) << "the logon waits for the server's acceptance";

    // Input is switched off on purpose, so that the enabled state found after the frame can come
    // from nothing but the entry into the game.
    CUiManager::GetInstance().DisableInput();  // as the connecting panel leaves it
    // Stands in for the server's acceptance. One frame later the logon task has gone, and the
    // light and 2D object tasks have been made.
    SetGameModeInGame();
    Frame();
    EXPECT_EQ(tasks.SearchTask(u"Logon"), nullptr);
    EXPECT_TRUE(CUiManager::GetInstance().IsInputEnabled()) << "the game's windows take input";
    EXPECT_NE(tasks.SearchTask(u"Light"), nullptr);
    EXPECT_NE(tasks.SearchTask(u"2DObjectTask"), nullptr);

    // Leaving takes two stages. In phase 3 the world's tasks, the object directory and the own
    // player are torn down, but the scene number stays at the game. Only phase 0, set further
    // down, lets the scene change back to the logon.
    state.GameSessionPhase = 3;  // the session leaves
    Frame(2);
    EXPECT_EQ(tasks.SearchTask(u"Player"), nullptr);
    EXPECT_EQ(tasks.SearchTask(u"TerrainTask"), nullptr);
    EXPECT_EQ(tasks.SearchTask(u"ItemObject"), nullptr);
    EXPECT_EQ(tasks.SearchTask(u"BGObjectsTask"), nullptr);
    EXPECT_EQ(FindBGObjectsTask(), nullptr) << "its handle cleared";
    EXPECT_EQ(WorldObjectDirectory(state), nullptr) << "freed with the item task";
    EXPECT_EQ(state.GetOwnPlayer(), nullptr) << "the own player went with its TCB";
    EXPECT_EQ(state.sceneNumber, scene::kGame) << "until the Com task has logged out";
    // The hook must be present before it is called, and its answer 0 keeps the window open.
    // Closing now would cut off the logout still under way.
    ASSERT_NE(QN::g_pGlobal->pCloseQuery, nullptr);
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0) << "the window stays while the session logs out";
    // Plays the part of the finished logout. Three frames then cover the end of the game scene and
    // the start of a new logon.
    state.GameSessionPhase = 0;
    Frame(3);
    EXPECT_EQ(state.sceneNumber, scene::kLogon);
    EXPECT_NE(tasks.SearchTask(u"Logon"), nullptr);
}

// Here the phase drops to 0 without passing through 3, so the session has ended before the scene
// notices. The scene's end must not install the close query again, because nothing would remove it
// later and the window could no longer be closed.
TEST_F(MainTaskTest, AGameSessionTornDownBeforeTheSceneEndsLeavesTheWindowFreeToClose) {
    AppInitCallback();
    Frame(10);
    FinishSceneForward();
    Frame(2);
    FinishSceneForward();
    Frame(3);
    GameState& state = *GetGameState();
    ASSERT_EQ(state.sceneNumber, scene::kGame);
    SetGameModeInGame();
    Frame();
    InstallEngineHook();  // the game UI is loaded
    // A logout that could not be sent: the Com teardown has run, lifting the hook and ending the session.
    RemoveEngineHook();
    state.GameSessionPhase = 0;
    Frame(4);
    EXPECT_EQ(state.sceneNumber, scene::kLogon);
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery, nullptr) << "no logout is left to lift a block";
}

// An exception thrown by a task's routine is caught by the frame and turned into a message box.
// The code is shown in hexadecimal without a prefix, so 0x1f reads "1f". The two tasks checked
// here are suspended behind the box, and answering it destroys the window.
TEST_F(MainTaskTest, InvalidDataFreezesTheGameBehindABox) {
    AppInitCallback();
    // The lambda captures nothing, so it can serve as a plain TCB routine; it throws on its first
    // run, in the frame below.
    tasks.SearchTask(u"Com")->CreateTcb(
        u"Broken", [] { throw KQ_Exception{0x1f}; }, 0, 0, 0, nullptr, nullptr);
    Frame();
    const GameState& state = *GetGameState();
    EXPECT_TRUE(state.tasks[GameState::SlotCom]->suspended);
    EXPECT_TRUE(state.tasks[GameState::SlotRequest]->suspended);
    ASSERT_NE(GetMessageWindowQueue().Shown(), nullptr);
    EXPECT_EQ(GetMessageWindowQueue().Shown()->Text(), u"Error Of Invalid Data [Code=1f]");
    EXPECT_EQ(GetMessageWindowQueue().Shown()->Flags(), box_kind::kRefusal);
    GetMessageWindowQueue().Answer(kBoxAccept);
    EXPECT_FALSE(window.IsAlive()) << "closing the box ends the program";
}

// The tables go in before the start, then the TemplateRead TCB reads them a frame at a time while
// the busy cursor shows. Looking up entries of several tables, the last one included, shows that
// reading did not stop halfway.
TEST_F(MainTaskTest, AStartedClientLoadsEveryTableOfItsMasterData) {
    for (const auto& [name, bytes] : SampleTableFiles(3)) {
        files.AddFile("resource/DATA/dat_0008/" + name,
                      std::vector<uint8_t>(bytes.Data(), bytes.Data() + bytes.Size()));
    }
    AppInitCallback();
    Frame();
    EXPECT_TRUE(IsBusyCursorShown());
    // With the frame above this makes 71, which must exceed the number of tables. A longer table
    // list needs a larger number here, or the reader would still be running when the test looks.
    Frame(70);
    EXPECT_FALSE(HasTcb(u"Main", u"TemplateRead")) << "one table a frame, then it ends";
    EXPECT_FALSE(IsBusyCursorShown());
    const TemplateRegistry& registry = GetClientSession()->Registry();
    EXPECT_NE(registry.GetErrorMessage(2), nullptr) << "the last table";
    EXPECT_NE(registry.GetRankName(2), nullptr);
    EXPECT_NE(registry.GetItemTemplate(280002), nullptr);
}

// Checks one frame by the device calls it makes. The start routine already clears once, so that
// the window shows no rubbish before the first frame; the frame itself must then clear first and
// present last.
TEST_F(MainTaskTest, EachFrameStartsWithTheClearAndEndsWithThePresent) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    // The pointer is taken before the back end moves into the graphics object, which owns it from
    // then on. It stays valid as long as that object lives.
    QnRecordingBackEnd* recorder = backEnd.get();
    CQnGraphics graphics(std::move(backEnd), 800, 600);
    CQnGraphics* savedGraphics = QN::g_pGlobal->pGraphics;
    QN::g_pGlobal->pGraphics = &graphics;
    AppInitCallback();
    const auto firstClear =
        std::find_if(recorder->calls.begin(), recorder->calls.end(),
                     [](const auto& call) { return call.kind == QnDeviceCallKind::Clear; });
    ASSERT_NE(firstClear, recorder->calls.end()) << "the screen is cleared before the first frame";
    EXPECT_EQ(firstClear->args, (std::vector<uint32_t>{0, 3, 0xFFFDFDFD, 0}));
    ASSERT_TRUE(HasTcb(u"Present", u"Flip"));
    // The order is the largest 32-bit value, so no TCB added to this task later can sort behind
    // the present.
    EXPECT_EQ(tasks.SearchTask(u"Present")->Tcbs().front()->order, 0xFFFFFFFFu) << "last of its task";
    ASSERT_TRUE(HasTcb(u"RendClear", u"RendClearTcb"));
    // Drops the calls of the start routine, so that the lists below hold the calls of a single
    // frame.
    recorder->calls.clear();
    Frame();
    // The start-up chains: the whole clear, the 2D chain's depth clear in its scene, the present.
    std::vector<QnDeviceCallKind> kinds;
    std::vector<std::vector<uint32_t>> clears;
    for (const auto& call : recorder->calls) {
        if (call.kind == QnDeviceCallKind::Clear) clears.push_back(call.args);
        // Other device calls, such as state changes, are filtered out; they may vary without
        // breaking the order that matters here.
        if (call.kind == QnDeviceCallKind::Clear || call.kind == QnDeviceCallKind::Present ||
            call.kind == QnDeviceCallKind::BeginScene || call.kind == QnDeviceCallKind::EndScene)
            kinds.push_back(call.kind);
    }
    using K = QnDeviceCallKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Clear, K::Clear, K::BeginScene, K::EndScene, K::Present}));
    ASSERT_EQ(clears.size(), 2u);
    // The second argument tells the two clears apart: 3 for the whole clear, 2 for the one that
    // touches depth alone and leaves the picture.
    EXPECT_EQ(clears[0], (std::vector<uint32_t>{0, 3, 0x00FFFFFF, 0}));
    EXPECT_EQ(clears[1], (std::vector<uint32_t>{0, 2, 0xFF000000, 0}));
    // The graphics object is local and is destroyed before the fixture's destructor runs. The
    // tasks therefore have to go now, while it is alive and still in the global block.
    tasks.DeleteAllTask();
    QN::g_pGlobal->pGraphics = savedGraphics;
}

// Six frames are enough for the loading steps that make textures, state blocks and the start
// script's fog. Four state-block files are given and font_ime.rss is left out, so slot 2 must stay
// null while slot 3 is still filled. That shows a missing file does not stop the steps after it.
TEST_F(MainTaskTest, TheLoadingStepsMakeTheTableTexturesStateBlocksAndStartScript) {
    CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 800, 600);
    CQnfHierarchy hierarchy(graphics);
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    CQnGraphics* savedGraphics = g.pGraphics;
    CQnfHierarchy* savedHierarchy = g.pHierarchy;
    g.pGraphics = &graphics;
    g.pHierarchy = &hierarchy;
    const uint8_t pixel[4] = {1, 2, 3, 4};
    files.AddFile("resource/TEXTURE/TEX_0003/watertable.dds",
                  WriteDdsFile(QnDdsFormat::A8R8G8B8, 1, 1, 1, pixel));
    for (const char* name : {"default.rss", "font_window.rss", "globalmappnt.rss", "fog.rss"})
        files.AddFile(std::string("STATE/") + name, std::string_view("LIGHTING = FALSE;"));
    QnResourceDefinitions script;
    // The script is written by the same library that reads it, so the test needs no hand-made
    // binary; finding "start fog" afterwards proves that the file was both read and run.
    script.fogs.push_back({"start fog", 0, 0xFF808080, 10.0f, 100.0f, 1.0f});
    files.AddFile("STATE/kq.rks", std::string_view(WriteResourceDefiner(script)));

    AppInitCallback();
    Frame(6);
    std::vector<std::u16string> textures;
    for (const QnGraphicsEvent& event : graphics.Events()) {
        if (event.kind == QnGraphicsEvent::Kind::Create && event.type == "texture")
            textures.push_back(event.name);
    }
    // The game state's effects make their own textures when it is made.
    std::erase_if(textures, [](const std::u16string& name) {
        return name.starts_with(u"3DFX_") || name == u"particle.dds";
    });
    // The order counts as well as the names. No file was added for transparenttable.dds, so its
    // creation cannot depend on one, while watertable.dds comes from the single-pixel file above.
    EXPECT_EQ(textures, (std::vector<std::u16string>{u"transparenttable.dds", u"watertable.dds"}));
    const GameState& state = *GetGameState();
    ASSERT_NE(state.stateBlocks[0], nullptr);
    EXPECT_EQ(state.stateBlocks[0]->source, u"default.rss");
    EXPECT_NE(state.stateBlocks[1], nullptr);
    EXPECT_EQ(state.stateBlocks[2], nullptr) << "no font_ime.rss: none, and the steps go on";
    EXPECT_NE(state.stateBlocks[3], nullptr);
    ASSERT_NE(hierarchy.GetDefaultStateBlock(), nullptr);
    EXPECT_EQ(hierarchy.GetDefaultStateBlock()->source, u"fog.rss");
    EXPECT_NE(graphics.SearchFog(u"start fog"), nullptr) << "the start-up script ran";

    tasks.DeleteAllTask();
    g.pGraphics = savedGraphics;
    g.pHierarchy = savedHierarchy;
}

// No frame is run: the game state makes its effects inside the start routine, and by then the
// folders must already be set. With a folder set too late, the effects would look in the wrong
// place and the lists below would come out short.
TEST_F(MainTaskTest, TheEffectsLoadTheirStateBlocksAndSoundsFromTheFoldersTheMainRoutineSets) {
    CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 800, 600);
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    CQnGraphics* savedGraphics = g.pGraphics;
    g.pGraphics = &graphics;
    // The blocks the effects read as they are made (the explosions' smoke and dust read theirs when they
    // start).
    const std::vector<std::u16string> blocks = {u"3DFX_criticalhit.rss", u"3DFX_frpillar.rss",
                                                u"3DFX_mflash.rss",      u"3DFX_nkexp.rss",
                                                u"3DFX_sanddust.rss",    u"3DFX_thruster.rss"};
    for (const std::u16string& name : blocks)
        files.AddFile("STATE/" + std::string(name.begin(), name.end()),
                      std::string_view("LIGHTING = FALSE;"));
    const std::vector<uint8_t> wav =
        testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.1, 440, 0.5), 1, 22050);
    // The same short tone serves as all four sounds, since the test asks whether they were found
    // and not how they sound.
    for (const char* name : {"KQSE09004.RSR", "KQSE09006_1.RSR", "KQSE09006_2.RSR", "KQSE09006_3.RSR"})
        files.AddFile(std::string("SE/") + name, wav);

    AppInitCallback();
    ASSERT_NE(FindGameState(), nullptr);
    std::vector<std::u16string> made;
    for (const QnGraphicsEvent& event : graphics.Events()) {
        // A block may be created more than once, for instance by two effects that share it, so a
        // name already in the list is skipped.
        if (event.kind == QnGraphicsEvent::Kind::Create && event.type == "stateblock" &&
            event.name.starts_with(u"3DFX_") && std::find(made.begin(), made.end(), event.name) == made.end())
            made.push_back(event.name);
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, blocks) << "every effect's state block read from the state-block folder";
    EffectManager& effects = GetViewState(*FindGameState()).effectManager;
    EXPECT_TRUE(effects.CriticalHits().Sounds().Complete()) << "from the sound folder, with sound open";
    EXPECT_TRUE(effects.Explosions().Sounds().Complete());

    tasks.DeleteAllTask();
    g.pGraphics = savedGraphics;
}

// A pattern file of one pattern with one frame of "parts.dds".
std::string OnePatternFile(const char16_t* name) {
    CBrvPatternSet set;
    auto pattern = std::make_unique<CBrvPattern>();
    pattern->name = name;
    auto frame = std::make_unique<CBrvFrame>();
    frame->textureFile = u"parts.dds";
    frame->width = 16.0f;
    frame->height = 16.0f;
    frame->delay = 100;
    pattern->frames.Append(std::move(frame));
    set.AddPattern(std::move(pattern));
    // value() throws when the writer yields nothing, so a sample that cannot be written fails its
    // test at once instead of passing on an empty file.
    return BrvWritePatternFile(set).value();
}

// The logon sets are registered by the start routine and the HUD sets by the loading steps, giving
// 116 and then 116 + 65 = 181. The library holds plain pointers to the pattern set and sound list
// that belong to the game state. It must therefore be emptied before that state is freed, which
// the end of the test checks.
TEST_F(MainTaskTest, TheAnimationStepsRegisterEverySetAndTheEndLeavesNoSprite) {
    CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 800, 600);
    CQnDraw2D drawer(graphics);
    tagQN_SPRITESET sprites(graphics, drawer);
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    CQnGraphics* savedGraphics = g.pGraphics;
    CQnDraw2D* savedDrawer = g.pDraw2D;
    tagQN_SPRITESET* savedSprites = g.pSpriteSet;
    g.pGraphics = &graphics;
    g.pDraw2D = &drawer;
    g.pSpriteSet = &sprites;
    files.AddFile("ANIM/brv/logoparts.brv", OnePatternFile(u"LOGO"));
    files.AddFile("ANIM/brv/alert.brv", OnePatternFile(u"ALERT"));
    CBrvSoundList sounds;
    sounds.AddSound(4, u"se04.wav");
    files.AddFile("ANIM/kq_animsound.bin", BrvWriteSoundList(sounds).value());
    // Each set's file tells it apart by its end time: its row's place in the two tables.
    std::vector<CBrvSetRow> rows = LogonAnimationSets();
    EXPECT_EQ(rows.size(), 116u);
    EXPECT_EQ(HudAnimationSets().size(), 65u);
    rows.insert(rows.end(), HudAnimationSets().begin(), HudAnimationSets().end());
    // Row 0 gets end time 1, the first HUD row, at index 116, gets 117, and the last gets 181. A
    // file loaded under the wrong id then shows as a wrong time and not merely as a set that
    // exists.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CBrvAnimationSet set;
        set.SetEndTime(float(i + 1));
        files.AddFile("ANIM/" + std::string(rows[i].file.begin(), rows[i].file.end()),
                      BrvWriteSequenceFile(set).value());
    }

    AppInitCallback();
    CBrvLibrary& library = CBrvLibrary::GetInstance();
    EXPECT_EQ(library.Size(), 116u) << "the Main routine registers the logon sets";
    Frame(9);
    GameState& state = *GetGameState();
    CBrvGameAnimations& animations = GetBrvAnimations(state);
    EXPECT_EQ(library.patternSet, &animations.patterns);
    EXPECT_EQ(library.soundList, &animations.sounds);
    EXPECT_NE(animations.patterns.FindPattern(u"LOGO"), nullptr);
    EXPECT_NE(animations.patterns.FindPattern(u"ALERT"), nullptr)
        << "the loading step adds the HUD's patterns";
    EXPECT_EQ(animations.sounds.Entries().size(), 1u);
    // Equal sizes also show that no two rows share an id, since a shared one would leave the
    // library short.
    ASSERT_EQ(library.Size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CBrvAnimationSet* set = library.Find(rows[i].id);
        ASSERT_NE(set, nullptr) << std::hex << rows[i].id;
        EXPECT_EQ(set->GetEndTime(), float(i + 1)) << std::hex << rows[i].id;
    }
    // These ids are written out, unlike those in the loop, which come from the very tables under
    // test. An id changed in a table by mistake is noticed here.
    for (uint32_t id : {0x5001u, 0x5128u, 0x5129u, 0x5136u, 0x5342u, 7u, 14u, 0x1406u, 0x7009u, 0x7010u})
        EXPECT_NE(library.Find(id), nullptr) << std::hex << id;
    EXPECT_GT(sprites.SpriteCount(), 0u);
    // The target sprites' step cut the detail panels' skin with the game state's first two blocks.
    const DetailPanelSkin& skin = GetDetailPanelSkin(state);
    tagQN_FXRECT pointer;
    ASSERT_TRUE(sprites.GetSpriteSource(skin.pointer, pointer));
    EXPECT_EQ((std::vector<int32_t>{pointer.x, pointer.y, pointer.width, pointer.height}),
              (std::vector<int32_t>{144, 464, 48, 48}));
    // The skin borrows these blocks from the game state, so slots 0 and 1 must have been filled in
    // an earlier step than the one that cuts it.
    EXPECT_EQ(skin.spriteBlock, state.stateBlocks[0]);
    EXPECT_EQ(skin.textBlock, state.stateBlocks[1]);

    // Deleting the Main task alone is enough to end the game state and everything it owns. From
    // here on the references state, animations and skin must not be used.
    tasks.DeleteTask(tasks.SearchTask(u"Main"), 0);
    EXPECT_EQ(sprites.SpriteCount(), 0u) << "the patterns' sprites went with the game state";
    EXPECT_EQ(CBrvLibrary::GetInstance().Size(), 0u) << "the library went before it";
    // GetInstance above leaves an instance behind; it is removed so that the next test starts with
    // a new library.
    CBrvLibrary::DestroyInstance();
    tasks.DeleteAllTask();
    g.pGraphics = savedGraphics;
    g.pDraw2D = savedDrawer;
    g.pSpriteSet = savedSprites;
}

// Places a witness task in the slot that is deleted last; its end routine notes whether the game
// state still exists. Tasks may reach for the state while they end, so freeing it earlier would
// leave them with a dangling pointer.
TEST_F(MainTaskTest, TheEndDeletesTheTasksAndTheGameStateLast) {
    AppInitCallback();
    Frame(12);
    GameState& state = *GetGameState();
    // A task in the last slot the end deletes tells whether the game state was still there when it went.
    static int endsSeen;
    static bool stateAtTheEnd;
    endsSeen = 0;
    stateAtTheEnd = false;
    // Twelve frames stop within the title, before the logon starts. If the slot were taken, the
    // witness would overwrite a running task's pointer.
    ASSERT_EQ(state.tasks[GameState::SlotLogon], nullptr) << "the title scene has no logon task";
    state.tasks[GameState::SlotLogon] =
        tasks.CreateTask(u"Witness", 0, 0x7000000, 0, 0, nullptr, [](tagQN_TASK*) {
            ++endsSeen;
            stateAtTheEnd = FindGameState() != nullptr;
        });
    // Closed in the game: its terrain, shadows and HUD still run.
    ASSERT_NE(TerrainStart(), nullptr);
    ASSERT_NE(CreateShadowManagerTask(0x3000001, 0x3000002), nullptr);
    state.tasks[GameState::Slot2DObjectTask] = CreateHudTcbs(u"2DObjectTask", 0x100100);
    // A check before the end, so that the empty list afterwards cannot be the result of tasks that
    // were never made. RendClear is missing from the names because it is expected to survive.
    std::vector<std::u16string> before = TaskNames();
    for (const char16_t* name :
         {u"Main", u"Com", u"Camera", u"Rend2D", u"RendDbg", u"Present", u"SendMessage", u"Sound", u"Witness",
          u"TerrainTask", u"shadow_mgr", u"2DObjectTask"})
        EXPECT_NE(std::find(before.begin(), before.end(), name), before.end()) << std::string(name, name + 3);

    // The reference state dangles after this line; the checks below use FindGameState, which
    // answers null once the state has gone.
    tasks.DeleteTask(tasks.SearchTask(u"Main"), 0);
    // The clear task is the engine's to end with the others.
    EXPECT_EQ(TaskNames(), std::vector<std::u16string>{u"RendClear"});
    EXPECT_EQ(endsSeen, 1);
    EXPECT_TRUE(stateAtTheEnd) << "the tasks go before the game state";
    EXPECT_EQ(FindGameState(), nullptr) << "and the game state goes with the end";
}

}  // namespace

namespace {

// A window that consumes every message.
class TakingWindow : public CUiWindow {
  public:
    int MsgProc(uint32_t, uintptr_t, intptr_t) override { return 1; }
};

// The same mouse message is sent twice. Without a window the chain answers 0; with a window that
// takes everything it answers 1, so the answer must have come back through the UI manager.
TEST_F(MainTaskTest, TheMainRoutineAddsTheMessageProcedureThatReachesTheUi) {
    CQnMsgProc chain;
    QN::g_pGlobal->pMsgProc = &chain;
    AppInitCallback();
    EXPECT_EQ(chain.Execute(&window, platform::WM_MOUSEMOVE, 0, 0), 0) << "no window takes it";
    CUiManager::GetInstance().AddWindow(std::make_unique<TakingWindow>());
    EXPECT_EQ(chain.Execute(&window, platform::WM_MOUSEMOVE, 0, 0), 1) << "the UI manager's answer";
    // Neither the UI manager nor the message chain is put back by the fixture. The manager would
    // keep the added window for later tests, and the global would point at a chain that ends with
    // this function.
    CUiManager::DestroyInstance();
    QN::g_pGlobal->pMsgProc = nullptr;
}

}  // namespace
