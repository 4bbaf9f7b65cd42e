#pragma once

#include <cstdint>
#include <memory>

#include "client/xm/XmErrorLog.h"
#include "client/xm/XmLights.h"
#include "client/xm/XmMaterialManager.h"
#include "client/xm/XmSEPlayInvoker.h"
#include "qn/random/QnRandom.h"

class CXmObjectManager;

// The asset library's root: its error log (made on first use), its managers and its random source. The
// library's other managers join it as they are built.
class CXmRootManager {
  public:
    static CXmRootManager& GetInstance();
    static CXmRootManager& Instance() { return GetInstance(); }
    CXmRootManager();
    ~CXmRootManager();

    CXmErrorLog& GetErrorLog();
    CXmLightManager& LightManager() { return lights_; }
    CXmMaterialManager& MaterialManager() { return materials_; }
    // The object manager while the library runs; null before its start and after its stop.
    CXmObjectManager* GetObjectManager() const { return objects_.get(); }
    void SetObjectManager(std::unique_ptr<CXmObjectManager> manager);
    // The sound manager's play invoker.
    CXmSEPlayInvoker& SEPlayInvoker() { return invoker_; }

    // Seeds the random source with the millisecond tick.
    void SeedRandom();
    // The source's values in blocks of 624, in order (seeded from the tick when never seeded).
    uint32_t GetRandom() { return random_.Next(); }

  private:
    std::unique_ptr<CXmErrorLog> log_;
    CXmLightManager lights_;
    CXmMaterialManager materials_;
    std::unique_ptr<CXmObjectManager> objects_;
    CXmSEPlayInvoker invoker_;
    tagQN_RANDOM random_;
};

// The library's error log, where every failing operation reports.
inline CXmErrorLog& XmLog() { return CXmRootManager::GetInstance().GetErrorLog(); }
