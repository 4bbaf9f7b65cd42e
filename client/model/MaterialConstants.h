#pragma once

struct tagQN_MATERIAL;

// Makes the material current for the draws that follow: the device material and the material constants.
// None records that no material is current and zeroes every material constant, for meshes that carry
// their colours in their vertices.
void SetMaterialConstants(tagQN_MATERIAL* material);
