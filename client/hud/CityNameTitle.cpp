/*
 * Plays a sprite sequence as a title with a long-lived control TCB and short-lived draw TCBs.
 * While the title is unfinished, each run of the control routine posts one draw into the 2D render
 * task. Both kinds point at the same CityNameWork, which the control TCB owns. The draw stores the
 * player's result in finished, and a later control run sees it and deletes its own TCB, whose end
 * routine frees the work.
 */
#include "client/hud/CityNameTitle.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPlayer.h"
#include "client/xm/XmFileBase.h"
#include "qn/file/QnPath.h"
#include "qn/task/QnTask.h"

namespace {

constexpr int32_t kOwnPlayMode = 5;

// Valid only while a control or draw TCB of this title is the current one, since both carry a
// CityNameWork in pWork.
CityNameWork& CurrentCityNameWork() { return *static_cast<CityNameWork*>(QnCurrentTcb()->pWork); }

// A name from the city list: a valid text that stays under the resource root.
bool IsUsableName(const char16_t* name) { return QnIsValidString(name) && XmStaysUnderRoot(name); }

}  // namespace

tagQN_TCB* ShowCityName(tagQN_TASK* task, uint32_t id, const char16_t* sequenceName,
                        const char16_t* patternName, int32_t repeat) {
    if (!task) return nullptr;
    CBrvLibrary& library = CBrvLibrary::GetInstance();
    GameState& state = *GetGameState();
    CBrvGameAnimations& animations = GetBrvAnimations(state);
    const bool withPattern = IsUsableName(patternName);
    const CBrvAnimationSet* set = library.Find(id);
    // An id already registered reads neither file: the sequence name is then ignored, and the
    // pattern name only decides the 1 or 0 given to the TCB.
    if (!set) {
        auto loaded = std::make_unique<CBrvAnimationSet>();
        CBrvAnimationSet::SetBaseFolder(u"ANIM");
        if (!sequenceName || !XmStaysUnderRoot(sequenceName) || !loaded->LoadSequenceFile(sequenceName))
            return nullptr;
        set = library.Register(id, std::move(loaded));
        if (withPattern && !animations.patterns.Load(patternName)) return nullptr;
    }
    tagQN_TCB* tcb = task->CreateTcbEx(u"ControlCityNameTcb", ControlCityNameRoutine, nullptr, kCityNameOrder,
                                       withPattern ? 1 : 0, ControlCityNameTcbInit, ControlCityNameTcbEnd);
    if (!tcb) return nullptr;
    // Relies on CreateTcbEx having run ControlCityNameTcbInit, which makes the work and its
    // player.
    auto& work = *static_cast<CityNameWork*>(tcb->pWork);
    work.player->SetSources(&animations.patterns, &animations.sounds);
    work.player->SetSequence(set, int32_t(id));
    work.repeat = repeat;
    return tcb;
}

void ControlCityNameTcbInit(tagQN_TASK* /*task*/, tagQN_TCB* tcb) {
    // The TCB owns its work: its end routine frees it.
    tcb->pWork = new CityNameWork{new CBrvPlayer(), 0, 0};
}

void ControlCityNameTcbEnd(tagQN_TASK* /*task*/, tagQN_TCB* tcb) {
    auto* work = static_cast<CityNameWork*>(tcb->pWork);
    if (!work) return;
    // A draw posted this frame and not yet run would read the work: it goes with it.
    if (tagQN_TASK* render = FindGameTask(GameState::SlotRend2D)) {
        for (tagQN_TCB* draw : render->Tcbs()) {
            if (static_cast<void*>(draw->pWork) == work) render->DeleteTcb(draw, 0);
        }
    }
    // The work holds the player as a raw pointer, so the player has to go first.
    delete work->player;
    delete work;
    tcb->pWork = nullptr;
}

void ControlCityNameRoutine() {
    CityNameWork& work = CurrentCityNameWork();
    if (work.finished == 0)
        CreateRendCityNameTcb(GetGameState()->tasks[GameState::SlotRend2D], &work);
    else
        QnDeleteCurrentTcb();
}

// No init or end routine is given, because the draw only borrows the work and must not free it.
tagQN_TCB* CreateRendCityNameTcb(tagQN_TASK* task, CityNameWork* work) {
    return task ? task->CreateTcbEx(u"RendCityNameTcb", RendCityNameRoutine, work, kCityNameOrder, 0, nullptr,
                                    nullptr)
                : nullptr;
}

void RendCityNameRoutine() {
    CityNameWork& work = CurrentCityNameWork();
    const int32_t result = work.player->Draw({0, 0}, kOwnPlayMode, nullptr);
    // With a nonzero repeat the result is dropped, so finished stays 0 and the control routine
    // goes on posting draws.
    if (work.repeat == 0) work.finished = result;
    QnDeleteCurrentTcb();
}
