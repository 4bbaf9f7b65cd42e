/*
 * Serves model data by file path: a checked path goes to one of three caches, whose operations
 * call the engine hierarchy to load, copy and delete. A frame copy is recorded in a table under
 * its own address together with the shared element it came from, and holds one reference on that
 * element until ReleaseFrame. Hence the order in ReleaseAll, where the frames go before the
 * caches.
 */
#include "client/xm/XmElementManager.h"

#include <memory>

#include "client/xm/FrameTree.h"
#include "client/xm/ObjectTree.h"
#include "client/xm/XmFileBase.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal->pHierarchy; }

// Goes down through the children but not to the siblings of the frame it is first called with,
// clearing the drawable bit of each frame it takes out.
void Unregister(CQnfHierarchy& hierarchy, tagQNF_FRAME* frame) {
    hierarchy.UnregisterFrame(frame);
    frame->flags &= ~kQnFrameDrawable;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        Unregister(hierarchy, child);
}

}  // namespace

tagQNF_ANIMELEMENT* XmAnimElementOps::Create(const std::u16string& path) {
    return Hierarchy() ? Hierarchy()->CreateAnimElement(path.c_str(), 1) : nullptr;
}

void XmAnimElementOps::Destroy(tagQNF_ANIMELEMENT*& element) {
    if (Hierarchy()) Hierarchy()->DeleteAnimElement(element);
    element = nullptr;
}

tagQNF_DRAWELEMENT* XmDrawElementOps::Create(const std::u16string& path) {
    CQnfHierarchy* hierarchy = Hierarchy();
    tagQNF_DRAWELEMENT* element = hierarchy ? hierarchy->CreateDrawElement(path.c_str(), 1, 0, 1) : nullptr;
    if (element && element->root) Unregister(*hierarchy, element->root);
    return element;
}

void XmDrawElementOps::Destroy(tagQNF_DRAWELEMENT*& element) {
    if (Hierarchy()) Hierarchy()->DeleteDrawElement(element);
    // Cleared even without a hierarchy. CXmUSFlyWeight::Release does not clear the handle itself,
    // so ReturnDrawElement can answer 1 only because of this line.
    element = nullptr;
}

tagQNF_DRAWELEMENT* XmDrawElementOps::Copy(tagQNF_DRAWELEMENT* shared) {
    return Hierarchy() ? Hierarchy()->Duplicate(shared) : nullptr;
}

// Cache is the concrete cache type because GetObject is not virtual: through the base type, a
// request for a private element would get the shared object instead of a copy. A null path ends
// here with code 10101, before a string could be built from it.
template <class Cache, class Object>
Object* CXmElementManager::Get(Cache& cache, const char16_t* path, const char16_t* method) {
    if (const int32_t result = CXmCheckFilePath(path, nullptr)) {
        XmLog().Report(result, method, u"FilePath = %s", {path ? path : u""});
        return nullptr;
    }
    return cache.GetObject(path);
}

tagQNF_DRAWELEMENT* CXmElementManager::GetDrawElement(const char16_t* path) {
    return Get<decltype(drawElements_), tagQNF_DRAWELEMENT>(drawElements_, path,
                                                            u"CXmElementManager::GetDrawElement");
}

tagQNF_ANIMELEMENT* CXmElementManager::GetAnimElement(const char16_t* path) {
    return Get<decltype(animElements_), tagQNF_ANIMELEMENT>(animElements_, path,
                                                            u"CXmElementManager::GetAnimElement");
}

tagQNF_DRAWELEMENT* CXmElementManager::GetSharedDrawElement(const char16_t* path) {
    return Get<decltype(sharedDrawElements_), tagQNF_DRAWELEMENT>(sharedDrawElements_, path,
                                                                  u"CXmElementManager::GetSharedDrawElement");
}

int CXmElementManager::ReturnDrawElement(tagQNF_DRAWELEMENT*& element) {
    if (!element) return 0;
    // Release leaves the pointer alone for an address it does not know, so a pointer still set
    // afterwards means that nothing was given back.
    drawElements_.Release(element);
    return element ? 0 : 1;
}

