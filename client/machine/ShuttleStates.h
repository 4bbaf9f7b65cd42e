#pragma once

// The own shuttle's scripted flights, as action slot 2 states of the own flying machine's set (the
// boarding, the re-entry's start and the space approach are declared with the automatic flights in
// FlyerAutoFlight.h). Every state ignores the player's input.

// Boarding on a ground area: the launch along the ground and the climb until the area becomes a space area.
void ShuttleBoarding();
void ShuttleLaunch();
void ShuttleAscent();
// Arriving on a ground area: the glide down, the touch-down and the roll-out onto the destination.
void ShuttleReentryDescent();
void ShuttleReentryApproach();
void ShuttleReentryTouchdown();
// In a space area: the approach's end on the destination, and the boarded shuttle's wait, launch and
// departure until the area becomes a ground area.
void ShuttleSpaceDocking();
void ShuttleSpaceBoarded();
void ShuttleSpaceLaunch();
void ShuttleSpaceDeparture();
