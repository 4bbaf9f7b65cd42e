#pragma once

#include <memory>
#include <vector>

#include "client/gamewindow/RadarWindow.h"
#include "client/ui/files/UiLayout.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace testsupport {

// Layout 259 with the radar's picture: a fill box (200) of the picture's 256 x 256 pixels.
void AddRadarLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts);

// The radar window as the game makes it, for tests that run the radar without the window kit: layout 259
// and the picture's state block written into the files, the window created from them and added to the UI
// manager. A sprite set (with its 2D drawer) is made when the engine has none; the window, the layouts and
// that sprite set go with this object.
class MadeRadarWindow {
  public:
    explicit MadeRadarWindow(QnMemoryFileSystem& files);
    ~MadeRadarWindow();
    MadeRadarWindow(const MadeRadarWindow&) = delete;
    MadeRadarWindow& operator=(const MadeRadarWindow&) = delete;

    RadarWindow* operator->() const { return window_; }
    RadarWindow* Get() const { return window_; }

  private:
    std::unique_ptr<CQnDraw2D> drawer_;
    std::unique_ptr<tagQN_SPRITESET> sprites_;
    RadarWindow* window_ = nullptr;
};

}  // namespace testsupport
