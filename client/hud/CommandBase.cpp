/*
 * Supplies the fallback run of a registry object and the one placeholder, which rewrites its own
 * word as the own player's place. Whenever no place can be told, the word comes back unchanged.
 */
#include "client/hud/CommandBase.h"

#include "client/core/GameState.h"
#include "client/hud/CommandWords.h"
#include "client/player/GamePlayers.h"
#include "client/sheetwindows/MapCoordinateTexts.h"
#include "qn/QnDebug.h"
#include "qn/string/QnString.h"

std::int32_t COMMAND_BASE::Execute(const CommandTokens& /*tokens*/) {
    QnOutputDebugString(u"=== COMMAND_BASE::Execute ===\n");
    return 1;
}

CoordPlaceholder::CoordPlaceholder() : TextPlaceholder(command_word::kCoord) {}

std::u16string CoordPlaceholder::TransformText(const std::u16string& text) const {
    if (text != Word()) return text;
    GameState* state = FindGameState();
    if (!state || !state->GetOwnPlayer()) return text;
    const tagQN_3DVECTOR position = GetOwnPlayerTransform(*state).translation;
    tagQN_STRING expanded;
    if (state->IsGroundArea()) {
        tagQN_STRING latitude, longitude;
        FormatLatitude(position, latitude);
        FormatLongitude(position, longitude);
        expanded.swprintf(u"<%s %s>", latitude.c_str(), longitude.c_str());
    } else {
        const tagQN_L3DVECTOR& origin = state->worldOrigin;
        // The position is scaled by 0.001 before the world origin is added: x 2500 with an origin
        // x of 10 prints as X:12.500.
        expanded.swprintf(u"<X:%0.3f Y:%0.3f Z:%0.3f>", 0.001 * position.x + origin.x,
                          0.001 * position.y + origin.y, 0.001 * position.z + origin.z);
    }
    return expanded.str();
}
