#pragma once

#include "client/xm/XmLights.h"
#include "client/xm/XmSEPlayInvoker.h"

// The asset library's root: its managers, made on first use and kept for the run. The library's other
// managers join it as they are built.
class CXmRootManager {
  public:
    static CXmRootManager& GetInstance();
    static CXmRootManager& Instance() { return GetInstance(); }

    CXmLightManager& LightManager() { return lights_; }
    // The sound manager's play invoker.
    CXmSEPlayInvoker& SEPlayInvoker() { return invoker_; }

  private:
    CXmLightManager lights_;
    CXmSEPlayInvoker invoker_;
};
