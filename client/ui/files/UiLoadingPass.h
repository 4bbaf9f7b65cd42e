#pragma once

// The UI's loading pass of a scene: empties the layout, face and sprite-sheet registries; loads the common
// faces and the scene's, then the common layouts and the scene's, stopping at the first file that fails;
// then sets the manager's frame-button faces and default sounds. False when a file failed.
bool UiLoadScene(const char16_t* sceneFaceFile, const char16_t* sceneLayoutFile);
