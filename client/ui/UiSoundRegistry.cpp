#include "client/ui/UiSoundRegistry.h"

#include <string_view>

#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/file/QnPath.h"

namespace {

constexpr uint32_t kUiSoundFlags = 0x400C0;

}  // namespace

tagQN_SOUND* CUiSoundRegistry::GetSound(const char16_t* fileName) {
    const std::size_t length = QnIsValidString(fileName);
    // Names come from layout files too: one that could climb out of the sound folder is never opened.
    if (length == 0 || !XmStaysUnderRoot(std::u16string_view(fileName, length))) return nullptr;
    if (tagQN_SOUND* held = table_.Lookup(fileName, uint32_t(length))) return held;
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    if (!audio) return nullptr;
    tagQN_SOUND* made = audio->CreateSound(fileName, 0, 0, kUiSoundFlags, QN_GUID_NULL, 0);
    if (!made) return nullptr;
    // Only made sounds are stored, so the look-up above missed the name.
    table_.Insert(fileName, made, uint32_t(length));
    return made;
}
