#include "client/xm/XmRootManager.h"

#include "qn/time/QnClock.h"

CXmRootManager& CXmRootManager::GetInstance() {
    static CXmRootManager root;
    return root;
}

CXmErrorLog& CXmRootManager::GetErrorLog() {
    if (!log_) log_ = std::make_unique<CXmErrorLog>();
    return *log_;
}

void CXmRootManager::SeedRandom() { random_.Srand(QnGetTickCount()); }
