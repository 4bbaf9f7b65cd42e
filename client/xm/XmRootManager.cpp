#include "client/xm/XmRootManager.h"

CXmRootManager& CXmRootManager::GetInstance() {
    static CXmRootManager root;
    return root;
}
