#include "client/xm/XmSEPlayInvoker.h"

#include "client/xm/XmRootManager.h"

void ClearSEPlayInvoker() { CXmRootManager::GetInstance().SEPlayInvoker().ClearRegist(); }
