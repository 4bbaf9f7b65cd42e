#pragma once

// Control slot 4 of the own machines: the machine moves by the motion's root translation and its
// localVelocity, both turned into world axes by its rotation.
void OwnMachineApplyMotion();
// Control slot 4 for one frame: by localVelocity alone; the ordinary step goes back into the slot.
void OwnMachineApplyVelocity();
