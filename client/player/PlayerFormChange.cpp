/*
 * Carries a player from one form to another: the old form is released, the TCB is sent back to its
 * first routine, the requested models are loaded, and the matching control set is installed. The
 * own player waits in PlayerPcFormWait until its models settle, with the camera task suspended
 * from the release until the install. Another player never waits: it runs with the no-body set
 * while its models settle. The steps share the player's requestedForm, loadedForm, installedForm
 * and formSettling, and switch stages by replacing the TCB's routine.
 */
#include "client/player/PlayerFormChange.h"

#include <limits>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/SessionPort.h"
#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/ControlSets.h"
#include "client/player/InputEmulation.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPicking.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kHumanBoundsFlags = 0x30005;
constexpr std::uint32_t kMachineBoundsFlags = 0x20005;
constexpr std::uint32_t kOwnPickValue = 256;
constexpr std::uint32_t kOtherPickValue = 1;
constexpr std::uint32_t kHumanPickFrame = 7;
constexpr std::uint32_t kAutoPilotFlag = 2;

GameState& State() { return *GetGameState(); }
CQnTask& Tasks() { return *QN::g_pGlobal->pTask; }

// A missing manager counts as free.
bool LoadLockFree() {
    const ObjectDataManager* objects = State().objectDataManager;
    return !objects || objects->modelChangeBusy == 0;
}

// The sphere around the box of the element's frames: its centre and half its radius.
tagQN_3DSPHERE FitBounds(const tagQNF_DRAWELEMENT* element, std::uint32_t flags) {
    // This default sphere is returned unchanged when there is no element, no root frame or no
    // bounding volume.
    tagQN_3DSPHERE sphere;
    if (!element || !element->root) return sphere;
    constexpr float kBig = std::numeric_limits<float>::max();
    tagQN_3DVECTOR minimum{kBig, kBig, kBig}, maximum{-kBig, -kBig, -kBig};
    float radius = 0.0f;
    if (!element->root->RecalcBoundingVolumeFromBV(flags, nullptr, &radius, nullptr, &minimum, &maximum))
        return sphere;
    // A box from -2 to 4 on one axis is centred at 1 there. The radius comes from the frame call
    // rather than from the box, and a returned 6 becomes 3.
    sphere.centre = (minimum + maximum) * 0.5f;
    sphere.radius = radius * 0.5f;
    return sphere;
}

// Overwrites pickEntry without unregistering the former one, so UnregisterPick has to run before a
// form is installed again. userData leads from a picked entry back to its player, which is why the
// entry must not outlive the player.
void RegisterPick(PlayerObject& player, tagQNF_DRAWELEMENT* element, bool own, tagQNF_FRAME* frame) {
    CXmPickingChecker* picking = GetPickingChecker();
    if (!picking || !element) return;
    player.pickEntry = picking->RegistObject(element, own ? kOwnPickValue : kOtherPickValue, frame);
    if (player.pickEntry) player.pickEntry->userData = &player;
}

void UnregisterPick(PlayerObject& player) {
    if (!player.pickEntry) return;
    if (CXmPickingChecker* picking = GetPickingChecker()) picking->UnregistObject(&player.pickEntry);
    player.pickEntry = nullptr;
}

// The control set is installed even without a model; the bounds, picking and 3D object are then
// skipped and the result is null. The own model starts hidden, another player's visible.
tagQNF_DRAWELEMENT* InstallHuman(PlayerObject& player, ControlSide side) {
    HumanModel* model = player.humanModel.get();
    tagQNF_DRAWELEMENT* element = model ? model->GetCurrentDET() : nullptr;
    InstallControlSet(&player, ControlBody::kHuman, side);
    if (!model) return element;
    const bool own = side == ControlSide::kOwn;
    model->SetBoundingSphere(FitBounds(element, kHumanBoundsFlags));
    model->SetVisible(own ? 0 : 1);
    RegisterPick(player, element, own, model->GetAttachPointFrame(kHumanPickFrame));
    player.model3D = model->Get3DObject();
    return element;
}

