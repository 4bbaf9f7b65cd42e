/*
 * Owns the window layouts read from a serializer and answers lookups by layout id, window name and
 * node id. ReadLayouts fills the map through AddLayout, the lookups only read it, and BuildWindow
 * has a found layout build itself into the caller's window. The single instance sits in a
 * function-local slot, made by the first GetInstance and emptied by DestroyInstance, after which
 * the next GetInstance makes a new, empty registry.
 */
#include "client/ui/files/UiLayoutRegistry.h"

#include "client/core/LongLived.h"
#include "serial/serializer.h"

namespace {
LongLivedSlot<CUiLayoutRegistry>& Instance() {
    static LongLivedSlot<CUiLayoutRegistry> instance;
    return instance;
}
}  // namespace

CUiLayoutRegistry& CUiLayoutRegistry::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<CUiLayoutRegistry>();
    return *Instance();
}

void CUiLayoutRegistry::DestroyInstance() { Instance().reset(); }

bool CUiLayoutRegistry::ReadLayouts(serializer& in) {
    uint32_t count = 0;
    if (!in.ReadUInt32(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto layout = std::make_unique<CUiLayout>();
        // The result is kept in a local because the layout is moved away before it is tested.
        const bool read = layout->Read(in);
        AddLayout(std::move(layout));
        if (!read) return false;
    }
    return true;
}

void CUiLayoutRegistry::AddLayout(std::unique_ptr<CUiLayout> layout) {
    // For an id already taken try_emplace inserts nothing, and the rejected layout is destroyed on
    // return.
    if (layout) layouts_.try_emplace(layout->id, std::move(layout));
}

const CUiLayout* CUiLayoutRegistry::FindLayout(uint32_t layoutId) const {
    const auto found = layouts_.find(layoutId);
    // The registry keeps ownership: the pointer is good until Clear or DestroyInstance.
    return found == layouts_.end() ? nullptr : found->second.get();
}

const CUiLayout* CUiLayoutRegistry::FindLayoutByName(std::u16string_view windowName) const {
    for (const auto& [id, layout] : layouts_)
        if (layout->windowName == windowName) return layout.get();
    return nullptr;
}

CUiWindow& CUiLayoutRegistry::BuildWindow(CUiWindow& window, uint32_t layoutId) {
    const auto found = layouts_.find(layoutId);
    if (found != layouts_.end()) found->second->Build(window);
    return window;
}

const CUiLayoutNode* CUiLayoutRegistry::FindNode(uint32_t layoutId, uint32_t nodeId) const {
    const CUiLayout* layout = FindLayout(layoutId);
    return layout ? layout->FindNode(nodeId) : nullptr;
}
