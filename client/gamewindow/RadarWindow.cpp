/*
 * Drives the radar window: its picture, its range and a gauge of nearby players. A range button,
 * Reset or the shown notification leads to ApplyRange, which has ComputeRange derive the distances
 * from the worn vehicle and ComputeScale derive the drawing scale from the radar camera. The
 * result goes to the radar drawing, to the label and to the machine window if there is one.
 * OnFrame works apart from this and fills the gauge from the player cache.
 */
#include "client/gamewindow/RadarWindow.h"

#include <cmath>

#include "client/core/GameState.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/render/Cameras.h"
#include "client/render/Radar.h"
#include "client/render/ViewState.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiFillBox.h"
#include "client/ui/widgets/UiGauge.h"
#include "platform/text/WideFormat.h"
#include "qn/formats/DeviceValues.h"

namespace {

constexpr std::uint32_t kGaugeSteps = 10;
constexpr std::int32_t kMachineSheet = window_id::kMachine;
constexpr float kCameraDistance = 50.0f;
constexpr std::int32_t kLastInnerStep = 3;  // the fourth step tells players apart within three quarters
constexpr const char16_t* kPictureStateBlock = u"sprite_3dradar.rss";
constexpr std::uint32_t kPictureColour = 0xFFFFFFFF;
constexpr auto kPictureSize = static_cast<std::int16_t>(RadarWindow::kTextureSize);

CameraRecord& RadarCamera() { return GetViewState().cameras[kCameraRadar]; }

}  // namespace

void RadarWindow::Create() {
    GameWindow::Create();
    if (picture_)
        picture_->CreateSprite(kPictureSize, kPictureSize, kPictureStateBlock, D3DFMT_R5G6B5, kPictureColour,
                               0);
}

tagQN_TEXTURE* RadarWindow::Texture() const { return picture_ ? picture_->GetTexture() : nullptr; }

void RadarWindow::OnAttached() {
    picture_ = Bind<CUiFillBox>(kPicture);
    rangeLabel_ = Bind<CUiControl>(kRangeLabel);
    gauge_ = Bind<CUiGauge>(kGauge);
    for (std::size_t i = 0; i < kRangeButtons; ++i)
        rangeButtons_[i] = Bind<CUiCheckButton>(static_cast<std::uint32_t>(kFirstRangeButton) + i);
    if (gauge_) {
        gauge_->SetRange(0, kGaugeSteps);
        gauge_->SetValue(0);
    }
}

void RadarWindow::Reset() {
    for (std::size_t i = 0; i < kRangeButtons; ++i)
        if (rangeButtons_[i]) rangeButtons_[i]->SetCheck(i == 0, false);
    ApplyRange(kFirstRangeButton);
}

void RadarWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        ApplyRange(selectedRange_);
        CameraRecord& camera = RadarCamera();
        camera.target = {0.0f, 0.0f, 0.0f};
        // Both views look at the origin from 50 units away, along z in a ground area and along y
        // elsewhere. The up vector changes with the eye because it must not be parallel to the
        // line of sight.
        if (GetGameState()->IsGroundArea()) {
            camera.eye = {0.0f, 0.0f, kCameraDistance};
            camera.up = {0.0f, 1.0f, 0.0f};
        } else {
            camera.eye = {0.0f, -kCameraDistance, 0.0f};
            camera.up = {0.0f, 0.0f, 1.0f};
        }
    } else if (code == ui_notify::kCommand && static_cast<std::int32_t>(senderId) >= kFirstRangeButton &&
               static_cast<std::int32_t>(senderId) <= kLastRangeButton) {
        ApplyRange(static_cast<std::int32_t>(senderId));
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void RadarWindow::OnFrame() {
    const KQC_PlayerCache& cache = OwnPlayerData().PlayerCache();
    const std::uint32_t reference = cache.TargetPlayerCount();
    // The sum is 64 bits wide so that neither adding the counts nor multiplying by 10 overflows.
    const std::uint64_t nearby = std::uint64_t{cache.SameNationalityCount()} + cache.OtherNationalityCount();
    // Whole steps, rounded down: 10 nearby against a reference of 40 give 100 / 40 = 2, and 3
    // nearby give 0. A reference of 0 gives 0 instead of a division by zero.
    gaugeValue_ = reference == 0 ? 0 : static_cast<std::uint32_t>(kGaugeSteps * nearby / reference);
    if (gauge_) gauge_->SetValue(gaugeValue_);
}

bool RadarWindow::ComputeRange(std::int32_t buttonId, Range& out) {
    if (buttonId < kFirstRangeButton || buttonId > kLastRangeButton) return false;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo vehicle;
    if (!data.GetWornVehicle(vehicle)) return false;
    const VehicleTemplate* machine =
        data.Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    if (!machine) return false;
    const std::int32_t step = buttonId - kFirstRangeButton + 1;
    // A quarter of the vehicle's range per step, with the fraction cut off: a radarRange of 1010
    // gives 252 at step 1, 505 at step 2 and 1010 at step 4.
    out.metres = static_cast<std::int32_t>(machine->radarRange * 0.25 * step);
    out.scale = ComputeScale(out.metres);
    const auto metres = static_cast<float>(out.metres);
    out.outerSquared = metres * metres;
    // At step 4 with 1000 metres the squares are 1,000,000 outside and 562,500 inside; at steps 1
    // to 3 the two are equal.
    const float inner = step <= kLastInnerStep ? metres : metres * 0.75f;
    out.innerSquared = inner * inner;
    return true;
}

float RadarWindow::ComputeScale(std::int32_t metres) {
    const CameraRecord& camera = RadarCamera();
    const float dx = camera.eye.x - camera.target.x, dy = camera.eye.y - camera.target.y,
                dz = camera.eye.z - camera.target.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (camera.fieldOfView <= 0.0f || metres <= 0 || distance <= 0.0f) return 0.0f;
    // The tangent of half the view angle times the distance is half the extent visible at the
    // target, so a point at full range lands on the edge. An angle of 90 degrees, distance 50 and
    // 1000 metres give 0.05.
    return std::tan(camera.fieldOfView * 0.5f) * distance / static_cast<float>(metres);
}

void RadarWindow::ApplyRange(std::int32_t buttonId) {
    // Remembered even when no range can be worked out, so the next showing tries the same button
    // again.
    selectedRange_ = buttonId;
    Range range;
    // Without a worn vehicle the computation is skipped and the initial Range values are applied;
    // with one whose template is missing, the former range stays.
    if (OwnPlayerData().HasWornVehicle() && !ComputeRange(buttonId, range)) return;
    ::SetRadarRange(range.scale, range.outerSquared, range.innerSquared);
    rangeText_ = platform::WideFormatString(u"%d m", range.metres);
    if (rangeLabel_) rangeLabel_->SetText(rangeText_);
    if (auto* machine = GameWindowRegistry::GetInstance().Find<RadarRangeWindow>(kMachineSheet))
        machine->SetRadarRange(range.metres);
}
