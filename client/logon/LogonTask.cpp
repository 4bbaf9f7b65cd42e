/*
 * Builds the logon windows and keeps the panel of the scene's current request code running, frame
 * by frame, from one TCB. Two tables split the codes: a panel in the first runs on a TCB of its
 * own once started, while one in the second is updated here and drawn by one-shot TCBs in the 2D
 * render task. The windows are made with a reference to the LogonScene that the Logon task owns,
 * so teardown closes them before it deletes the task. Codes 1 and 17 end the TCB without that
 * teardown.
 */
#include "client/logon/LogonTask.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/AuthorisationPanel.h"
#include "client/logon/CharacterCreatePanel.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/CreateConfirmPanel.h"
#include "client/logon/DeleteConfirmPanel.h"
#include "client/logon/DeleteCountdownPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/GuidelinePanel.h"
#include "client/logon/InfoTextPanel.h"
#include "client/logon/LoginDrawOrders.h"
#include "client/logon/LoginPanel.h"
#include "client/logon/LogonScene.h"
#include "client/logon/ParameterPanel.h"
#include "client/logon/QueueWaitPanel.h"
#include "client/logon/SequencePanel.h"
#include "client/logon/StartPointPanel.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/session/GameInfoPump.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLoadingPass.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kLogonOrder = 1;
constexpr std::uint32_t kAnimationOrder = 3;
using login_draw_order::kAseq;
using login_draw_order::kButton;
using login_draw_order::kSprite;

constexpr std::int32_t kLeaving = 3;
constexpr std::int32_t kResultBack = 2;
constexpr std::int32_t kResultQuit = 9;

namespace code {
// These repeat kQuit, kGuideline, kAuthorisation and kEnterGame of logon_code and have to change
// together with them.
constexpr std::int32_t kQuit = 1;
constexpr std::int32_t kGuideline = 2;
constexpr std::int32_t kAuthorisation = 5;
constexpr std::int32_t kEnd = 17;
}  // namespace code

// The IME candidate list as the logon shows it.
constexpr std::uint32_t kCandidateFrame = 1014;
constexpr std::uint32_t kCandidateSprites = 5011;
constexpr std::uint32_t kCandidateBar = 0xffa28c72;
constexpr std::uint32_t kCandidateHighlightText = 0xffece8e3;
constexpr std::uint32_t kCandidateText = 0xff000000;
constexpr int kImeStateBlock = 2;

using PanelFactory = std::unique_ptr<GameWindow> (*)(LogonScene& scene);

// Gives every panel class the same function signature, so that the window table can hold plain
// function pointers.
template <class Panel>
std::unique_ptr<GameWindow> Make(LogonScene& scene) {
    return std::make_unique<Panel>(scene);
}

// The fourteen logon windows in the order they are made; a panel not built yet has no factory and is left
// out, so no code finds a window for it.
struct LogonWindowRow {
    std::int32_t id;
    PanelFactory make;
};
constexpr LogonWindowRow kLogonWindows[] = {
    {AuthorisationPanel::kId, Make<AuthorisationPanel>},
    {ErrorPanel::kId, Make<ErrorPanel>},
    {CharacterSelectPanel::kId, Make<CharacterSelectPanel>},
    {CharacterCreatePanel::kId, Make<CharacterCreatePanel>},
    {ParameterPanel::kId, Make<ParameterPanel>},
    {StartPointPanel::kId, Make<StartPointPanel>},
    {CreateConfirmPanel::kId, Make<CreateConfirmPanel>},
    {DeleteConfirmPanel::kId, Make<DeleteConfirmPanel>},
    {DeleteCountdownPanel::kId, Make<DeleteCountdownPanel>},
    {ConnectingPanel::kId, Make<ConnectingPanel>},
    {GuidelinePanel::kId, Make<GuidelinePanel>},
    {NewsPanel::kId, Make<NewsPanel>},
    {ReleaseHistoryPanel::kId, Make<ReleaseHistoryPanel>},
    {QueueWaitPanel::kId, Make<QueueWaitPanel>},
};

// The codes whose panel runs through its own "LoginMain TCB", started when it is idle; the panel makes
// its own draw TCBs.
struct LoginPanelCode {
    std::int32_t code;
    std::int32_t window;
};
// Codes and window ids are numbered separately: code 5 runs window 101, code 13 window 5000. No
// code stands in both tables, and one that stands in neither, such as 14, runs no panel here.
constexpr LoginPanelCode kLoginPanelCodes[] = {
    {2, 100}, {3, 103}, {4, 104}, {5, 101}, {11, 109}, {12, 110}, {13, 5000}, {15, 102},
};

// The codes whose sequence panel "Animation TCB" updates, and what the scene's draw TCBs draw of it.
struct SequencePanelCode {
    std::int32_t code;
    std::int32_t window;
    bool animations;
    bool buttons;
};
// Code 16, for example, has animations but no buttons: the animation draw reaches window 112,
// while the button draw gets null and draws nothing.
constexpr SequencePanelCode kSequencePanelCodes[] = {
    {6, 111, false, true}, {7, 105, true, true},  {8, 106, false, true},
    {9, 107, false, true}, {10, 108, true, true}, {16, 112, true, false},
};

