#pragma once

// 0x8034: the own character's status values, skills or rank changed. The character and skill sheets are
// refreshed, each change gets its journal line and a new rank goes to the own player object and the
// communication server. Answers whether it took its message.
bool OnGameInfoChangeStatus();
