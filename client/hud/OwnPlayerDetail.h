#pragma once

// The own player's detail panel, opened by a click on the own player in the 3D view. For now nothing
// opens: the panel comes with the HUD task's own-player overlays.
void OpenOwnPlayerDetail();
