#pragma once

// The "/fps" chat command's two actions: the frame-rate overlay shown (its task resumed) or hidden.
struct FpsCommand {
    static void On();
    static void Off();
};
