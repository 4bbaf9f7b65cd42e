#pragma once

#include <cstdint>
#include <string>

#include "client/xm/WideKeyHashTable.h"
#include "client/xm/XmFlyWeight.h"

struct tagQNF_ANIMELEMENT;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The engine operations the element caches are made of.
struct XmAnimElementOps {
    static tagQNF_ANIMELEMENT* Create(const std::u16string& path);
    static void Destroy(tagQNF_ANIMELEMENT*& element);
};
struct XmDrawElementOps {
    // A loaded element whose frames are not registered frames of the hierarchy (its users place and draw it).
    static tagQNF_DRAWELEMENT* Create(const std::u16string& path);
    static void Destroy(tagQNF_DRAWELEMENT*& element);
    static tagQNF_DRAWELEMENT* Copy(tagQNF_DRAWELEMENT* shared);
};

// The asset library's cache of model data by file path: private draw elements (a copy for each request),
// shared draw elements, shared animation elements, and single frames cut out of shared draw elements. What
// is got goes back through its own return; a path requested as private and as shared is loaded twice.
class CXmElementManager {
  public:
    CXmElementManager() = default;
    ~CXmElementManager() { ReleaseAll(); }
    CXmElementManager(const CXmElementManager&) = delete;
    CXmElementManager& operator=(const CXmElementManager&) = delete;

    tagQNF_DRAWELEMENT* GetDrawElement(const char16_t* path);
    tagQNF_ANIMELEMENT* GetAnimElement(const char16_t* path);
    tagQNF_DRAWELEMENT* GetSharedDrawElement(const char16_t* path);
    // 1 when given back (the pointer cleared); 0 for null or an element not handed out here.
    int ReturnDrawElement(tagQNF_DRAWELEMENT*& element);
    int ReturnAnimElement(tagQNF_ANIMELEMENT*& element);
    int ReturnSharedDrawElement(tagQNF_DRAWELEMENT*& element);

    // A copy of the named frame of the file's shared element (with its first child's subtree when
    // withChild is 1), textures loaded first when prefetch is 1; null when the element or the frame is not
    // there (the element's reference is given back).
    tagQNF_FRAME* DuplicateFrame(const char16_t* path, const char16_t* frameName, uint8_t withChild,
                                 uint8_t convertSkin, uint8_t prefetch);
    int ReleaseFrame(tagQNF_FRAME*& frame);
    void ReleaseAll();

    uint32_t FrameCount() const { return frames_.EntryCount(); }

  private:
    struct FrameEntry {
        tagQNF_FRAME* frame = nullptr;
        tagQNF_DRAWELEMENT* element = nullptr;
    };
    template <class Cache, class Object>
    Object* Get(Cache& cache, const char16_t* path, const char16_t* method);

    CXmFlyWeight<tagQNF_ANIMELEMENT, XmAnimElementOps> animElements_{10};
    CXmUSFlyWeight<tagQNF_DRAWELEMENT, XmDrawElementOps> drawElements_{5};
    CXmFlyWeight<tagQNF_DRAWELEMENT, XmDrawElementOps> sharedDrawElements_{5};
    WideKeyHashTable<FrameEntry*> frames_;
};
