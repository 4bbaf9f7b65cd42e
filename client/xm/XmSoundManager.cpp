/*
 * Hands out sounds and motion effect lists by name and connects players to the per-frame invoker.
 * The sound manager owns the invoker, the data manager with its two pools, and one motion manager
 * under construction, which goes through MakeReady, MakeLoadSEList and TakeMakeObject. The free
 * functions look the manager up at each call and fall back to the audio engine directly while it
 * has no data manager or invoker. The data path is shared by the whole program and is put before
 * list names, not before sound names.
 */
#include "client/xm/XmSoundManager.h"

#include "client/xm/XmFileBase.h"
#include "client/xm/XmMotionSE.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmSEPlayer.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/file/QnPath.h"

namespace {

constexpr uint32_t kSoundFlags = 0x60080;
constexpr uint32_t kDefaultPlayers = 8;
constexpr float kDefaultRange = 100.0f;

std::u16string& DataPath() {
    static std::u16string path;
    return path;
}

}  // namespace

bool XmSetDataPath(const char16_t* path) {
    if (!path) return false;
    const std::u16string_view text(path);
    // A path that is too long is refused whole, and the previous one stays in force.
    if (text.size() > kXmMaxDataPath) return false;
    DataPath().assign(text);
    return true;
}

const std::u16string& XmGetDataPath() { return DataPath(); }

CXmMotionSEList* XmSEListOps::Create(const std::u16string& name) {
    // Ownership passes to the caller as a raw pointer, which Destroy later deletes and sets to
    // null.
    return XmCreateSEList(name.c_str()).release();
}

void XmSEListOps::Destroy(CXmMotionSEList*& list) {
    delete list;
    list = nullptr;
}

tagQN_SOUND* XmSoundOps::Create(const std::u16string& name) { return XmCreateSound(name.c_str()); }

void XmSoundOps::Destroy(tagQN_SOUND*& sound) { XmDeleteSound(&sound); }

std::unique_ptr<CXmMotionSEList> XmCreateSEList(const char16_t* name) {
    std::u16string path;
    if (!name || !XmJoinDataPath(XmGetDataPath(), name, path)) return nullptr;
    auto list = std::make_unique<CXmMotionSEList>();
    if (!list->LoadData(path.c_str())) return nullptr;
    return list;
}

tagQN_SOUND* XmCreateSound(const char16_t* name) {
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    return audio && name ? audio->CreateSound(name, 1, 0, kSoundFlags, QN_GUID_NULL, 0) : nullptr;
}

bool XmDeleteSound(tagQN_SOUND** sound) {
    if (!sound || !*sound) return false;
    // Without an audio engine there is nothing to delete, yet the pointer is still cleared and the
    // call succeeds.
    if (CQnAudio* audio = QN::g_pGlobal->pAudio) audio->DeleteSound(*sound);
    *sound = nullptr;
    return true;
}

bool CXmSEDataManager::Initialize(const char16_t* path) {
    if (QnIsValidString(path) == 0) {
        XmLog().Report(xm_error::kInvalidPath, u"CXmSEDataManager::Initialize", u"List Data Path Is Invalid");
        return false;
    }
    std::u16string folder(path);
    // The slash lets list names be joined on and counts towards the length limit: a path of
    // exactly kXmMaxDataPath characters without one is refused.
    if (folder.back() != u'/') folder += u'/';
    if (!XmSetDataPath(folder.c_str())) {
        XmLog().Report(xm_error::kInvalidPath, u"CXmSEDataManager::Initialize", u"List Data Path Is Invalid");
        return false;
    }
    // Emptied only once the new path is accepted, so a refused path leaves the pools as they were.
    // Lists loaded from the old folder must not answer for the same names in the new one.
    sounds_.ReleaseAll();
    lists_.ReleaseAll();
    return true;
}

void CXmSEDataManager::Clear() {
    XmSetDataPath(u"");
    sounds_.ReleaseAll();
    lists_.ReleaseAll();
}

CXmMotionSEList* CXmSEDataManager::GetSEListData(const char16_t* name) {
    // A result other than 0 is itself the error code that gets reported.
    if (const int32_t result = CXmCheckFilePath(name, nullptr)) {
        XmLog().Report(result, u"CXmSEDataManager::GetSEListData", u"FilePath = %s", {name ? name : u""});
        return nullptr;
    }
    return lists_.GetObject(name);
}

tagQN_SOUND* CXmSEDataManager::GetSoundData(const char16_t* name) {
    if (const int32_t result = CXmCheckFilePath(name, nullptr)) {
        XmLog().Report(result, u"CXmSEDataManager::GetSoundData", u"FilePath = %s", {name ? name : u""});
        return nullptr;
    }
    return sounds_.GetObject(name);
}

