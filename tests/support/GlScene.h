#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/support/GlWindow.h"

namespace testsupport {

// The engine's graphics on a desktop window through OpenGL over a memory file system, for tests that draw
// a scene and read the frame back; the engine's globals are restored afterwards. Run under a virtual X
// server (the test registration starts one).
class GlScene : public testing::Test, public GlWindow {
  protected:
    GlScene(const char16_t* name, uint32_t width, uint32_t height)
        : GlWindow(name, width, height), width_(width), height_(height) {}

    void SetUp() override {
        ASSERT_TRUE(window->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
        ASSERT_NE(backEnd, nullptr) << error;
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.backBufferWidth = width_;
        g.backBufferHeight = height_;
        g.frameTime = 1.0f / 60.0f;
        graphics = std::make_unique<CQnGraphics>(Take(), width_, height_);
        g.pGraphics = graphics.get();
    }
    void TearDown() override {
        graphics.reset();
        if (drawing) *QN::g_pGlobal = saved_;
    }

    // The back buffer as it stands, row by row.
    std::vector<uint32_t> ReadFrame() const {
        std::vector<uint32_t> screen;
        uint32_t width = 0, height = 0;
        EXPECT_TRUE(graphics->GetDevice()->BackEnd().ReadPixels(nullptr, screen, width, height));
        EXPECT_EQ(width, width_);
        EXPECT_EQ(height, height_);
        return screen;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;

  private:
    uint32_t width_, height_;
    tagQN_GLOBAL saved_;
};

}  // namespace testsupport
