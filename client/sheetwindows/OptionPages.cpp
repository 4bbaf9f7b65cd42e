/*
 * Runs the sliders and check boxes of an option page from tables whose rows pair a control id with
 * a member pointer into the option settings, so the same loops serve pages with different
 * controls. LoadValues turns the settings into loaded_, RevertValues puts loaded_ into the
 * controls, and StoreValues writes the controls back to the settings. Vectors of controls run
 * parallel to the tables and share their indices.
 */
#include "client/sheetwindows/OptionPages.h"

#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

OptionSettings& Settings() { return *GetOptionSettings(); }

}  // namespace

// The spans only refer to the caller's tables, which must outlive the page. The vectors get their
// final sizes here, and the other methods index them without checking.
OptionControlsPage::OptionControlsPage(std::int32_t id, std::span<const OptionSliderRow> sliders,
                                       std::span<const OptionCheckRow> checks,
                                       std::span<const std::uint32_t> alsoNeeded)
    : OptionPageWindow(id),
      sliderRows_(sliders),
      checkRows_(checks),
      alsoNeeded_(alsoNeeded),
      sliders_(sliders.size()),
      checks_(checks.size()),
      partners_(checks.size()),
      neededFound_(alsoNeeded.size()),
      loaded_(sliders.size() + checks.size()) {
    // Slider steps come first and start at 0, then the checks: with 1 slider and 8 checks,
    // loaded_[0] is the slider and loaded_[1] to loaded_[8] are the checks.
    for (std::size_t i = 0; i < checks.size(); ++i) loaded_[sliders.size() + i] = checks[i].defaultOn ? 1 : 0;
}

void OptionControlsPage::BindPageTabs() {
    for (std::size_t i = 0; i < sliderRows_.size(); ++i)
        sliders_[i].Bind(Bind<CUiScrollBar>(sliderRows_[i].control),
                         (Settings().*sliderRows_[i].range).steps);
    for (std::size_t i = 0; i < checkRows_.size(); ++i) {
        checks_[i] = Bind<CUiCheckButton>(checkRows_[i].control);
        // Partner id 0 means the row has none; IsComplete then does not ask for one.
        partners_[i] = checkRows_[i].partner ? Bind<CUiCheckButton>(checkRows_[i].partner) : nullptr;
    }
    for (std::size_t i = 0; i < alsoNeeded_.size(); ++i)
        neededFound_[i] = Bind<CUiControl>(alsoNeeded_[i]) != nullptr;
    OptionPageWindow::BindPageTabs();
}

bool OptionControlsPage::IsComplete() const {
    if (!OptionPageWindow::IsComplete()) return false;
    for (const OptionSlider& slider : sliders_)
        if (!slider.IsBound()) return false;
    for (std::size_t i = 0; i < checkRows_.size(); ++i)
        if (!checks_[i] || (checkRows_[i].partner && !partners_[i])) return false;
    for (bool found : neededFound_)
        if (!found) return false;
    return true;
}

const OptionSlider* OptionControlsPage::Slider(std::uint32_t control) const {
    for (std::size_t i = 0; i < sliderRows_.size(); ++i)
        if (sliderRows_[i].control == control) return &sliders_[i];
    return nullptr;
}

void OptionControlsPage::ShowCheck(std::size_t row, bool on) {
    if (checks_[row]) checks_[row]->SetCheck(on, false);
    if (partners_[row]) partners_[row]->SetCheck(!on, false);
}

void OptionControlsPage::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        for (std::size_t i = 0; i < sliderRows_.size(); ++i) {
            // For slider 214, button 212 steps down and 213 steps up. At either end SetStep
            // refuses the step, so the slider stays put.
            if (senderId == sliderRows_[i].control - 2) sliders_[i].StepDown();
            if (senderId == sliderRows_[i].control - 1) sliders_[i].StepUp();
        }
    }
    OptionPageWindow::OnNotify(senderId, code, argument);
}

void OptionControlsPage::LoadValues() {
    for (std::size_t i = 0; i < sliderRows_.size(); ++i) {
        const OptionRange& range = Settings().*sliderRows_[i].range;
        loaded_[i] = range.StepForValue(range.value);
    }
    for (std::size_t i = 0; i < checkRows_.size(); ++i)
        loaded_[sliderRows_.size() + i] = Settings().*checkRows_[i].value != 0 ? 1 : 0;
    // The call is virtual: on page 202 it also shows the previously loaded screen mode, which that
    // page's own LoadValues then replaces with the fresh one.
    RevertValues();
}

void OptionControlsPage::RevertValues() {
    for (std::size_t i = 0; i < sliderRows_.size(); ++i) sliders_[i].SetStep(loaded_[i]);
    for (std::size_t i = 0; i < checkRows_.size(); ++i) ShowCheck(i, loaded_[sliderRows_.size() + i] != 0);
}

void OptionControlsPage::SetDefaults() {
    // Only the controls change; loaded_ keeps its values for a later Revert.
    for (std::size_t i = 0; i < sliderRows_.size(); ++i) sliders_[i].SetStep(sliderRows_[i].defaultStep);
    for (std::size_t i = 0; i < checkRows_.size(); ++i) ShowCheck(i, checkRows_[i].defaultOn);
}

void OptionControlsPage::StoreValues() {
    for (std::size_t i = 0; i < sliderRows_.size(); ++i) {
        // An unbound slider reports step 0, which would overwrite the setting, so its value is
        // left as it is.
        if (!sliders_[i].IsBound()) continue;
        OptionRange& range = Settings().*sliderRows_[i].range;
        range.value = range.ValueForStep(sliders_[i].GetStep());
    }
    for (std::size_t i = 0; i < checkRows_.size(); ++i)
        if (checks_[i]) Settings().*checkRows_[i].value = checks_[i]->GetCheck() ? 1 : 0;
}
