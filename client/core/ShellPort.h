#pragma once

#include <cstdint>
#include <vector>

#include "client/core/ClientHub.h"
#include "qn/QnGlobal.h"

// What lower layers ask of the shell: the area-transfer movie and the display modes of the graphics
// enumeration. Without the shell no movie runs and there is no display mode.
class ShellPort : public HubPort<ShellPort> {
  public:
    // Starts the second half of the area-transfer movie after a login (none played when skip is 1), of
    // the kind the player arrives by; 1 when started, which then lets the Com task register the player.
    virtual std::int32_t CreateMovieSceneTcbEx(std::uint8_t /*skip*/) { return 0; }
    // Starts the first half of the area-transfer movie (none played when skip is 1); 1 when started.
    virtual std::int32_t CreateMovieSceneTcb(std::uint8_t /*skip*/) { return 0; }
    virtual bool IsMovieSceneRunning() const { return false; }
    // The number of display modes; the option file's full-screen resolution is an index below it.
    virtual std::uint32_t DisplayModeCount() const { return 0; }
    // The display modes in the same order: the size, refresh rate and surface format of each.
    virtual std::vector<tagQN_DISPLAYMODE> DisplayModes() const { return {}; }
    // The index of the mode the screen shows now; -1 when no mode of the list matches.
    virtual std::int32_t CurrentDisplayMode() const { return -1; }
    // Whether the screen is in full-screen mode now (whatever the option settings say).
    virtual bool IsFullScreen() const { return false; }
    // The option settings applied to the running client (sound volumes, qualities, full-screen mode,
    // window fades).
    virtual void ApplyOptionSettings() {}
    // Whether a window or an open operation holds the player's attention, and whether the windows keep
    // the world from taking the mouse (see client/app/WindowBlocking.h). Without the shell no window
    // blocks, and with no window in front the windows keep the mouse.
    virtual bool IsBlockingWindowOpen() const { return false; }
    virtual bool IsWindowInteractionBlocking() const { return true; }
    // The TCB that hands the 3D map's sprite and viewport to the map windows once they exist.
    virtual void CreateInit3DMapWindowTcb() {}
    // The timing of the weapon window's change of the active weapon ("ChangeWeaponTime").
    virtual void CreateChangeWeaponTimeTcb() {}
    // The TCB that reopens the journal log and refreshes the debug information window once a minute.
    virtual void CreateRefreshDebugWindowTcb() {}
    // A close request of the window asks with the logout window from now on.
    virtual void InstallEngineHook() {}
    // The window closes again without asking, once the session has logged out.
    virtual void RemoveEngineHook() {}
    // Starts the countdown to the boarding movie unless one runs; true when it started.
    virtual bool StartMoviePlayWait(float /*seconds*/) { return false; }
};
