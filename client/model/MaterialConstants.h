#pragma once

struct tagQN_MATERIAL;
struct tagQN_4DVECTOR;

// Makes the material current for the draws that follow: the device material and the material constants.
// None records that no material is current and zeroes every material constant, for meshes that carry
// their colours in their vertices.
void SetMaterialConstants(tagQN_MATERIAL* material);

// The material's extra colour n (0 to 7); (0, 0, 0, 0) for any other n.
tagQN_4DVECTOR& GetMaterialExtraVector(const tagQN_MATERIAL& material, tagQN_4DVECTOR& out, unsigned n);
