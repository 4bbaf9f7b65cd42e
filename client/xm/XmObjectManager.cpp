#include "client/xm/XmObjectManager.h"

#include "client/xm/XmRootManager.h"

int32_t CXmObjectManager::Initialize() {
    Release();
    elements_ = std::make_unique<CXmElementManager>();
    humans_ = std::make_unique<CXmHumanDataManager>();
    wear_ = std::make_unique<CXmWearDataManager>();
    picking_ = std::make_unique<CXmPickingChecker>();
    return 1;
}

void CXmObjectManager::Release() {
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

float XmGetLODBias() { return XmObjects() ? XmObjects()->GetLODBias() : 1.0f; }
