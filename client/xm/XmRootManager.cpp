/*
 * Keeps the one root object in a static slot and creates and tears down the managers it owns.
 * GetInstance makes the root on first use but without managers, so their getters return null until
 * Start has run. Destroy empties the root first and then drops it.
 */
#include "client/xm/XmRootManager.h"

#include "client/core/LongLived.h"
#include "client/xm/XmLights.h"
#include "client/xm/XmMaterialManager.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmSoundManager.h"
#include "qn/time/QnClock.h"

namespace {

LongLivedSlot<CXmRootManager>& Root() {
    static LongLivedSlot<CXmRootManager> root;
    return root;
}

}  // namespace

CXmRootManager& CXmRootManager::GetInstance() {
    if (!Root()) Root() = std::make_unique<CXmRootManager>();
    return *Root();
}

void CXmRootManager::Start() { GetInstance().MakeManagers(); }

void CXmRootManager::Destroy() {
    // The managers go while the slot still holds the root, because code run by their release may
    // come back through GetInstance, as XmLog does.
    GetInstance().ReleaseManagers();
    Root().reset();
}

CXmRootManager::CXmRootManager() = default;
CXmRootManager::~CXmRootManager() { ReleaseManagers(); }

void CXmRootManager::MakeManagers() {
    if (!lights_) lights_ = std::make_unique<CXmLightManager>();
    if (!materials_) materials_ = std::make_unique<CXmMaterialManager>();
    if (!objects_) objects_ = std::make_unique<CXmObjectManager>();
    if (!sounds_) sounds_ = std::make_unique<CXmSoundManager>();
    SeedRandom();
}

void CXmRootManager::ReleaseManagers() {
    if (objects_) objects_->Release();
    objects_.reset();
    if (sounds_) sounds_->Release();
    sounds_.reset();
    if (materials_) materials_->Release();
    materials_.reset();
    if (lights_) lights_->Release();
    lights_.reset();
    // The log goes last, so that a report made during the releases above still has it.
    log_.reset();
}

CXmErrorLog& CXmRootManager::GetErrorLog() {
    if (!log_) log_ = std::make_unique<CXmErrorLog>();
    return *log_;
}

void CXmRootManager::SeedRandom() { random_.Srand(QnGetTickCount()); }
