/*
 * Runs one sequence against the control timer. SetSequence builds a track for each note with a
 * known pattern, so the sources must be set before it. Each Draw moves the clock, handles the
 * sequence's end, then visits the tracks, which start, draw or go inactive by their note's window.
 */
#include "client/ui/animation/BrvPlayer.h"

#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "qn/QnDebug.h"

// Setting the sequence already playing changes nothing, not even the tag. Tracks refer to the
// sequence's notes without copying them, so the sequence must outlive its use here.
void CBrvPlayer::SetSequence(const CBrvAnimationSet* sequence, int32_t tag) {
    if (sequence == sequence_) return;
    ResetTimer();
    if (sequence_) {
        tracks_.Clear();
        sequence_ = nullptr;
        tag_ = 0;
    }
    if (!sequence) return;
    sequence_ = sequence;
    tag_ = tag;
    for (uint32_t i = 0; i < sequence->GetNoteCount(); ++i) {
        const CBrvNote& note = *sequence->GetNote(i);
        CBrvPattern* pattern = patterns_ ? patterns_->FindPattern(note.patternName.c_str()) : nullptr;
        if (!pattern) {
            QnOutputDebugString(u"Brisvane: Pattern not found\n");
            continue;
        }
        tracks_.Append(
            std::make_unique<CBrvTrackEntry>(note, std::make_unique<CBrvTrackPlayer>(*pattern, sounds_)));
    }
}

void CBrvPlayer::AdvanceClock(int32_t mode, float now) {
    if (mode == kStopped) {
        state_ = kStopped;
        return;
    }
    if (mode != 0 && mode != 2) return;
    if (state_ == kStopped) {
        state_ = mode;
        elapsed_ = 0.0f;
        startTime_ = now;
        for (uint32_t i = 0; i < tracks_.Count(); ++i) tracks_.At(i)->active = 0;
    }
    // Seconds become milliseconds, divided by the scale: 2.5 seconds after the start at scale 2
    // gives 1250.
    elapsed_ = (now - startTime_) * 1000.0f / timeScale_;
}

int32_t CBrvPlayer::Draw(tagQN_FX2DVECTOR position, int32_t mode, const CBrvDrawParams* params) {
    if (!sequence_) return 1;
    if (params && params->startTime != CBrvDrawParams::kNoStartTime) startTime_ = params->startTime;
    if (mode == 5) mode = sequence_->GetDefaultMode();
    const float now = BrvNow();
    AdvanceClock(mode, now);

    int32_t result = 0;
    if (elapsed_ > sequence_->GetEndTime()) {
        if (mode == 0) {
            result = 1;
            const uint32_t chapters = sequence_->GetChapterCount();
            const float restart = chapters ? static_cast<float>(sequence_->GetChapter(chapters - 1)) : 0.0f;
            elapsed_ = restart;
            startTime_ = now - restart / 1000.0f;
        } else if (mode == 2) {
            // Held at the end rather than past it, so notes whose window reaches the end keep
            // being drawn.
            elapsed_ = sequence_->GetEndTime();
            result = 1;
        }
    }
    // Goes from the last note to the first, so note 0 is drawn last.
    for (uint32_t i = tracks_.Count(); i-- > 0;) DrawTrack(*tracks_.At(i), position, mode, params, now);
    return result;
}

void CBrvPlayer::DrawTrack(CBrvTrackEntry& entry, tagQN_FX2DVECTOR position, int32_t mode,
                           const CBrvDrawParams* params, float now) {
    const CBrvNote& note = entry.note;
    // Both ends count: a note at 100 lasting 50 is drawn from 100 to 150.
    const bool inside = note.startTime <= elapsed_ && elapsed_ <= note.startTime + note.duration;
    if (!inside || sequence_->IsMuted(static_cast<uint32_t>(note.track))) {
        // A muted or passed note starts again from its start frame when it next draws.
        entry.active = 0;
        return;
    }
    CBrvTrackPlayer& player = *entry.player;
    const float ownScale = player.GetTimeScale();
    // The sequence's time scale is only lent to the track player; its own comes back after
    // drawing.
    player.SetTimeScale(timeScale_);
    if (!entry.active) {
        player.Start(note.startFrame, now);
        entry.active = 1;
    }
    const auto state = static_cast<uint32_t>(sequence_->GetTrackState(static_cast<uint32_t>(note.track)));
    tagQN_STATEBLOCK* block = sequence_->GetStateBlock(state);
    if (!params) {
        player.DrawFrame(position, mode, note, block);
    } else {
        // Works on a copy, so the owner's changes last for this draw only and never build up in
        // the note.
        CBrvTransform changed = note;
        if (params->rotate != 0.0f) {
            changed.rotate += params->rotate;
            changed.rotateCentre = {changed.rotateCentre.x - changed.offset.x,
                                    changed.rotateCentre.y - changed.offset.y};
        }
        if (params->rotateCentre.x != 0.0f || params->rotateCentre.y != 0.0f) {
            changed.rotateCentre.x += params->rotateCentre.x;
            changed.rotateCentre.y += params->rotateCentre.y;
        }
        if (params->scale.x != 1.0f || params->scale.y != 1.0f) {
            changed.scale.x *= params->scale.x;
            changed.scale.y *= params->scale.y;
        }
        player.DrawFrame(position, mode, changed, block);
    }
    player.SetTimeScale(ownScale);
}
