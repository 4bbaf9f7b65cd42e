/*
 * Shows the own player's position and turn and lets a developer change them by typed values or
 * step buttons. The pose holds metres relative to the world origin, whose coordinates count
 * kilometres, while the window works in world kilometres and degrees, so the methods convert on
 * the way in and out. UpdateReadouts refreshes position_ and angles_ from the pose, and Refresh
 * copies them into the edit boxes. Apply, MoveBy and TurnBy each check the account again before
 * they touch the pose.
 */
#include "client/sheetwindows/PositionWindow.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/CoordinateBoxes.h"
#include "client/sheetwindows/DeveloperAccess.h"
#include "client/sheetwindows/KnownPlayers.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/coords/WorldCoordinates.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

PlayerObject* OwnPlayer() {
    const GameState* state = GetGameState();
    return state ? state->GetOwnPlayer() : nullptr;
}

// The own player placed at the local position (metres), the origin kept.
void PlaceLocally(PlayerObject& own, const tagQN_3DVECTOR& local) {
    // The game state is used without a null check: callers must already have a player from
    // OwnPlayer, which is null when there is no state.
    SetWorldOrigin(GetGameState()->worldOrigin, local, &own.pose.translation);
}

// The buttons that move the player by the move step along one of its own axes, or turn it by the turn
// step about one.
struct StepButton {
    std::uint32_t id;
    bool turn;
    tagQN_3DVECTOR direction;
};
// The directions are unit vectors that OnNotify scales: with a moveStep of 0.5, button 231 gives
// (-0.5, 0, 0) km; with a turnStep of 90, button 226 gives (0, 0, 90) degrees.
constexpr StepButton kStepButtons[] = {
    {226, true, {0, 0, 1}},  {227, true, {0, 0, -1}},  {224, true, {1, 0, 0}},  {228, true, {-1, 0, 0}},
    {225, true, {0, 1, 0}},  {223, true, {0, -1, 0}},  {233, false, {1, 0, 0}}, {231, false, {-1, 0, 0}},
    {232, false, {0, 1, 0}}, {234, false, {0, -1, 0}}, {235, false, {0, 0, 1}}, {236, false, {0, 0, -1}},
};

}  // namespace

void PositionWindow::OnAttached() {
    for (std::size_t i = 0; i < 3; ++i) {
        positionBoxes_[i] = Bind<CUiEditBox>(kPositionBoxes[i]);
        angleBoxes_[i] = Bind<CUiEditBox>(kAngleBoxes[i]);
        positionLabels_[i] = Bind<CUiControl>(kPositionLabels[i]);
        angleLabels_[i] = Bind<CUiControl>(kAngleLabels[i]);
    }
    moveStepBox_ = Bind<CUiEditBox>(kMoveStepBox);
    turnStepBox_ = Bind<CUiEditBox>(kTurnStepBox);
    slope_ = Bind<CUiControl>(kSlope);
}

bool PositionWindow::IsReady() const {
    for (const auto* group : {&positionBoxes_, &angleBoxes_, &positionLabels_, &angleLabels_})
        for (const CUiControl* control : *group)
            if (!control) return false;
    return moveStepBox_ && turnStepBox_ && slope_;
}

void PositionWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // The boxes are filled only when HideUnlessDeveloper returns false.
    if (code == ui_notify::kShown && !HideUnlessDeveloper(*this)) Refresh();
    if (code == ui_notify::kFrame) UpdateReadouts();
    if (code == ui_notify::kCommand) {
        if (senderId == kApply) Apply();
        if (senderId == kReload) Refresh();
        for (const StepButton& button : kStepButtons) {
            if (button.id != senderId) continue;
            const float step = button.turn ? turnStep : moveStep;
            const tagQN_3DVECTOR scaled{button.direction.x * step, button.direction.y * step,
                                        button.direction.z * step};
            if (button.turn)
                TurnBy(scaled);
            else
                MoveBy(scaled);
        }
    }
    // An emptied box keeps the last step, so clearing the text to type a new number does not
    // change it.
    if (code == CUiEditBox::kTextChanged && IsReady()) {
        if (senderId == kMoveStepBox && !moveStepBox_->GetText().empty())
            moveStep = ReadNumberText(moveStepBox_->GetText());
        if (senderId == kTurnStepBox && !turnStepBox_->GetText().empty())
            turnStep = ReadNumberText(turnStepBox_->GetText());
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void PositionWindow::UpdateReadouts() {
    const PlayerObject* own = OwnPlayer();
    // Without a player the labels and the cached values keep their last state.
    if (!own) return;
    position_ = WorldKilometresOf(*own);
    const tagQN_3DVECTOR radians = own->pose.rotation.ToEuler();
    angles_ = {radians.x * kDegreesPerRadian, radians.y * kDegreesPerRadian, radians.z * kDegreesPerRadian};
    const auto show = [](CUiControl* label, float value) {
        // The read-outs run on each frame notification without asking IsReady, so a missing label
        // has to be tolerated here.
        if (label) label->SetText(platform::WideFormatString(u"%5.5f", static_cast<double>(value)));
    };
    show(positionLabels_[0], position_.x);
    show(positionLabels_[1], position_.y);
    show(positionLabels_[2], position_.z);
    show(angleLabels_[0], angles_.x);
    show(angleLabels_[1], angles_.y);
    show(angleLabels_[2], angles_.z);
}

void PositionWindow::Refresh() {
    if (!IsReady()) return;
    // This must come first, as the boxes are written from the position_ and angles_ it sets.
    UpdateReadouts();
    WriteKilometres(positionBoxes_, position_);
    WriteKilometres(angleBoxes_, angles_);
    WriteNumber(moveStepBox_, moveStep);
    WriteNumber(turnStepBox_, turnStep);
    ShowSlope();
}

void PositionWindow::ShowSlope() {
    const PlayerObject* own = OwnPlayer();
    // The ground is looked for below the player.
    float height = own ? own->pose.translation.z : 0.0f;
    tagQN_3DVECTOR normal;
    if (!own || !FindGroundHeight(height, normal, own->pose.translation.x, own->pose.translation.y)) {
        slope_->SetText(u"---");
        return;
    }
    tagQN_QUATERNION tilt;
    // The angle of the rotation between the ground normal and straight up is the slope: a normal
    // of (0, 0, 1) gives 0 degrees, and (0, 0.7071, 0.7071) gives about 45.
    tilt.Vector(normal, {0.0f, 0.0f, 1.0f});
    WriteNumber(slope_, tagQN_4DVECTOR::AxisAngle(tilt).w * kDegreesPerRadian);
}

void PositionWindow::Apply() {
    PlayerObject* own = OwnPlayer();
    if (!own || !IsDeveloperAccount()) return;
    const tagQN_3DVECTOR metres = ReadKilometreBoxes(positionBoxes_);
    if (!IsFinite(metres)) return;
    const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
    // World metres become local ones by taking off the origin: 12.5 km typed with an origin.x of
    // 12 gives 12500 - 12000 = 500 m.
    PlaceLocally(*own, {metres.x - static_cast<float>(origin.x) * 1000.0f,
                        metres.y - static_cast<float>(origin.y) * 1000.0f,
                        metres.z - static_cast<float>(origin.z) * 1000.0f});
    const tagQN_3DVECTOR degrees = ReadNumberBoxes(angleBoxes_);
    // The position has been placed by now, so angles that are not finite only leave the turn
    // unchanged.
    if (!IsFinite(degrees)) return;
    own->pose.rotation = tagQN_QUATERNION::FromEuler(
        {degrees.x * kRadiansPerDegree, degrees.y * kRadiansPerDegree, degrees.z * kRadiansPerDegree});
}

void PositionWindow::MoveBy(const tagQN_3DVECTOR& step) {
    PlayerObject* own = OwnPlayer();
    if (!own || !IsDeveloperAccount()) return;
    UpdateReadouts();
    // Rotating the step by the player's turn takes it from the player's own axes to those of the
    // position. It is still in kilometres, hence the factor 1000 below: a step of 0.002 moves the
    // player 2 m.
    const tagQN_3DVECTOR along = own->pose.rotation.Rotate(step);
    const tagQN_3DVECTOR& local = own->pose.translation;
    const tagQN_3DVECTOR moved{local.x + along.x * 1000.0f, local.y + along.y * 1000.0f,
                               local.z + along.z * 1000.0f};
    if (IsFinite(moved)) PlaceLocally(*own, moved);
}

void PositionWindow::TurnBy(const tagQN_3DVECTOR& degrees) {
    PlayerObject* own = OwnPlayer();
    if (!own || !IsDeveloperAccount()) return;
    const tagQN_3DVECTOR radians{degrees.x * kRadiansPerDegree, degrees.y * kRadiansPerDegree,
                                 degrees.z * kRadiansPerDegree};
    // The order of the factors matters, because quaternion products do not commute: swapped, the
    // turn would be about the fixed axes and not the player's own.
    if (IsFinite(radians)) own->pose.rotation = own->pose.rotation * tagQN_QUATERNION::FromEuler(radians);
}