tagQNF_DRAWELEMENT* InstallMachine(PlayerObject& player, ControlSide side) {
    ModelObject* model = player.machineModel.get();
    tagQNF_DRAWELEMENT* element = model ? model->GetCurrentDET() : nullptr;
    // The record's category selects the control set, so without a record none is installed and
    // machineFlags keeps the 0 set by InstallPlayerControl.
    if (player.machineRecord) {
        player.machineFlags = player.machineRecord->value;
        InstallControlSet(&player, MachineControlBody(player.machineRecord->category), side);
    }
    if (model) {
        const bool own = side == ControlSide::kOwn;
        model->SetBoundingSphere(FitBounds(element, kMachineBoundsFlags));
        model->SetVisible(own ? 0 : 1);
        RegisterPick(player, element, own, nullptr);
        player.model3D = model->Get3DObject();
    }
    // The new control set applies the machine's looks.
    PlayerObject::AddStatus(&player, 0, PlayerObject::kEquipChange);
    return element;
}

void InstallPlayerControl(PlayerObject& player, std::int32_t form, ControlSide side) {
    player.ClearControlRoutines();
    player.ClearActionSlots();
    player.machineFlags = 0;
    // Set before the form is installed, because InstallMachine calls AddStatus, which writes
    // installedForm into the history line.
    player.installedForm = form;
    tagQNF_DRAWELEMENT* element = nullptr;
    if (form == PlayerObject::kNoBody) {
        InstallControlSet(&player, ControlBody::kNoBody, side);
        player.pickEntry = nullptr;
        player.model3D = nullptr;
    } else if (form == PlayerObject::kHumanForm) {
        element = InstallHuman(player, side);
    } else {
        element = InstallMachine(player, side);
    }
    player.drawElement = element;
    // Both pointers were filled by the branch above, so the link can only be made here.
    if (player.model3D && player.pickEntry) player.model3D->AssignObjectData(player.pickEntry);
    // The lock-on list belongs to the game state, not to a player, so another player's form change
    // must not reset it.
    if (side != ControlSide::kOwn) return;
    GetLockOnList(State()) = LockOnList{};
    // Comes after the control set's installation, so this entry holds whatever the set put there.
    // It applies to machines as well, despite the layer's name.
    player.SetControlRoutine(PlayerObject::kHumanLayer, 1, SelectBattleModeRoutine);
}

void PrefetchTextures(tagQNF_DRAWELEMENT* element) {
    if (element) element->PrefetchTexture();
}

// The own form is in place: the windows follow it.
void ShowOwnForm(PlayerObject& player) {
    // Anything but the human form is treated as a machine here, so the caller must have ruled out
    // kNoBody first.
    if (player.installedForm == PlayerObject::kHumanForm) {
        HudPort::Get().StopAllAnimMessages();
        WindowsPort::Get().CloseMachineWindows();
        if (player.humanModel) PrefetchTextures(player.humanModel->GetCurrentDET());
        return;
    }
    WindowsPort::Get().RebuildMachineSheet();
    SimpleItemInfo machine;
    const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData();
    // The parameters are set up before the machine windows open, and only when a worn vehicle is
    // found.
    if (ObjectDataManager* objects = State().objectDataManager;
        objects && data && data->GetWornVehicle(machine))
        objects->SetupMachineParameters(machine._item_id);
    WindowsPort::Get().OpenMachineWindows();
    if (player.machineModel) PrefetchTextures(player.machineModel->GetCurrentDET());
}

// Does nothing to the models when no body is installed, but still drops the drawing pointers and
// the picking entry. A machine model takes precedence: the human model is released only when there
// is none. installedForm keeps its old value until the next install.
void ReleaseForm(PlayerObject& player, bool own) {
    if (player.installedForm != PlayerObject::kNoBody) {
        if (player.machineModel) {
            if (own) {
                // The end cleanup runs while the machine model still exists; releasing the model
                // first would take it away from under the cleanup.
                OwnPlayerEndCleanup(&player);
                State().SetFlags(kAutoPilotFlag, 0);
            } else {
                OtherPlayerEndCleanup(&player);
            }
            player.ReleaseMachineModel();
        } else if (player.humanModel) {
            player.ReleaseHumanModel();
        }
        // Marks that nothing is loaded, so PlayerPcFormWait goes back to loading instead of
        // installing a released form.
        player.loadedForm = PlayerObject::kNoBody;
    }
    player.drawElement = nullptr;
    player.model3D = nullptr;
    UnregisterPick(player);
}

void Restart(PlayerObject& player, QnTcbRoutine first) {
    if (player.tcbLink && player.tcbLink->tcb) player.tcbLink->tcb->routine = first;
}

}  // namespace

