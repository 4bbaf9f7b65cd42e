#pragma once

#include <cstdint>

class CUiControl;
class LogonScene;
class ModelPreview;

// The walking character of the creation and confirmation panels: the scene's preview model and motion,
// rendered by the panel's preview into the sprite its picture control shows.
namespace creation_preview {

inline constexpr std::int16_t kSpriteSize = 512;

// The light definition applied, the human of the model sex (0 male, 1 female) loaded in place of the
// scene's old one and its walk acquired in place of the old motion, posed at the engine clock.
void Load(LogonScene& scene, std::int32_t modelSex);
// The scene's model and motion released.
void Release(LogonScene& scene);
// The scene's looks list on its model.
void ApplyLooks(LogonScene& scene);
// The sprite made when the preview has none, and the picture pointed at it.
void ShowIn(ModelPreview& preview, CUiControl* picture);
// One frame: nothing without a model and motion; with refresh the looks first; the model animated at the
// engine clock, rendered and shown.
void Step(LogonScene& scene, ModelPreview& preview, CUiControl* picture, bool refresh);

}  // namespace creation_preview
