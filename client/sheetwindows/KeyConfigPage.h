#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "client/sheetwindows/KeyConfigFile.h"
#include "client/sheetwindows/OptionPageWindow.h"

class CUiButton;

// Page 205 of the option window: one row a configurable action (its assign button and the key label that
// shows the key's name), set A for Default (209, with every page), set B (210, this page only), Revert
// (211) and OK (212). The page edits pending keys only: OK binds them to the input actions and marks the
// key file for writing at the end of the game scene. A row waits for a key while its button or label has
// the focus, with the prompt 213 beside it: the first key pressed becomes the row's (taken from any other
// row that had it), Escape leaves the row without key.
class KeyConfigPage : public OptionPageWindow {
  public:
    static constexpr std::int32_t kId = 205;
    static constexpr std::uint32_t kSetB = 210, kPrompt = 213, kWindowNode = 100;
    static constexpr std::int16_t kPromptOffset = 6;

    KeyConfigPage() : OptionPageWindow(kId, {209, 211, 212}) { pending_.fill(ControlInput::kNoInput); }

    void Create() override { GameWindow::Create(); }
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { CaptureKey(); }
    void BindPageTabs() override;
    bool IsComplete() const override;
    void RevertValues() override { ShowBindings(); }
    void SetDefaults() override { ApplyDefaultSet(key_file::DefaultSet::A); }
    void StoreValues() override { CommitBindings(); }

    // The input actions bound from "kqkey.cfg" (set A, and the file written, when it holds no entry), and
    // the labels showing them.
    void ReadKeyFile();
    // The labels' keys written to "kqkey.cfg"; false when the file keeps what it had.
    bool WriteKeyFile() const;
    bool IsChanged() const { return changed_; }

    // Each row's pending key := its action's key; the labels show them.
    void ShowBindings();
    void ApplyDefaultSet(key_file::DefaultSet set);
    // Each action bound to its row's pending key; the key file marked for writing.
    void CommitBindings();
    // The per-frame wait for a key of the focused row (only while the page is in front).
    void CaptureKey();

    std::int32_t PendingKey(std::size_t row) const { return pending_[row]; }

  private:
    // The row whose button or label the control is, or none.
    std::optional<std::size_t> RowOf(std::uint32_t controlId) const;
    void ShowKey(std::size_t row, std::int32_t code);
    void HidePrompt();
    void GiveFocusBack();

    std::int32_t waiting_ = -1;
    std::int32_t lastLostFocus_ = -1;
    CUiButton* setB_ = nullptr;
    CUiControl* prompt_ = nullptr;
    bool changed_ = false;
    std::array<std::int32_t, kKeyBindingRowCount> pending_{};
    std::array<CUiControl*, kKeyBindingRowCount> buttons_{};
    std::array<CUiControl*, kKeyBindingRowCount> labels_{};
};
