#pragma once

// Scene 1: the window-render task and the logon task.
void StartLogonScene();
