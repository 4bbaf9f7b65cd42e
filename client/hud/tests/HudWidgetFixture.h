#pragma once
// The HUD fixture with a fixed-metrics font set (8 pixels a character) and a screen size of the test's
// choosing; the 2D drawer records what is drawn.
#include <memory>
#include <vector>

#include "client/hud/tests/HudFixture.h"
#include "qn/draw2d/QnFontSet.h"

namespace hudtest {

class HudWidgetTest : public HudTest {
  protected:
    HudWidgetTest() {
        fonts = std::make_unique<tagQN_FONTSET>(*graphics, *drawer, tagQN_FONTSET::Metrics::Fixed);
        QN::g_pGlobal->pFontSet = fonts.get();
    }
    ~HudWidgetTest() override { QN::g_pGlobal->pFontSet = nullptr; }

    static void SetScreen(uint32_t width, uint32_t height) {
        QN::g_pGlobal->screenWidth = width;
        QN::g_pGlobal->screenHeight = height;
    }
    // What was drawn since the last call, of the kind.
    std::vector<QnDraw2DRecord> Drawn(QnDraw2DRecord::Kind kind) {
        std::vector<QnDraw2DRecord> out;
        const std::vector<QnDraw2DRecord>& records = drawer->Records();
        for (size_t i = seen_; i < records.size(); ++i)
            if (records[i].kind == kind) out.push_back(records[i]);
        seen_ = records.size();
        return out;
    }

    std::unique_ptr<tagQN_FONTSET> fonts;

  private:
    size_t seen_ = 0;
};

}  // namespace hudtest
