#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/xm/XmFlyWeight.h"
#include "client/xm/XmSEPlayInvoker.h"

class CXmMotionSEList;
class CXmMotionSEManager;
class CXmSEPlayer;
struct tagQN_SOUND;

// The factories of the two caches: an SE list read from the data path + its name, an engine sound by name.
struct XmSEListOps {
    static CXmMotionSEList* Create(const std::u16string& name);
    static void Destroy(CXmMotionSEList*& list);
};
struct XmSoundOps {
    static tagQN_SOUND* Create(const std::u16string& name);
    static void Destroy(tagQN_SOUND*& sound);
};

// The engine sounds and SE lists shared by file name, and the folder SE lists are read from.
class CXmSEDataManager {
  public:
    CXmSEDataManager(uint32_t soundPool, uint32_t listPool) : sounds_(soundPool), lists_(listPool) {}

    // The SE-list folder (a "/" added); both caches emptied.
    bool Initialize(const char16_t* path);
    void Clear();
    CXmMotionSEList* GetSEListData(const char16_t* name);
    tagQN_SOUND* GetSoundData(const char16_t* name);
    // One reference back; true when the pointer is null afterwards.
    bool ReleaseSEList(CXmMotionSEList** list);
    bool ReleaseSoundData(tagQN_SOUND** sound);

  private:
    CXmFlyWeight<tagQN_SOUND, XmSoundOps> sounds_;
    CXmFlyWeight<CXmMotionSEList, XmSEListOps> lists_;
};

// The asset library's sound effects: the play invoker, the data manager, and the motion SE manager being
// built for a model. While it mirrors, x runs the other way in every position exchanged with the audio.
class CXmSoundManager {
  public:
    CXmSoundManager();
    virtual ~CXmSoundManager();
    CXmSoundManager(const CXmSoundManager&) = delete;
    CXmSoundManager& operator=(const CXmSoundManager&) = delete;

    bool Initialize(const char16_t* path, uint32_t soundPool, uint32_t listPool);
    void Release();
    bool MakeReady();
    bool MakeLoadSEList(const char16_t* name);
    void ReleaseMakeObject();
    // Gives the manager's SE list back to its cache and deletes the manager.
    void ReleaseMotionSEManager(std::unique_ptr<CXmMotionSEManager>& manager);
    std::unique_ptr<CXmMotionSEManager> TakeMakeObject();
    virtual uint32_t GetStatus() const { return status_; }
    virtual bool IsMirrorX() const { return mirrorX_ != 0; }

    CXmSEPlayInvoker* PlayInvoker() const { return invoker_.get(); }
    CXmSEDataManager* DataManager() const { return data_.get(); }

  private:
    std::unique_ptr<CXmSEPlayInvoker> invoker_;
    std::unique_ptr<CXmSEDataManager> data_;
    std::unique_ptr<CXmMotionSEManager> making_;
    uint32_t status_ = 0;
    uint8_t mirrorX_ = 1;
};

// The longest SE-list folder.
constexpr size_t kXmMaxDataPath = 259;
// Copies the folder into the process-wide data path; false (and nothing changed) for a longer one.
bool XmSetDataPath(const char16_t* path);
const std::u16string& XmGetDataPath();

CXmSoundManager* XmGetSoundManager();
std::unique_ptr<CXmMotionSEList> XmCreateSEList(const char16_t* name);
tagQN_SOUND* XmCreateSound(const char16_t* name);
bool XmDeleteSound(tagQN_SOUND** sound);
// Through the data manager when there is one.
tagQN_SOUND* XmCreateSoundData(const char16_t* name);
bool XmDeleteSoundData(tagQN_SOUND** sound);
// Registers the player with the invoker, or plays (stops) it at once without one.
bool XmPlaySE(CXmSEPlayer* player);
bool XmStopSE(CXmSEPlayer* player);
