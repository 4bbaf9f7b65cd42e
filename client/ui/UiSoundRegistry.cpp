#include "client/ui/UiSoundRegistry.h"

#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

constexpr uint32_t kUiSoundFlags = 0x400C0;

}  // namespace

tagQN_SOUND* CUiSoundRegistry::GetSound(const char16_t* fileName) {
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    if (!fileName || !audio) return nullptr;
    return audio->CreateSound(fileName, 0, 0, kUiSoundFlags, QN_GUID_NULL, 0);
}
