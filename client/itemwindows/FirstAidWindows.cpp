/*
 * Runs a first aid from the moment its window shows until the use request goes out, and shows the
 * answer in windows that close themselves. Showing the window starts the timer, each frame
 * advances it, and Finish checks that the repair still makes sense before sending. The player's
 * current work is set and cleared along with the window's visibility.
 */
#include "client/itemwindows/FirstAidWindows.h"

#include "client/core/SupportTexts.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/widgets/UiGauge.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kRepairedText = 426;
// The use request of a first-aid item repairs the machine it names.
constexpr std::uint16_t kRepairUse = 6;

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

void FirstAidWindow::OnAttached() {
    timer_.SetControls(Bind<CUiGauge>(kGauge), nullptr, Bind<CUiControl>(kPercent));
    timer_.Update();
}

// Setup must have run before the window is shown, since the timer starts here from durationMs.
void FirstAidWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        state = kRunning;
        timer_.Start(durationMs);
        Session().currentWork = kFirstAidWork;
    } else if (code == ui_notify::kHidden) {
        Session().currentWork = 0;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void FirstAidWindow::Reset() {
    timer_.Reset();
    Setup(0, 0, 0);
}

void FirstAidWindow::Update() {
    timer_.Update();
    if (timer_.GetPercent() >= 100.0 && timer_.IsExpired()) Finish();
}

void FirstAidWindow::Finish() {
    SimpleItemInfo vehicle, item;
    std::int32_t durability = 0;
    // A body destroyed in the very frame the time ran out has nothing left to repair.
    if (!Session().GetWornVehicle(vehicle) || vehicle._item_id != vehicleItemId ||
        (Session().GetBodyDurability(durability) && durability <= 0) ||
        !Session().GetSimpleInfo(firstAidItemId, item)) {
        Hide();
        return;
    }
    // Update calls Finish again on each frame after the time is up, so this state test keeps the
    // request to a single one. The checks above still run while the reply is awaited.
    if (state != kRunning) return;
    CreateRequestUseItemTcb(firstAidItemId, 1, kRepairUse);
    state = kRequestSent;
}

void FirstAidAnswerWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) timer_.Start(kShownMilliseconds);
    if (code == ui_notify::kCommand && senderId == kOk) Hide();
    GameWindow::OnNotify(senderId, code, argument);
}

void FirstAidAnswerWindow::OnFrame() {
    if (timer_.IsExpired()) Hide();
}

void FirstAidResultWindow::OnAttached() {
    label_ = Bind<CUiControl>(kText);
    // Text set before the label was bound is kept in the member and shown from here.
    if (label_) label_->SetText(text);
}

void FirstAidResultWindow::Reset() {
    FirstAidAnswerWindow::Reset();
    SetRepairedPercent(0.0f);
}

void FirstAidResultWindow::SetRepairedPercent(float percent) {
    text = platform::WideFormatString(ResourceText(kRepairedText).c_str(), static_cast<double>(percent));
    if (label_) label_->SetText(text);
}
