/*
 * Prepares one material group in steps and offers helpers that create and dispose of material
 * objects. MakeReady must come first; MakeAnalyzeMaterial and MakeLoadMaterial then fill the same
 * group and fail with a report while there is none.
 */
#include "client/xm/XmMaterialManager.h"

#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"

CXmMaterialManager::CXmMaterialManager() = default;
CXmMaterialManager::~CXmMaterialManager() { Release(); }

bool CXmMaterialManager::MakeReady() {
    // A group already in the making is kept, not replaced, so its materials survive a second call.
    if (making_) {
        XmLog().Report(xm_error::kAlreadySet, u"CXmMaterialManager::MakeReady", u"MakeError");
        return false;
    }
    making_ = std::make_unique<CXmMaterialGroup>();
    return true;
}

bool CXmMaterialManager::MakeAnalyzeMaterial(tagQNF_DRAWELEMENT* element) {
    constexpr const char16_t* kMethod = u"CXmMaterialManager::MakeAnalyzeMaterial";
    if (!making_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Not Ready");
        return false;
    }
    if (!element) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"DrawElement = NULL");
        return false;
    }
    return XmRegistMaterial(making_.get(), element);
}

bool CXmMaterialManager::MakeLoadMaterial(const char16_t* path) {
    constexpr const char16_t* kMethod = u"CXmMaterialManager::MakeLoadMaterial";
    if (!making_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Not Ready");
        return false;
    }
    // Zero means the path passed; another result is the error code to report, with an empty string
    // standing in for a null path.
    if (const int32_t result = CXmCheckFilePath(path, u"XMTG")) {
        XmLog().Report(result, kMethod, u"FilePath = %s", {path ? path : u""});
        return false;
    }
    return making_->ReplaceLoadData(path);
}

std::unique_ptr<CXmMaterialData> XmCreateMaterialData() { return std::make_unique<CXmMaterialData>(); }

// Takes the caller's pointer by reference and leaves it null; an empty one is accepted.
void XmDeleteMaterialData(std::unique_ptr<CXmMaterialData>& data) {
    if (data) data->Release();
    data.reset();
}

void XmReleaseMaterialGroup(std::unique_ptr<CXmMaterialGroup>& group) {
    if (group) group->Clear();
    group.reset();
}
