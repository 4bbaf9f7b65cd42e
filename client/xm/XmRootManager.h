#pragma once

#include <cstdint>
#include <memory>

#include "client/xm/XmErrorLog.h"
#include "qn/random/QnRandom.h"

class CXmLightManager;
class CXmMaterialManager;
class CXmObjectManager;
class CXmSoundManager;

// The asset library's root: its error log (made on first use), its four managers (made by Start, gone with
// Destroy; none before) and its random source.
class CXmRootManager {
  public:
    // The root, made on first use.
    static CXmRootManager& GetInstance();
    static CXmRootManager& Instance() { return GetInstance(); }
    // The managers made where missing, and the random source seeded.
    static void Start();
    // The managers and the log shut down and gone, then the root itself.
    static void Destroy();

    CXmRootManager();
    ~CXmRootManager();
    CXmRootManager(const CXmRootManager&) = delete;
    CXmRootManager& operator=(const CXmRootManager&) = delete;

    void MakeManagers();
    void ReleaseManagers();

    CXmErrorLog& GetErrorLog();
    CXmLightManager* LightManager() const { return lights_.get(); }
    CXmMaterialManager* MaterialManager() const { return materials_.get(); }
    CXmObjectManager* GetObjectManager() const { return objects_.get(); }
    CXmSoundManager* GetSoundManager() const { return sounds_.get(); }

    // Seeds the random source with the millisecond tick.
    void SeedRandom();
    // The source's values in blocks of 624, in order (seeded from the tick when never seeded).
    uint32_t GetRandom() { return random_.Next(); }

  private:
    std::unique_ptr<CXmErrorLog> log_;
    std::unique_ptr<CXmLightManager> lights_;
    std::unique_ptr<CXmMaterialManager> materials_;
    std::unique_ptr<CXmObjectManager> objects_;
    std::unique_ptr<CXmSoundManager> sounds_;
    tagQN_RANDOM random_;
};

// The library's error log, where every failing operation reports.
inline CXmErrorLog& XmLog() { return CXmRootManager::GetInstance().GetErrorLog(); }
