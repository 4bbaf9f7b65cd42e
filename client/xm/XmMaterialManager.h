#pragma once

#include <memory>

#include "client/xm/XmMaterialGroup.h"

// Builds the material group of a model while it loads: MakeReady, the materials of the element of its
// current level (MakeAnalyzeMaterial), the model's replacement file when it names one (MakeLoadMaterial),
// then the loader takes the group or releases it. One per process, in the library's root.
class CXmMaterialManager {
  public:
    CXmMaterialManager();
    ~CXmMaterialManager();
    CXmMaterialManager(const CXmMaterialManager&) = delete;
    CXmMaterialManager& operator=(const CXmMaterialManager&) = delete;

    // False while a group is being built.
    bool MakeReady();
    bool MakeAnalyzeMaterial(tagQNF_DRAWELEMENT* element);
    bool MakeLoadMaterial(const char16_t* path);
    void ReleaseMakeObject() { making_.reset(); }
    std::unique_ptr<CXmMaterialGroup> TakeMakeObject() { return std::move(making_); }
    // The library stops.
    void Release() { ReleaseMakeObject(); }

  private:
    std::unique_ptr<CXmMaterialGroup> making_;
};

std::unique_ptr<CXmMaterialData> XmCreateMaterialData();
void XmDeleteMaterialData(std::unique_ptr<CXmMaterialData>& data);
// Clears and deletes the group; the pointer becomes null.
void XmReleaseMaterialGroup(std::unique_ptr<CXmMaterialGroup>& group);
