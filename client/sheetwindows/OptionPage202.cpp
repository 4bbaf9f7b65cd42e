/*
 * Ties the full-screen box and the resolution list to the shell's display state, on top of the
 * sliders and checks that the base page handles. LoadValues takes the shell's mode into
 * loadedFullScreen_ and loadedMode_, which Revert shows again; StoreValues writes the controls
 * into the option settings and does not switch the screen itself. The binding and value overrides
 * call their base versions too, so both halves of the page move together.
 */
#include "client/sheetwindows/OptionPage202.h"

#include "client/core/ShellPort.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiListBox.h"
#include "platform/text/WideFormat.h"
#include "qn/formats/DeviceValues.h"

void OptionPage202::OnAttached() {
    BindPageTabs();
    if (!resolutions_) return;
    // Emptying the list first keeps a second attach from doubling the rows.
    resolutions_->DeleteAllItems();
    const std::vector<tagQN_DISPLAYMODE> modes = ShellPort::Get().DisplayModes();
    for (std::size_t i = 0; i < modes.size(); ++i)
        resolutions_->AddItem(
            platform::WideFormatString(u"%d x %d pixel  %dbit color", modes[i].width, modes[i].height,
                                       QnFormatBitsPerPixel(modes[i].format)),
            i);
}

void OptionPage202::BindPageTabs() {
    OptionControlsPage::BindPageTabs();
    fullScreen_ = Bind<CUiCheckButton>(kFullScreen);
    resolutions_ = Bind<CUiListBox>(kResolutions);
}

bool OptionPage202::IsComplete() const {
    return OptionControlsPage::IsComplete() && fullScreen_ && resolutions_;
}

void OptionPage202::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kFullScreen && fullScreen_ && resolutions_)
        resolutions_->SetEnabled(fullScreen_->GetCheck());
    OptionControlsPage::OnNotify(senderId, code, argument);
}

void OptionPage202::SelectMode(std::int32_t mode) {
    if (!resolutions_) return;
    for (std::int32_t row = 0; row < resolutions_->GetCount(); ++row) {
        if (resolutions_->GetItem(row)->data == static_cast<std::uintptr_t>(mode)) {
            resolutions_->SetCurSel(row);
            return;
        }
    }
    // No row carries this mode, so nothing stays selected and StoreValues falls back to
    // loadedMode_.
    resolutions_->SetCurSel(-1);
}

void OptionPage202::ShowScreen(bool fullScreen, std::int32_t mode) {
    if (fullScreen_) fullScreen_->SetCheck(fullScreen, false);
    if (!resolutions_) return;
    // A disabled list takes no selection.
    resolutions_->SetEnabled(true);
    SelectMode(mode);
    // The final state comes last: in windowed mode the row of the current mode is still selected,
    // though the list is disabled.
    resolutions_->SetEnabled(fullScreen);
}

void OptionPage202::LoadValues() {
    OptionControlsPage::LoadValues();
    loadedFullScreen_ = ShellPort::Get().IsFullScreen();
    loadedMode_ = ShellPort::Get().CurrentDisplayMode();
    ShowScreen(loadedFullScreen_, loadedMode_);
}

void OptionPage202::RevertValues() {
    OptionControlsPage::RevertValues();
    ShowScreen(loadedFullScreen_, loadedMode_);
}

void OptionPage202::SetDefaults() {
    OptionControlsPage::SetDefaults();
    // The loaded pair is left alone, so Revert after Default still brings back the state from
    // opening.
    ShowScreen(false, 0);
}

void OptionPage202::StoreValues() {
    OptionControlsPage::StoreValues();
    if (!fullScreen_ || !resolutions_) return;
    OptionSettings& settings = *GetOptionSettings();
    settings.fullScreen = fullScreen_->GetCheck() ? 1 : 0;
    const std::int32_t row = resolutions_->GetCurSel();
    // GetCurSel gives a row, but the setting takes the mode index kept as that row's data; a row
    // below 0 means no selection.
    settings.SetResolutionIndex(row >= 0 ? static_cast<std::int32_t>(resolutions_->GetItem(row)->data)
                                         : loadedMode_);
}

void OptionPage202::SyncFullScreenState() {
    ShowScreen(ShellPort::Get().IsFullScreen(), ShellPort::Get().CurrentDisplayMode());
}
