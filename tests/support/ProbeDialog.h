#pragma once
// A dialog that no back end runs, for code that works on an open dialog: the test reads its controls,
// takes what was posted to it, records its boxes (each answered OK) and may act whenever a control
// changes.
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/Dialog.h"

namespace testsupport {

class ProbeDialog final : public platform::dialog::Dialog {
  public:
    explicit ProbeDialog(const platform::dialog::DialogTemplate& dialogTemplate) : Dialog(dialogTemplate) {}

    std::int32_t MessageBox(std::u16string_view text, std::u16string_view, std::uint32_t) override {
        boxes.emplace_back(text);
        return platform::IDOK;
    }
    bool CloseOwnedBox(std::int32_t) override { return false; }
    bool HasOwnedBox() const override { return false; }

    // The messages posted so far, taken from the queue.
    std::vector<platform::WindowMessage> TakePostedMessages() {
        std::vector<platform::WindowMessage> messages;
        while (const auto message = TakePosted()) messages.push_back(*message);
        return messages;
    }
    // Their ids only.
    std::vector<std::uint32_t> TakeMessages() {
        std::vector<std::uint32_t> ids;
        for (const platform::WindowMessage& message : TakePostedMessages()) ids.push_back(message.message);
        return ids;
    }
    std::u16string Text(std::uint16_t id) const { return Control(id)->text; }

    std::vector<std::u16string> boxes;
    // Called after every change of a control, on the thread that made it.
    std::function<void()> onChange;

  protected:
    void Changed() override {
        if (onChange) onChange();
    }
    void Woken() override {}
};

}  // namespace testsupport