const LoginPanelCode* FindLoginPanelCode(std::int32_t code) {
    for (const LoginPanelCode& row : kLoginPanelCodes)
        if (row.code == code) return &row;
    return nullptr;
}

const SequencePanelCode* FindSequencePanelCode(std::int32_t code) {
    for (const SequencePanelCode& row : kSequencePanelCodes)
        if (row.code == code) return &row;
    return nullptr;
}

// Asking for a base class such as SequencePanel lets one call serve every row of a table. Callers
// must test for null, since BuildLogonWindows may have made no windows at all.
template <class Panel>
Panel* FindPanel(std::int32_t id) {
    return GameWindowRegistry::GetInstance().Find<Panel>(id);
}

void DestroyLogonScene(tagQN_TASK* task) {
    delete static_cast<LogonScene*>(task->pData);
    task->pData = nullptr;
}

// The sequence panel of the current code, when the draw in question is one it has.
SequencePanel* CurrentSequencePanel(bool SequencePanelCode::*draws) {
    // The code is read again when the draw runs, so if the panel's Update has taken a new request
    // in this frame, the draws already follow the new code.
    const LogonScene* scene = GetLogonScene();
    const SequencePanelCode* row = scene ? FindSequencePanelCode(scene->GetCurrent()) : nullptr;
    // A null member pointer asks for no flag: the sprite sheet draw applies to every row of the
    // table.
    if (!row || (draws && !(row->*draws))) return nullptr;
    return FindPanel<SequencePanel>(row->window);
}

void DrawLoginAseqTcb() {
    if (SequencePanel* panel = CurrentSequencePanel(&SequencePanelCode::animations)) panel->DrawAnimations();
    // Each draw TCB removes itself after one run, also when it drew nothing. LogonAnimationTcb
    // makes a new set each time it gets that far, so without this they would pile up.
    QnDeleteCurrentTcb();
}

void DrawLoginButtonTcb() {
    if (SequencePanel* panel = CurrentSequencePanel(&SequencePanelCode::buttons)) panel->DrawButtons();
    QnDeleteCurrentTcb();
}

void DrawLoginSpriteTcb() {
    if (SequencePanel* panel = CurrentSequencePanel(nullptr)) panel->DrawSpriteSheet();
    QnDeleteCurrentTcb();
}

void CreateSceneDrawTcbs() {
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend2D];
    if (!render) return;
    render->CreateTcbEx(u"DrawLoginAseqTcb", DrawLoginAseqTcb, nullptr, kAseq, 0, nullptr, nullptr);
    render->CreateTcbEx(u"DrawLoginButtonTcb", DrawLoginButtonTcb, nullptr, kButton, 0, nullptr, nullptr);
    render->CreateTcbEx(u"DrawLoginSpriteTcb", DrawLoginSpriteTcb, nullptr, kSprite, 0, nullptr, nullptr);
}

// Back to the title: the windows, layouts and faces go, then the scene's tasks and its background.
void TearDownLogonScene(GameState& state) {
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    SetComStateTeardown();
    // The password and the typed input are wiped first, while the scene can still be found through
    // its slot and the authorisation window through the registry.
    if (LogonScene* scene = GetLogonScene()) scene->WipePassword();
    if (auto* authorisation = FindPanel<AuthorisationPanel>(AuthorisationPanel::kId))
        authorisation->WipeInput();
    // The windows go before the task: a panel refers to the scene, which the task's delete routine
    // frees, and a LoginPanel that is still running removes its own TCB as it is destroyed.
    GameWindowRegistry::GetInstance().CloseAllAndClearFaces();
    tagQN_TASK* logon = state.tasks[GameState::SlotLogon];
    // Emptied before the delete, so GetLogonScene already gives null by the time the scene is
    // destroyed.
    state.tasks[GameState::SlotLogon] = nullptr;
    tasks.DeleteTask(logon);
    // The 2D render task itself stays; only the logon's background TCB is taken out of it.
    if (tagQN_TASK* render = state.tasks[GameState::SlotRend2D])
        render->DeleteTcb(tasks.SearchTcb(render, u"RendLoginBackGroundTcb"));
    tasks.DeleteTask(state.tasks[GameState::SlotRendWin]);
    state.tasks[GameState::SlotRendWin] = nullptr;
    DeleteWatchBgmPackTcb();
    state.sceneResult = kResultBack;
}

void StyleCandidateList() {
    CUiImeListener& listener = CUiManager::GetInstance().GetImeListener();
    // Destroyed before it is fetched, so that the settings below do not go to the list being
    // dropped.
    listener.DestroyCandidateList();
    CUiImeCandidateList& candidates = listener.GetCandidateList();
    candidates.Setup(kCandidateFrame, kCandidateSprites, kCandidateSprites,
                     GetGameState()->stateBlocks[kImeStateBlock]);
    candidates.SetHighlightBarColor(kCandidateBar);
    candidates.SetHighlightTextColor(kCandidateHighlightText);
    candidates.SetLeftTextColor(kCandidateText);
    candidates.SetRightTextColor(kCandidateText);
}

}  // namespace

