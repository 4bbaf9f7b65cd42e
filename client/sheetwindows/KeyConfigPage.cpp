/*
 * Edits key bindings in a per-row buffer, pending_, and keeps the key labels in step with it.
 * ShowBindings and ApplyDefaultSet fill the whole buffer, CaptureKey changes it frame by frame
 * from the keyboard, and CommitBindings copies it into the ControlInput. OnNotify follows the
 * focus to place or hide the prompt, while CaptureKey asks the UI manager for the focused control
 * itself. The key file is written from the label texts, not from the buffer.
 */
#include "client/sheetwindows/KeyConfigPage.h"

#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

namespace {

constexpr std::uint8_t kEscapeKey = 0x01;

// Tests the held state, so it stays true for as long as the key is down. Without a global object
// or its input it answers false.
bool IsEscapeDown() {
    const CQnInput* input = QN::g_pGlobal ? QN::g_pGlobal->pInput : nullptr;
    return input && (input->keyboard[CQnInput::kHeld][kEscapeKey] & CQnInput::kActive);
}

}  // namespace

void KeyConfigPage::BindPageTabs() {
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i) {
        buttons_[i] = Bind<CUiControl>(kKeyBindingRows[i].button);
        labels_[i] = Bind<CUiEditBox>(kKeyBindingRows[i].label);
    }
    setB_ = Bind<CUiButton>(kSetB);
    prompt_ = Bind<CUiControl>(kPrompt);
    OptionPageWindow::BindPageTabs();
}

bool KeyConfigPage::IsComplete() const {
    if (!OptionPageWindow::IsComplete() || !setB_ || !prompt_) return false;
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        if (!buttons_[i] || !labels_[i]) return false;
    return true;
}

std::optional<std::size_t> KeyConfigPage::RowOf(std::uint32_t controlId) const {
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        if (kKeyBindingRows[i].button == controlId || kKeyBindingRows[i].label == controlId) return i;
    return std::nullopt;
}

// After construction this is the one place that writes pending_, which keeps buffer and label
// together. The key is stored even when the row has no label.
void KeyConfigPage::ShowKey(std::size_t row, std::int32_t code) {
    pending_[row] = code;
    if (labels_[row]) labels_[row]->SetText(key_file::LabelOf(code));
}

void KeyConfigPage::HidePrompt() {
    if (prompt_) prompt_->SetVisible(false);
}

void KeyConfigPage::ShowBindings() {
    const ControlInput* input = FindControlInput();
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        ShowKey(i, input ? input->GetBinding(kKeyBindingRows[i].action, ControlInput::kKeyDevice)
                         : ControlInput::kNoInput);
}

void KeyConfigPage::ApplyDefaultSet(key_file::DefaultSet set) {
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        ShowKey(i, key_file::DefaultCode(kKeyBindingRows[i], set));
}

void KeyConfigPage::CommitBindings() {
    if (ControlInput* input = FindControlInput()) {
        for (std::size_t i = 0; i < kKeyBindingRowCount; ++i) {
            const std::int32_t code = pending_[i];
            // A code carries its device in the bits above the low 16: 0x00020010 >> 16 gives
            // device 2. kNoInput names no device, so an empty row passes kKeyDevice instead of a
            // shifted value.
            input->SetBinding(kKeyBindingRows[i].action, code,
                              code == ControlInput::kNoInput ? ControlInput::kKeyDevice : code >> 16);
        }
    }
    changed_ = true;
}

void KeyConfigPage::ReadKeyFile() {
    ControlInput* input = FindControlInput();
    if (!input) return;
    const bool hadEntries = key_file::ReadKeyFile(key_file::kFileName, *input);
    // The labels must be renewed before the write, because WriteKeyFile takes its content from
    // their text.
    ShowBindings();
    if (!hadEntries) WriteKeyFile();
}