int CXmElementManager::ReturnAnimElement(tagQNF_ANIMELEMENT*& element) {
    if (!element) return 0;
    animElements_.Release(element);
    return element ? 0 : 1;
}

int CXmElementManager::ReturnSharedDrawElement(tagQNF_DRAWELEMENT*& element) {
    if (!element) return 0;
    sharedDrawElements_.Release(element);
    return element ? 0 : 1;
}

tagQNF_FRAME* CXmElementManager::DuplicateFrame(const char16_t* path, const char16_t* frameName,
                                                uint8_t withChild, uint8_t convertSkin, uint8_t prefetch) {
    tagQNF_DRAWELEMENT* element = GetSharedDrawElement(path);
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!element || !hierarchy) return nullptr;
    tagQNF_FRAME* found =
        element->root && frameName ? element->root->FindFrame(platform::Utf16ToCp932(frameName)) : nullptr;
    if (!found) {
        // No entry will hold the reference taken above, so it goes back here. A null frame name
        // ends here too.
        ReturnSharedDrawElement(element);
        return nullptr;
    }
    // Works on the shared frame before it is copied, and takes in the children's trees even when
    // withChild is 0.
    if (prefetch == 1) {
        found->PrefetchTexture();
        for (tagQNF_FRAME* child = found->firstChild; child; child = child->nextSibling)
            PrefetchFrameTree(child);
    }
    if (convertSkin == 1) {
        hierarchy->SetCurrentDrawElement(element);
        element->ConvertSkinInfo();
    }
    tagQNF_FRAME* copy = hierarchy->DuplicateFrame(found, 0, nullptr);
    if (withChild == 1 && found->firstChild)
        copy->SetLastChild(hierarchy->DuplicateFrame(found->firstChild, 1, nullptr));
    auto entry = std::make_unique<FrameEntry>(FrameEntry{copy, element});
    if (convertSkin == 1) {
        element->ConvertSkinInfo();
        hierarchy->SetCurrentDrawElement(nullptr);
    }
    // The table holds a bare pointer, which ReleaseFrame takes over again to delete. A copy at
    // 0x7f10 gets the key "7f10" with length 4.
    const std::u16string address = XmAddressText(copy);
    frames_.Insert(address.c_str(), entry.release(), uint32_t(address.size()));
    return copy;
}

int CXmElementManager::ReleaseFrame(tagQNF_FRAME*& frame) {
    if (!frame) return 0;
    const std::u16string address = XmAddressText(frame);
    // Owns the entry from here on, so its frame and element can still be read after the table has
    // dropped it.
    std::unique_ptr<FrameEntry> entry(frames_.Lookup(address.c_str(), uint32_t(address.size())));
    if (!entry) return 0;
    frames_.Erase(address.c_str(), uint32_t(address.size()));
    for (tagQNF_FRAME* child = entry->frame->firstChild; child;) {
        tagQNF_FRAME* next = child->nextSibling;
        DeleteObjectTree(child);
        child = next;
    }
    if (CQnfHierarchy* hierarchy = Hierarchy()) hierarchy->DeleteFrame(entry->frame);
    ReturnSharedDrawElement(entry->element);
    frame = nullptr;
    return 1;
}

void CXmElementManager::ReleaseAll() {
    // Each frame gives its shared element back, so this must run while the shared cache still
    // knows the elements. The search starts at slot 0 again each time because an erase may shrink
    // the table.
    while (frames_.EntryCount() > 0) {
        uint32_t slot = 0;
        while (!frames_.ValueAt(slot)) ++slot;
        tagQNF_FRAME* frame = frames_.ValueAt(slot)->frame;
        ReleaseFrame(frame);
    }
    sharedDrawElements_.ReleaseAll();
    drawElements_.ReleaseAll();
    animElements_.ReleaseAll();
}