bool CXmSEDataManager::ReleaseSEList(CXmMotionSEList** list) {
    if (!list || !*list) return false;
    lists_.Release(*list);
    return *list == nullptr;
}

bool CXmSEDataManager::ReleaseSoundData(tagQN_SOUND** sound) {
    if (!sound || !*sound) return false;
    sounds_.Release(*sound);
    return *sound == nullptr;
}

CXmSoundManager::CXmSoundManager() = default;
CXmSoundManager::~CXmSoundManager() { Release(); }

bool CXmSoundManager::Initialize(const char16_t* path, uint32_t soundPool, uint32_t listPool) {
    Release();
    invoker_ = std::make_unique<CXmSEPlayInvoker>();
    // The range of 100 is stored squared, as 10,000.
    invoker_->SetLimit(kDefaultPlayers, kDefaultRange);
    data_ = std::make_unique<CXmSEDataManager>(soundPool, listPool);
    // When this fails, the invoker and the data manager exist all the same, so XmPlaySE registers
    // players from here on.
    return data_->Initialize(path);
}

void CXmSoundManager::Release() {
    // Comes first, because the list of the motion manager being made goes back to data_, which
    // must still exist.
    ReleaseMakeObject();
    data_.reset();
    // The invoker's destructor clears the flag of each player still registered, so those players
    // must be alive at this point.
    invoker_.reset();
    status_ = 0;
    mirrorX_ = 1;
}

bool CXmSoundManager::MakeReady() {
    // One motion manager is made at a time; TakeMakeObject or ReleaseMakeObject has to empty the
    // place before the next.
    if (making_) {
        XmLog().Report(xm_error::kAlreadySet, u"CXmSoundManager::MakeReady", u"Make Object Is Not NULL");
        return false;
    }
    making_ = std::make_unique<CXmMotionSEManager>();
    return true;
}

bool CXmSoundManager::MakeLoadSEList(const char16_t* name) {
    if (!making_) {
        XmLog().Report(xm_error::kNotReady, u"CXmSoundManager::MakeLoadSEList", u"Make Object Is NULL");
        return false;
    }
    CXmMotionSEList* list = data_ ? data_->GetSEListData(name) : nullptr;
    return list && making_->SetMotionSEList(list);
}

void CXmSoundManager::ReleaseMakeObject() { ReleaseMotionSEManager(making_); }

void CXmSoundManager::ReleaseMotionSEManager(std::unique_ptr<CXmMotionSEManager>& manager) {
    // The list is handed back before the manager that knows it is deleted. Once data_ is gone,
    // only the manager itself is deleted, so managers taken earlier should be released before the
    // sound manager.
    if (CXmMotionSEList* list = manager ? manager->List() : nullptr; list && data_)
        data_->ReleaseSEList(&list);
    manager.reset();
}

std::unique_ptr<CXmMotionSEManager> CXmSoundManager::TakeMakeObject() { return std::move(making_); }

CXmSoundManager* XmGetSoundManager() { return CXmRootManager::GetInstance().GetSoundManager(); }

tagQN_SOUND* XmCreateSoundData(const char16_t* name) {
    // A bad name ends here with null and no report; CXmSEPlayer::Ready then reports the failed
    // creation.
    if (CXmCheckFilePath(name, nullptr) != 0) return nullptr;
    CXmSoundManager* manager = XmGetSoundManager();
    CXmSEDataManager* data = manager ? manager->DataManager() : nullptr;
    return data ? data->GetSoundData(name) : XmCreateSound(name);
}

bool XmDeleteSoundData(tagQN_SOUND** sound) {
    CXmSoundManager* manager = XmGetSoundManager();
    CXmSEDataManager* data = manager ? manager->DataManager() : nullptr;
    return data ? data->ReleaseSoundData(sound) : XmDeleteSound(sound);
}

bool XmPlaySE(CXmSEPlayer* player) {
    if (!player) return false;
    CXmSoundManager* manager = XmGetSoundManager();
    // With an invoker, true means registered, not sounding: the voice starts in Execute if the
    // player ranks near enough. A second call before then is refused.
    if (CXmSEPlayInvoker* invoker = manager ? manager->PlayInvoker() : nullptr)
        return invoker->Regist(player);
    if (!player->Sound()) {
        player->Ready();
        player->Play();
    } else if (!player->IsPlaying()) {
        player->Play();
    }
    return player->Update();
}

bool XmStopSE(CXmSEPlayer* player) {
    if (!player) return false;
    CXmSoundManager* manager = XmGetSoundManager();
    // With an invoker, the result is false for a player that is not registered; without one, it is
    // true even if nothing was playing.
    if (CXmSEPlayInvoker* invoker = manager ? manager->PlayInvoker() : nullptr)
        return invoker->UnRegist(player);
    if (player->IsPlaying()) player->Stop();
    return true;
}
