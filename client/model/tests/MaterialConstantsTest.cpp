/*
 * Checks how SetMaterialConstants() copies a material into the global g_CBSems.values and makes it
 * current, and what a null material does instead. The fixture points the global graphics at a
 * recording back end and restores the saved state afterwards.
 */
#include "client/model/MaterialConstants.h"

#include <gtest/gtest.h>

#include <memory>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnLighting.h"

namespace {

// Compares exactly, which works because the values used here have exact binary forms.
bool Same(const tagQN_4DVECTOR& a, const tagQN_4DVECTOR& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class MaterialConstantsTest : public testing::Test {
  protected:
    MaterialConstantsTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pGraphics = &graphics;
    }
    ~MaterialConstantsTest() override { *QN::g_pGlobal = saved_; }
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(MaterialConstantsTest, AMaterialFillsTheConstantsAndNoneZeroesThemOverTheDefaultMaterial) {
    D3DMATERIAL9 colours{};
    colours.Ambient = {0.25f, 0.5f, 0.75f, 1.0f};
    colours.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    colours.Power = 8.0f;
    tagQN_MATERIAL* material = graphics.CreateMaterial(u"lit", colours, nullptr, 0);
    // Gives each extra colour its own index in x, so a swapped or shifted copy shows.
    for (unsigned n = 0; n < 8; ++n) material->colours[n] = {float(n), 0.0f, 0.0f, 1.0f};

    SetMaterialConstants(material);
    EXPECT_EQ(graphics.CurrentMaterial(), material);
    EXPECT_TRUE(Same(g_CBSems.values[QnSemMaterialAmbient], {0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(g_CBSems.values[QnSemMaterialSpecular].w, 8.0f) << "the power in w";
    EXPECT_TRUE(Same(g_CBSems.values[QnSemMaterialExtra0 + 7], {7.0f, 0.0f, 0.0f, 1.0f}));

    // The constants still hold the material's values here, so the zeros checked below must come
    // from this call. The device gets the default material although the current one is null.
    SetMaterialConstants(nullptr);
    EXPECT_EQ(graphics.CurrentMaterial(), nullptr);
    D3DMATERIAL9 current;
    graphics.GetDevice()->GetMaterial(&current);
    EXPECT_EQ(current.Ambient, graphics.DefaultMaterial()->material.Ambient);
    for (std::uint32_t k = QnSemMaterialAmbient; k < QnSemMaterialExtra0 + 8; ++k)
        EXPECT_TRUE(Same(g_CBSems.values[k], {})) << k;

    // Starting from nines shows that index 8 writes zeros to out.
    tagQN_4DVECTOR out{9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_TRUE(Same(GetMaterialExtraVector(*material, out, 3), {3.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Same(GetMaterialExtraVector(*material, out, 8), {})) << "past the eighth";
    graphics.DeleteMaterial(material);
}

}  // namespace
