#pragma once

#include <cstdint>
#include <memory>

#include "platform/window/HeadlessWindow.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"

namespace testsupport {

// The engine's screen as the UI finds it, without a display: files in memory with a sprite folder,
// recording graphics with the 2D drawer and sprite set, and the 16-pixel common font with fixed metrics,
// all in the engine's globals, which are restored afterwards. A fixture that needs the application window
// opens it; a base class listed before the fixture's own members.
class RecordingScreen {
  public:
    explicit RecordingScreen(uint32_t width = 800, uint32_t height = 600)
        : width_(width), height_(height), saved_(*QN::g_pGlobal) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        graphics = std::make_unique<CQnGraphics>(std::make_unique<QnRecordingBackEnd>(), width, height);
        g.pGraphics = graphics.get();
        g.screenWidth = g.backBufferWidth = width;
        g.screenHeight = g.backBufferHeight = height;
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
        g.pSpriteSet = sprites.get();
        fonts = std::make_unique<tagQN_FONTSET>(*graphics, *drawer, tagQN_FONTSET::Metrics::Fixed);
        fonts->ApplyFont(u"common16font.dds", 16);
        g.pFontSet = fonts.get();
    }
    ~RecordingScreen() {
        fonts.reset();
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
        window.Destroy();
    }
    RecordingScreen(const RecordingScreen&) = delete;
    RecordingScreen& operator=(const RecordingScreen&) = delete;

    // The headless application window of the screen's size, in the globals.
    void OpenWindow(const char16_t* name, platform::WindowProcedure procedure = nullptr) {
        window.Create({name, 0, procedure, 0}, name, platform::WS_VISIBLE, int32_t(width_), int32_t(height_));
        QN::g_pGlobal->pWindow = &window;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;
    std::unique_ptr<tagQN_FONTSET> fonts;
    platform::HeadlessWindow window;

  private:
    uint32_t width_, height_;
    tagQN_GLOBAL saved_;
};

}  // namespace testsupport