bool KeyConfigPage::WriteKeyFile() const {
    std::array<std::optional<std::u16string>, kKeyBindingRowCount> labels;
    // A row without a label stays nullopt, which keeps it distinct from a label whose text is
    // empty.
    for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
        if (labels_[i]) labels[i] = labels_[i]->GetText();
    return key_file::WriteKeyFile(key_file::kFileName, labels);
}

void KeyConfigPage::GiveFocusBack() {
    CUiManager& manager = CUiManager::GetInstance();
    CUiControl* last = lastLostFocus_ >= 0 ? FindChild(static_cast<std::uint32_t>(lastLostFocus_)) : nullptr;
    manager.SetFocus(last);
}

void KeyConfigPage::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kFocusGained && senderId != GetId()) {
        if (const std::optional<std::size_t> row = RowOf(senderId)) {
            if (auto* label = dynamic_cast<CUiEditBox*>(labels_[*row]))
                label->SetCaretPos(static_cast<std::uint32_t>(label->GetText().size()));
            waiting_ = static_cast<std::int32_t>(senderId);
            if (prompt_ && labels_[*row]) {
                const UiRect& place = labels_[*row]->GetRect();
                // The prompt sits kPromptOffset left of the label: a label at x 120 puts it at x
                // 114, on the same y.
                prompt_->SetPosition(static_cast<std::int16_t>(place.x - kPromptOffset), place.y);
                prompt_->SetVisible(true);
            }
        } else if (senderId != kPrompt && senderId != kWindowNode) {
            // Focus on the prompt or the window node does not come here, so it leaves the wait
            // running; CaptureKey hands the focus back from the prompt.
            HidePrompt();
            waiting_ = -1;
        }
    } else if (code == ui_notify::kFocusLost && senderId != GetId()) {
        lastLostFocus_ = static_cast<std::int32_t>(senderId);
        // While waiting_ names a row the prompt stays, since the focus may only be moving between
        // that row's button and its label.
        if (waiting_ < 0 || !RowOf(static_cast<std::uint32_t>(waiting_))) {
            HidePrompt();
            waiting_ = -1;
        }
    } else if (code == ui_notify::kShown && senderId == GetId()) {
        CUiManager::GetInstance().SetFocus(nullptr);
        waiting_ = -1;
        HidePrompt();
    } else if (code == ui_notify::kCommand) {
        if (senderId == kSetB) ApplyDefaultSet(key_file::DefaultSet::B);
        HidePrompt();
    }
    OptionPageWindow::OnNotify(senderId, code, argument);
}

void KeyConfigPage::CaptureKey() {
    CUiManager& manager = CUiManager::GetInstance();
    if (manager.GetTopWindow() != this) return;
    CUiControl* focused = manager.GetFocus();
    const std::optional<std::size_t> row = focused ? RowOf(focused->GetId()) : std::nullopt;
    // RowOf compares ids alone, so the parent check keeps out a control of another window that has
    // the same id.
    if (!row || focused->GetParent() != this) {
        if (focused && focused == prompt_) GiveFocusBack();
        return;
    }
    if (focused == buttons_[*row]) manager.SetFocus(labels_[*row]);
    std::int32_t key = ControlInput::kNoInput;
    // Escape is tested before key detection, so it clears the row and is not itself taken as the
    // new key.
    if (!IsEscapeDown()) {
        key = ControlInput::DetectPressedInput(ControlInput::kKeyDevice);
        if (key == ControlInput::kNoInput) return;
        // Duplicates are cleared before the row is set. If row 2 holds the key and row 5 is
        // waiting, row 2 loses it and row 5 gets it; a row pressed with its own key is cleared
        // here and set again below.
        for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
            if (pending_[i] == key) ShowKey(i, ControlInput::kNoInput);
    }
    ShowKey(*row, key);
    // Reset before the focus is dropped, so a focus-lost notification finds no waiting row.
    // Without a focused row, the next frame captures nothing.
    waiting_ = -1;
    HidePrompt();
    manager.SetFocus(nullptr);
}
