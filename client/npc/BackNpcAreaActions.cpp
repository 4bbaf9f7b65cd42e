#include "client/npc/BackNpcAreaActions.h"

#include <cstdint>

#include "client/npc/BackNpcService.h"

// The area left is the group that goes, the area entered the group that comes, and the action's value
// the offset of the area's record in BackNPCData.ADF.
int BackNpcAreaActions::LoadBackNpcDataADF(int phase, int fromArea, int toArea, int value) {
    ::LoadBackNpcDataADF(phase, fromArea, toArea, static_cast<std::uint32_t>(value));
    return 0;
}
