/*
 * Deletes a pattern file's sound while the audio engine still exists.
 */
#include "client/ui/animation/BrvPattern.h"

#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

CBrvPatternSound::~CBrvPatternSound() {
    if (sound && QN::g_pGlobal->pAudio) QN::g_pGlobal->pAudio->DeleteSound(sound);
}
