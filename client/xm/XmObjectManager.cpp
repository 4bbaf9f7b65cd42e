/*
 * Assembles 3D and human objects in a single make slot and owns the shared data managers behind
 * them. A build starts with MakeReady, which fixes the class; the Make methods then fill the
 * object in the slot, and it is taken out or released before the next build can start. The human
 * steps check the class of the slot's object and refuse a plain one. ReleaseObject and
 * ReleasePartsManager take apart what was handed out.
 */
#include "client/xm/XmObjectManager.h"

#include "client/xm/XmHumanObject.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmRootManager.h"
#include "qn/file/QnPath.h"

// Begins with Release, so a repeated call starts again with fresh managers and the default LOD
// bias.
int32_t CXmObjectManager::Initialize() {
    Release();
    elements_ = std::make_unique<CXmElementManager>();
    humans_ = std::make_unique<CXmHumanDataManager>();
    wear_ = std::make_unique<CXmWearDataManager>();
    picking_ = std::make_unique<CXmPickingChecker>();
    return 1;
}

void CXmObjectManager::Release() {
    ReleaseMakeObject();
    if (wear_) wear_->Clear();
    wear_.reset();
    if (humans_) humans_->Clear();
    humans_.reset();
    if (elements_) elements_->ReleaseAll();
    elements_.reset();
    if (picking_) picking_->Release();
    picking_.reset();
    lodBias_ = 1.0f;
}

// Accepts 0 to 1, both included; a value outside is logged and the present bias stays.
void CXmObjectManager::SetLODBias(float bias) {
    if (bias < 0.0f) {
        XmLog().Report(xm_error::kBelowMinimum, u"CXmObjectManager::SetLODBias",
                       u"Min LOD Bias = %0.3f , Set LOD Bias = %0.3f", {0.0, double(bias)});
        return;
    }
    if (bias > 1.0f) {
        XmLog().Report(xm_error::kAboveMaximum, u"CXmObjectManager::SetLODBias",
                       u"Max LOD Bias = %0.3f , Set LOD Bias = %0.3f", {1.0, double(bias)});
        return;
    }
    lodBias_ = bias;
}

CXmObjectManager* XmObjects() { return CXmRootManager::GetInstance().GetObjectManager(); }

// Without an object manager the bias is 1, the same as the default set by Release.
float XmGetLODBias() { return XmObjects() ? XmObjects()->GetLODBias() : 1.0f; }

// An occupied slot is refused and its object left alone. An unknown class type leaves the slot
// empty, so the later Make calls report that it is not ready.
bool CXmObjectManager::MakeReady(int32_t classType) {
    if (making_) {
        XmLog().Report(xm_error::kAlreadySet, u"CXmObjectManager::MakeReady", u"MakeError");
        return false;
    }
    if (classType == 0)
        making_ = std::make_unique<CXm3DObject>();
    else if (classType == 1)
        making_ = std::make_unique<CXmHumanObject>();
    else
        XmLog().Report(xm_error::kOutOfRange, u"CXmObjectManager::MakeReady", u"Class Type = %d",
                       {classType});
    return making_ != nullptr;
}

bool CXmObjectManager::MakeLoadObjectData(const char16_t* path) {
    constexpr const char16_t* kMethod = u"CXmObjectManager::MakeLoadObjectData";
    if (!making_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Not Ready");
        return false;
    }
    // One load per object: once it has elements, a second file is refused.
    if (making_->ElementCount() > 0) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Element Data Count = %d",
                       {int32_t(making_->ElementCount())});
        return false;
    }
    if (const int32_t result = CXmCheckFilePath(path, nullptr)) {
        XmLog().Report(result, kMethod, u"FilePath = %s", {path ? path : u""});
        return false;
    }
    tagQN_STRING extension = QnGetFileExtension(path);
    if (extension.str().empty()) {
        XmLog().Report(xm_error::kNoExtension, kMethod, u"FilePath = %s", {path});
        return false;
    }
    // The extension is compared in upper case, so "xobj" also counts as a whole object file. Each
    // other extension is added as a single element.
    if (extension.Upper().str() == u"XOBJ") return making_->LoadData(path);
    return making_->AddElementData(path, 0xFFFFFFFF);
}

bool CXmObjectManager::MakeHumanObjectData(int32_t sex) {
    constexpr const char16_t* kMethod = u"CXmObjectManager::MakeHumanObjectData";
    if (!making_ || !humans_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Not Ready");
        return false;
    }
    auto* human = dynamic_cast<CXmHumanObject*>(making_.get());
    if (!human) {
        XmLog().Report(xm_error::kUnsupportedType, kMethod, u"Class Type Is %d", {making_->GetClassType()});
        return false;
    }
    // The sex can be set once per build; a second call is refused.
    if (human->SexType() != CXmHumanObject::kNoSex) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Sex Type Is %d", {human->SexType()});
        return false;
    }
    // An object without elements goes through the full sex change; one that already has them just
    // gets the type and its structure made ready.
    if (human->ElementCount() == 0) return human->ExecuteChangeSex(sex);
    human->SetSexType(sex);
    return human->ReadyHumanStructure();
}

bool CXmObjectManager::MakeWearManager() {
    constexpr const char16_t* kMethod = u"CXmObjectManager::MakeWearManager";
    if (!making_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Not Ready");
        return false;
    }
    auto* human = dynamic_cast<CXmHumanObject*>(making_.get());
    if (!human) {
        XmLog().Report(xm_error::kUnsupportedType, kMethod, u"Class Type Is %d", {making_->GetClassType()});
        return false;
    }
    if (human->PartsManager()) {
        XmLog().Report(xm_error::kAlreadySet, kMethod, u"Wear Manager Is Already Set");
        return false;
    }
    std::unique_ptr<CXmPartsLinkManager> wear = MakePartsManager(*human, 9);
    // Ownership passes only after the assign succeeds. If it is refused, the local pointer deletes
    // the manager and the final test returns false.
    if (wear && human->AssignPartsManager(wear.get())) {
        CXmPartsLinkManager* assigned = wear.release();
        for (const int32_t attach : {kXmAttachBody, kXmAttachHead, kXmAttachWig})
            assigned->AddParts(0, 0, attach);
    }
    return human->PartsManager() != nullptr;
}

// The human structure is released first, while parts and elements are still there, then the parts
// manager, then the object itself. The caller's pointer ends up null.
void CXmObjectManager::ReleaseObject(std::unique_ptr<CXm3DObject>& object) {
    if (!object) return;
    if (auto* human = dynamic_cast<CXmHumanObject*>(object.get())) human->ReleaseHumanStructure();
    CXmPartsLinkManager* parts = object->TakePartsManager();
    ReleasePartsManager(parts);
    object->Reset();
    object.reset();
}

std::unique_ptr<CXmPartsLinkManager> CXmObjectManager::MakePartsManager(CXm3DObject& object,
                                                                        int32_t classType) {
    if (classType == 8) return std::make_unique<CXmPartsLinkManager>(object.Owner());
    if (classType == 9 && wear_)
        return std::make_unique<CXmHumanWearManager>(object.Owner(), [this] { return wear_.get(); });
    return nullptr;
}

// Takes the pointer by reference and nulls it, so the caller keeps no dangling copy. Parts are
// cleared before the manager is deleted at the end of the scope.
void CXmObjectManager::ReleasePartsManager(CXmPartsLinkManager*& manager) {
    if (!manager) return;
    manager->ClearParts();
    std::unique_ptr<CXmPartsLinkManager> owned(manager);
    manager = nullptr;
}
