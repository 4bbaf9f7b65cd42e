#pragma once

#include <cstdint>

class ModelObject;

// The object data manager's setup routine: equips a freshly loaded model object from the equip-link row of
// its model id. Pair i (weapon key, hand code) puts the weapon model the key gives this model into entry i;
// hand code 1 draws it in the first hand, 2 marks it for the second hand and draws it there, 0 only sets it
// up. Nothing happens without a row or an equipment set.
void SetupHandAttachSlots(ModelObject& model, uint32_t modelId);