void PlayerPcFormLoad() {
    PlayerObject* player = RunningPlayer();
    PlayerObject::LoadFormModel(player, player->requestedForm);
    // The routine is switched before the direct call because PlayerPcFormWait may itself choose
    // another one. Assigning it afterwards would overwrite that choice.
    QnCurrentTcb()->routine = PlayerPcFormWait;
    PlayerPcFormWait();
}

// Runs once per frame and returns early until three things hold: a form is loaded, it has settled,
// and it is still the requested one. Only then is the control set installed and the frame routine
// started.
void PlayerPcFormWait() {
    PlayerObject* player = RunningPlayer();
    GameState& state = State();
    tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneViewport(state);
    QnSetViewport(viewport);
    if (CXmPickingChecker* picking = GetPickingChecker()) picking->SetViewport(viewport);
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(player->pose.translation);
    PlayerObject::StepFormSettle(player);
    tagQN_TCB* self = QnCurrentTcb();
    if (player->loadedForm == PlayerObject::kNoBody) {
        // With no form requested the own player waits here, without a body and without a frame.
        if (LoadLockFree() && player->requestedForm != PlayerObject::kNoBody)
            self->routine = PlayerPcFormLoad;
        return;
    }
    if (player->formSettling != 0) return;
    // The request may have changed while the models were loading, for example from one machine to
    // another. The outdated form is then never installed, and loading starts again.
    if (player->loadedForm != player->requestedForm) {
        self->routine = PlayerPcFormLoad;
        return;
    }
    InstallOwnPlayerControl(player, player->loadedForm);
    if (player->installedForm == PlayerObject::kNoBody) {
        self->routine = PlayerPcFormLoad;
        return;
    }
    ShowOwnForm(*player);
    // Ends the suspension made by BeginOwnFormChange, once there is a body again.
    Tasks().ResumeTask(state.tasks[GameState::SlotCamera], 0);
    // Assigned before the call so that the frame routine can replace it. The direct call gives the
    // new form its first update in this same frame.
    self->routine = UpdateOwnPlayerFrame;
    UpdateOwnPlayerFrame();
    if (player->controlTimer) player->controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
}

void PlayerNpcFormLoad() {
    PlayerObject* player = RunningPlayer();
    PlayerObject::LoadFormModel(player, player->requestedForm);
    // While the new models settle the player has the no-body set.
    InstallOtherPlayerControl(player, player->formSettling != 0 ? PlayerObject::kNoBody : player->loadedForm);
    // The no-body frame is chosen both while models settle and when loadedForm itself is kNoBody.
    const QnTcbRoutine next =
        player->installedForm == PlayerObject::kNoBody ? UpdateOtherNoBodyFrame : UpdateOtherPlayerFrame;
    QnCurrentTcb()->routine = next;
    next();
}

void InstallOwnPlayerControl(PlayerObject* player, std::int32_t form) {
    InstallPlayerControl(*player, form, ControlSide::kOwn);
}

void InstallOtherPlayerControl(PlayerObject* player, std::int32_t form) {
    InstallPlayerControl(*player, form, ControlSide::kOther);
}

void BeginOwnFormChange(PlayerObject* player) {
    float r = 0.0f;
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
    player->ClearControlRoutines();
    // Taken before the step aside below, so serverPose stays at the spot where the form was given
    // up.
    player->serverPose = player->pose;
    // The radius has to be read now, since ReleaseForm destroys the model. It stays 0 when the
    // player leaves no machine, and the player then does not move.
    if (player->installedForm != PlayerObject::kNoBody && player->machineModel)
        r = player->machineModel->GetBoundingSphereRef().radius;
    ReleaseForm(*player, true);
    player->poseHistory.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well.
    player->poseHistory.shrink_to_fit();
    // The player steps aside from the machine it leaves.
    const tagQN_3DVECTOR aside{-r * player->pose.scale.x, -r * player->pose.scale.y, 0.0f};
    player->pose.translation += player->pose.rotation.Rotate(aside);
    Tasks().SuspendTask(State().tasks[GameState::SlotCamera], 0);
    Restart(*player, PlayerPcTcb);
}

// Unlike the own player's change, this moves no pose and leaves the camera task and the pose
// history alone.
void BeginOtherFormChange(PlayerObject* player) {
    player->ClearControlRoutines();
    ReleaseForm(*player, false);
    Restart(*player, PlayerNpcTcb);
}
