/*
 * Fills the library at start-up from a table of sequence files.
 */
#include "client/ui/animation/BrvGameAnimations.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvLibrary.h"

CBrvGameAnimations& GetBrvAnimations(GameState& state) { return state.Part<CBrvGameAnimations>(); }

void BrvLoadSets(std::span<const CBrvSetRow> rows) {
    CBrvLibrary& library = CBrvLibrary::GetInstance();
    for (const CBrvSetRow& row : rows) {
        auto set = std::make_unique<CBrvAnimationSet>();
        CBrvAnimationSet::SetBaseFolder(u"ANIM");
        set->LoadSequenceFile(row.file.c_str());
        // The library keeps the first set of an id, so a repeated id has its file read and the
        // result dropped.
        library.Register(row.id, std::move(set));
    }
}
