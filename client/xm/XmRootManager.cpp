#include "client/xm/XmRootManager.h"

#include "client/xm/XmObjectManager.h"

#include "qn/time/QnClock.h"

CXmRootManager& CXmRootManager::GetInstance() {
    static CXmRootManager root;
    return root;
}

CXmRootManager::CXmRootManager() = default;
CXmRootManager::~CXmRootManager() = default;

void CXmRootManager::SetObjectManager(std::unique_ptr<CXmObjectManager> manager) {
    objects_ = std::move(manager);
}

CXmErrorLog& CXmRootManager::GetErrorLog() {
    if (!log_) log_ = std::make_unique<CXmErrorLog>();
    return *log_;
}

void CXmRootManager::SeedRandom() { random_.Srand(QnGetTickCount()); }