void BuildLogonWindows(LogonScene& scene) {
    CUiManager& manager = CUiManager::GetInstance();
    manager.RemoveAllWindows();
    // The old windows are gone by now, so a failed load leaves none. The panel lookups then give
    // null, and LogonAnimationTcb starts and updates nothing.
    if (!UiLoadScene(kFaceLogonFile, kLayoutLogonFile)) return;

    // The two lists go into the scene before the loop, so they are in place when the panels are
    // made and reset.
    ReadInfoList(kNewsTitles, scene.newsTitles);
    ReadInfoList(kReleaseTitles, scene.releaseTitles);
    tagQN_STRING guideline, information, news, release;
    ReadInfoText(kGuidelineText, guideline);
    ReadInfoText(kInformationText, information);
    ReadInfoText(kNewsText, news);
    ReadInfoText(kReleaseText, release);

    for (const LogonWindowRow& row : kLogonWindows) {
        if (!row.make) continue;
        std::unique_ptr<GameWindow> window = row.make(scene);
        window->Create();
        // The reference is taken before the move, which leaves window null; Reset can then run on
        // the panel once the manager owns it.
        GameWindow& added = *window;
        manager.AddWindow(std::move(window));
        added.Reset();
    }
    if (auto* panel = FindPanel<GuidelinePanel>(GuidelinePanel::kId)) {
        panel->SetTexts(guideline, information);
        manager.ActivateWindow(panel);
        panel->Show();
    }
    if (auto* panel = FindPanel<InfoTextPanel>(NewsPanel::kId)) panel->SetText(news);
    if (auto* panel = FindPanel<InfoTextPanel>(ReleaseHistoryPanel::kId)) panel->SetText(release);
    StyleCandidateList();
}

tagQN_TASK* CreateLogonTask() {
    // The engine owns the task's data: the delete routine frees it.
    auto scene = std::make_unique<LogonScene>();
    // The scene is passed by reference because the task does not exist yet. GetLogonScene goes
    // through the game state's task slot, which this function does not fill.
    BuildLogonWindows(*scene);
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTaskEx(u"Logon", scene.get(), kLogonOrder, 0, 0, nullptr,
                                                          DestroyLogonScene);
    if (!task) return nullptr;
    // Given up only once the task exists. From here DestroyLogonScene deletes the scene, and a
    // unique_ptr still holding it would delete it a second time.
    LogonScene& made = *scene.release();
    task->CreateTcb(u"Animation TCB", LogonAnimationTcb, 0, kAnimationOrder, 0, nullptr, nullptr);
    if (GetGameState()->skipGuideline) {
        // BuildLogonWindows ended by showing the guideline, so skipping it means hiding that
        // window again.
        if (GameWindow* guideline = GameWindowRegistry::GetInstance().GetWindow(GuidelinePanel::kId))
            guideline->ShowEx(false, true, true);
        made.SetRequest(code::kAuthorisation);
    } else {
        made.SetRequest(code::kGuideline);
    }
    // Moves the posted code from pending to current: after SetRequest(2), current is 2 and pending
    // 0. Otherwise current would stay 0, which neither table holds, and no panel would start.
    made.TakeRequest();
    return task;
}

void LogonAnimationTcb() {
    GameState& state = *GetGameState();
    // Tested before anything else, so that leaving works whatever code is current. The scene and
    // its windows are gone after the call, hence the immediate return.
    if (state.GameSessionPhase == kLeaving) {
        TearDownLogonScene(state);
        return;
    }
    LogonScene* scene = GetLogonScene();
    if (!scene) return;
    const std::int32_t current = scene->GetCurrent();
    // The result is set once and the TCB ends; windows and scene are left standing.
    if (current == code::kQuit) {
        state.sceneResult = kResultQuit;
        QnDeleteCurrentTcb();
        return;
    }
    if (current == code::kEnd) {
        QnDeleteCurrentTcb();
        return;
    }
    if (const LoginPanelCode* row = FindLoginPanelCode(current)) {
        LoginPanel* panel = FindPanel<LoginPanel>(row->window);
        // This is reached again each frame while the code stays current. The busy test keeps a
        // running panel from being started a second time.
        if (panel && !panel->IsBusy()) panel->Start(scene->GetDirection());
        // Returns before the scene's draw TCBs are made, because these panels create their own.
        return;
    }
    if (const SequencePanelCode* row = FindSequencePanelCode(current)) {
        if (SequencePanel* panel = FindPanel<SequencePanel>(row->window)) panel->Update();
    }
    // The flag stops only the drawing: the sequence panel above has been updated even when it is
    // 0.
    if (scene->activeFlag) CreateSceneDrawTcbs();
}
