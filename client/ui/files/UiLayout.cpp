/*
 * Carries a window's record and its child nodes between an archive and memory, and turns them into
 * a live window. The child list has one branch for reading and one for writing, and the two must
 * stay in step. Build creates the window before the controls, because each child builds itself
 * into that window.
 */
#include "client/ui/files/UiLayout.h"

#include "client/ui/UiWindow.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/widgets/UiFactories.h"
#include "serial/serializer.h"

void CUiLayout::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    SizeLimitFields(io);
    io.Field(windowName);
    if (io.Reading()) {
        uint32_t count = 0;
        io.Field(count);
        children.clear();
        for (uint32_t i = 0; i < count && io.Ok(); ++i) {
            uint32_t childKind = 0;
            io.Field(childKind);
            if (!io.Ok()) break;
            std::unique_ptr<CUiLayoutNode> child = UiMakeLayoutNode(childKind);
            // This kind comes before the child's record, which holds a kind of its own; both are
            // kept so that writing can repeat them.
            if (child) child->classKind = childKind;
            if (child && !child->Read(io.Archive())) io.Fail();
            children.push_back(std::move(child));
        }
        return;
    }
    uint32_t count = 0;
    // The loop below skips empty slots, so they must not be counted: a child, an empty slot and
    // another child give 2.
    for (const auto& child : children) count += child ? 1 : 0;
    io.Field(count);
    for (const auto& child : children) {
        if (!child) continue;
        io.Field(child->classKind);
        if (!child->Write(io.Archive())) io.Fail();
    }
}

void CUiLayout::BuildWindowNode(CUiWindow& window) {
    UiCreateWindow(window, style, id, spriteSet, text, x, y, width, height);
    window.SetFont(font);
    window.SetColor(colour);
    ApplyColourAndSizes(window);
    for (int which : {1, 2}) {
        const std::u16string& sound = ChosenSound(which);
        if (!sound.empty()) window.SetSound(which, sound.c_str());
    }
}

CUiControl* CUiLayout::Build(CUiWindow& window) {
    BuildWindowNode(window);
    for (const auto& child : children) {
        if (!child) continue;
        // The selector is not in the file, so the window's choice is handed down before the child
        // looks up its sound.
        child->soundSetSelector = soundSetSelector;
        child->Build(window);
    }
    return &window;
}

CUiControl* CUiLayout::BuildNode(CUiWindow& window, uint32_t nodeId) {
    CUiControl* last = nullptr;
    for (const auto& child : children)
        if (child && child->id == nodeId) last = child->Build(window);
    return last;
}

const CUiLayoutNode* CUiLayout::FindNode(uint32_t nodeId) const {
    for (const auto& child : children)
        if (child && child->id == nodeId) return child.get();
    return nullptr;
}
