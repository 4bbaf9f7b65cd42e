/*
 * Keeps the loaded sprite sheets under their names and owns them until Clear or DestroyInstance.
 * Register and Find both pass the name through Key, so a name finds its sheet whether or not
 * characters follow its first zero.
 */
#include "client/ui/files/UiSpriteSheetRegistry.h"

#include "client/core/LongLived.h"

namespace {
LongLivedSlot<CUiSpriteSheetRegistry>& Instance() {
    static LongLivedSlot<CUiSpriteSheetRegistry> instance;
    return instance;
}
// Without a zero, find gives npos and substr takes the whole name; "ab\0cd" becomes "ab".
std::u16string Key(std::u16string_view name) { return std::u16string(name.substr(0, name.find(u'\0'))); }
}  // namespace

CUiSpriteSheetRegistry& CUiSpriteSheetRegistry::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<CUiSpriteSheetRegistry>();
    return *Instance();
}

void CUiSpriteSheetRegistry::DestroyInstance() { Instance().reset(); }

std::unique_ptr<CUiSpriteSheet> CUiSpriteSheetRegistry::Register(std::u16string_view name,
                                                                 std::unique_ptr<CUiSpriteSheet> sheet) {
    if (!sheet) return nullptr;
    auto [at, added] = sheets_.try_emplace(Key(name), std::move(sheet));
    // try_emplace leaves its argument unmoved when the key exists, so the sheet is still here to
    // hand back.
    return added ? nullptr : std::move(sheet);
}

CUiSpriteSheet* CUiSpriteSheetRegistry::Find(std::u16string_view name) const {
    const auto found = sheets_.find(Key(name));
    return found == sheets_.end() ? nullptr : found->second.get();
}
