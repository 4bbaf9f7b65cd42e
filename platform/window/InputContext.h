#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The input method's state of a window, as the window's input context answers it: whether the input
// method is open, the composition being typed (with one attribute per unit and the caret), the last result
// string, the candidate lists and the keyboard layout.
class InputContext {
  public:
    // Composition attributes per unit.
    static constexpr uint8_t kAttrInput = 0;
    static constexpr uint8_t kAttrTargetConverted = 1;
    static constexpr uint8_t kAttrConverted = 2;
    static constexpr uint8_t kAttrTargetNotConverted = 3;
    static constexpr uint32_t kUsLayout = 0x04090409;
    static constexpr size_t kMaxCandidateLists = 32;

    struct CandidateList {
        uint32_t style = 0;
        uint32_t selection = 0;
        uint32_t pageStart = 0;
        uint32_t pageSize = 0;
        std::vector<std::u16string> candidates;
    };

    bool GetOpenStatus() const { return open_; }
    void SetOpenStatus(bool open) { open_ = open; }

    bool IsComposing() const { return composing_; }
    const std::u16string& CompositionString() const { return composition_; }
    const std::vector<uint8_t>& CompositionAttributes() const { return attributes_; }
    int32_t CursorPosition() const { return cursor_; }
    const std::u16string& ResultString() const { return result_; }
    const std::vector<CandidateList>& CandidateLists() const { return candidates_; }
    uint32_t KeyboardLayout() const { return layout_; }

    void SetCandidateLists(std::vector<CandidateList> lists);
    void SetKeyboardLayout(uint32_t layout) { layout_ = layout; }

    // What the window's IME messages carry, applied when the message is handled.
    struct Update {
        enum class Kind : uint8_t { Start, Compose, Commit, End, Candidates };
        Kind kind = Kind::Start;
        std::u16string text;
        std::vector<uint8_t> attributes;
        int32_t cursor = 0;
        std::vector<CandidateList> candidates;
    };
    void Apply(const Update& update);

  private:
    bool open_ = false;
    bool composing_ = false;
    std::u16string composition_;
    std::vector<uint8_t> attributes_;
    int32_t cursor_ = 0;
    std::u16string result_;
    std::vector<CandidateList> candidates_;
    uint32_t layout_ = kUsLayout;
};

}  // namespace platform
