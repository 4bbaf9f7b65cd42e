/*
 * Chooses who shows a dialog or box: an installed back end first, then the one the host program
 * offers, else null, which ShowOwnerlessBox turns into the platform's own box. The choice is made
 * anew on every call, so installing or removing a back end takes effect with the next one.
 */
#include "platform/dialog/BackEnd.h"

#include <dlfcn.h>

#include <atomic>

#include "platform/window/MessageBox.h"

namespace platform::dialog {

namespace {

std::atomic<BackEnd*> installed{nullptr};

class Headless final : public BackEnd {
  public:
    std::int32_t Run(const DialogTemplate&, const DialogProcedure&) override { return -1; }
    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t) override {
        LogMessageBox(text, caption);
        return IDOK;
    }
};

}  // namespace

BackEnd::~BackEnd() = default;

BackEnd& HeadlessBackEnd() {
    static Headless headless;
    return headless;
}

// Ownership stays with the caller, who keeps the object alive while it is installed.
void InstallBackEnd(BackEnd* backEnd) { installed = backEnd; }

BackEnd* ChosenBackEnd() {
    // Loaded once into a local, so a concurrent InstallBackEnd(nullptr) cannot turn the tested
    // pointer null before it is returned.
    if (BackEnd* backEnd = installed.load()) return backEnd;
    using HostBackEnd = BackEnd* (*)();
    // The host's symbol, not a copy of our own: a library never exports it.
    if (const auto host = reinterpret_cast<HostBackEnd>(::dlsym(RTLD_DEFAULT, "KqHostDialogBackEnd")))
        return host();
    return nullptr;
}

std::int32_t ShowOwnerlessBox(std::u16string_view text, std::u16string_view caption, std::uint32_t type) {
    // The back end's answer is final: a -1 from it does not lead to the platform's box.
    if (BackEnd* backEnd = ChosenBackEnd()) return backEnd->MessageBox(text, caption, type);
    return ShowMessageBox(nullptr, text, caption, type);
}

}  // namespace platform::dialog
