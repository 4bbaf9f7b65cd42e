// The OpenGL back end drawing for real: run under a virtual X server (the test registration starts one),
// each case reads the pixels back and compares them with the colours the pipeline's formulas give. With
// QN_SCREENSHOT_DIR set, every case also leaves its picture there as a PNG.
#include "qn/graphics/gl/GlBackEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ImageFile.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/GlPixels.h"

namespace {

constexpr uint32_t kSize = 128;

struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// A wall 10 in front of the camera, facing it, its texture corner to corner.
constexpr LitVertex kLitWall[6] = {
    {-20, 20, -10, 0, 0, 1, 0, 0}, {20, 20, -10, 0, 0, 1, 1, 0},  {20, -20, -10, 0, 0, 1, 1, 1},
    {-20, 20, -10, 0, 0, 1, 0, 0}, {20, -20, -10, 0, 0, 1, 1, 1}, {-20, -20, -10, 0, 0, 1, 0, 1},
};

struct ColouredVertex {
    float x, y, z;
    uint32_t colour;
};

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
};

class GlBackEndTest : public testing::Test {
  protected:
    void SetUp() override {
        window = platform::CreateAppWindow(true);
        ASSERT_TRUE(window->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
        ASSERT_TRUE(window->Create({u"QnGlTest", 0, testsupport::DefaultProcedure, 0}, u"gl test",
                                   platform::WS_OVERLAPPEDWINDOW, kSize, kSize));
        std::string error;
        auto backEnd = CreateOpenGlBackEnd(window->CreateGlSurface(), &error);
        ASSERT_NE(backEnd, nullptr) << error;
        device = std::make_unique<QnDevice>(std::move(backEnd), kSize, kSize);

        // A camera at the origin looking down -z, 90 degrees, into the whole back buffer.
        camera.SetRect(0, 0, kSize, kSize);
        camera.SetPerspectiveRH(std::numbers::pi_v<float> / 2, 1.0f, 100.0f);
        camera.SetViewRH({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
        const tagQN_4DMATRIX view = camera.V.Transposed(), projection = camera.P.Transposed();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
    }

    void TearDown() override {
        device.reset();
        if (window) window->Destroy();
    }

    std::unique_ptr<QnDeviceTexture> Texture(uint32_t width, uint32_t height, std::vector<uint32_t> pixels) {
        auto texture = device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, 0), D3D_OK);
        for (uint32_t y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * uint32_t(locked.Pitch), &pixels[y * width],
                        width * 4);
        }
        texture->UnlockRect(0);
        return texture;
    }

    // The back buffer (or the target) after the draws, kept as a PNG when asked.
    QnImage Read(const char* name, const QnDeviceTexture* target = nullptr) {
        QnImage image;
        EXPECT_TRUE(device->BackEnd().ReadPixels(target, image.argb, image.width, image.height));
        if (const char* folder = std::getenv("QN_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(folder);
            const std::vector<uint8_t> png = WritePngFile(image);
            std::ofstream(std::filesystem::path(folder) / (std::string(name) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        return image;
    }

    static void ExpectColour(const QnImage& image, uint32_t x, uint32_t y, uint32_t argb, const char* what) {
        testsupport::ExpectPixelNear(
            image.argb[size_t{y} * image.width + x], argb,
            std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    }

    // Light 0: directional, grey at half strength, shining straight ahead; the light as set.
    D3DLIGHT9 LightHeadOnAtHalf() {
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
        light.Direction = {0.0f, 0.0f, -1.0f};
        device->SetLight(0, &light);
        device->LightEnable(0, 1);
        return light;
    }

    std::unique_ptr<platform::AppWindow> window;
    std::unique_ptr<QnDevice> device;
    tagQN_VIEWPORT camera;
};

TEST_F(GlBackEndTest, LitFoggedTexturedTriangles) {
    // A red and blue texture across a wall 10 in front, lit head-on at half strength: red * 0.5 and blue *
    // 0.5, then fogged by the mode under test.
    auto texture = Texture(2, 1, {0xFFFF0000, 0xFF0000FF});
    auto buffer = device->CreateVertexBuffer(sizeof kLitWall, D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, kLitWall, sizeof kLitWall);
    buffer->Unlock();

    LightHeadOnAtHalf();
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetTexture(0, texture.get());
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    device->SetStreamSource(0, buffer.get(), 0, sizeof(LitVertex));
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(20.0f));

    struct Case {
        const char* name;
        bool fog;
        uint32_t tableMode, vertexMode, range;
        uint32_t left, right;
    };
    // Depth 10 of 20: half fog. Range fog takes each corner's distance (30), fully fogged, and so is
    // everything between.
    const Case cases[] = {
        {"lit_textured", false, D3DFOG_NONE, D3DFOG_NONE, 0, 0xFF800000, 0xFF000080},
        {"lit_textured_table_fog", true, D3DFOG_LINEAR, D3DFOG_NONE, 0, 0xFFC08080, 0xFF8080C0},
        {"lit_textured_vertex_fog", true, D3DFOG_NONE, D3DFOG_LINEAR, 0, 0xFFC08080, 0xFF8080C0},
        {"lit_textured_range_fog", true, D3DFOG_NONE, D3DFOG_LINEAR, 1, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_FOGENABLE, c.fog);
        device->SetRenderState(D3DRS_FOGTABLEMODE, c.tableMode);
        device->SetRenderState(D3DRS_FOGVERTEXMODE, c.vertexMode);
        device->SetRenderState(D3DRS_RANGEFOGENABLE, c.range);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
        device->EndScene();
        const QnImage image = Read(c.name);
        ExpectColour(image, 32, 64, c.left, c.name);
        ExpectColour(image, 96, 64, c.right, c.name);
    }

    // Culled when wound the other way round (the device culls counter-clockwise faces by default).
    device->SetRenderState(D3DRS_FOGENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    ExpectColour(Read("culled"), 64, 64, 0xFF000000, "culled");
}

TEST_F(GlBackEndTest, LightMaterialAndFogChangedBetweenDrawsOfOneProgramShow) {
    // A white wall 10 in front, lit head-on by one directional light and fogged per vertex towards the fog
    // colour. Each case changes one value and none changes the program: every draw must show its change.
    D3DLIGHT9 light = LightHeadOnAtHalf();
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENT, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    // Fog from 20 to 40 leaves the wall at 10 clear.
    device->SetRenderState(D3DRS_FOGENABLE, 1);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(20.0f));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(40.0f));

    struct Case {
        const char* name;
        std::function<void()> change;
        uint32_t argb;
    };
    // The colour is the fog's mixed with ambient * the material's ambient + light * its diffuse.
    const Case cases[] = {
        {"grey_light", [] {}, 0xFF808080},
        {"red_light",
         [&] {
             light.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
             device->SetLight(0, &light);
         },
         0xFFFF0000},
        {"half_red_material",
         [&] {
             material.Diffuse = {0.5f, 1.0f, 1.0f, 1.0f};
             device->SetMaterial(&material);
         },
         0xFF800000},
        {"blue_ambient", [&] { device->SetRenderState(D3DRS_AMBIENT, 0xFF0000FF); }, 0xFF8000FF},
        {"half_fog",
         [&] {
             device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f));
             device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(20.0f));
         },
         0xFFBF80FF},
        {"black_fog", [&] { device->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000); }, 0xFF400080},
    };
    for (const Case& c : cases) {
        c.change();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kLitWall, sizeof(LitVertex)), D3D_OK);
        ExpectColour(Read(c.name), 64, 64, c.argb, c.name);
    }
}

TEST_F(GlBackEndTest, LightsAfterTheFirstLightTheWall) {
    // Three directional lights on a white wall 10 in front: the first from behind it (no light), the
    // second red and the third half blue head-on. Each light's values are the next elements of the arrays
    // the program holds them in.
    const struct {
        D3DCOLORVALUE diffuse;
        D3DVECTOR direction;
    } lights[] = {
        {{0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
        {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, -1.0f}},
    };
    for (uint32_t i = 0; i < std::size(lights); ++i) {
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = lights[i].diffuse;
        light.Direction = lights[i].direction;
        device->SetLight(i, &light);
        device->LightEnable(i, 1);
    }
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENT, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kLitWall, sizeof(LitVertex)), D3D_OK);
    ExpectColour(Read("three_lights"), 64, 64, 0xFFFF0080, "three lights");
}

TEST_F(GlBackEndTest, DrawsChangingOnlyOneMatrixLandWhereItPutsThem) {
    // A green square 4 wide, 10 in front: 25.6 pixels wide, its centre 6.4 pixels across per unit of x.
    const ColouredVertex square[6] = {{-2, 2, -10, 0xFF00FF00}, {2, 2, -10, 0xFF00FF00},
                                      {2, -2, -10, 0xFF00FF00}, {-2, 2, -10, 0xFF00FF00},
                                      {2, -2, -10, 0xFF00FF00}, {-2, -2, -10, 0xFF00FF00}};
    auto buffer = device->CreateVertexBuffer(sizeof square, D3DUSAGE_WRITEONLY, D3DFVF_XYZ | D3DFVF_DIFFUSE,
                                             D3DPOOL_MANAGED);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, square, sizeof square);
    buffer->Unlock();
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, buffer.get(), 0, sizeof(ColouredVertex));
    auto draw = [&](float dx) {
        tagQN_4DMATRIX world;
        world.m[3][0] = dx;
        device->SetTransform(D3DTS_WORLD, &world);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    };

    // One state, three world matrices: three squares.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    draw(-5.0f);
    draw(0.0f);
    draw(5.0f);
    const QnImage row = Read("world_matrices");
    struct Spot {
        uint32_t x, y, argb;
        const char* what;
    };
    const Spot squares[] = {{32, 64, 0xFF00FF00, "left square"},
                            {64, 64, 0xFF00FF00, "middle square"},
                            {96, 64, 0xFF00FF00, "right square"},
                            {48, 64, 0xFF000000, "between left and middle"},
                            {80, 64, 0xFF000000, "between middle and right"}};
    for (const Spot& spot : squares) ExpectColour(row, spot.x, spot.y, spot.argb, spot.what);

    // The camera raised by 5 between two draws of the same world matrix: the second square lies 32 pixels
    // lower.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    draw(5.0f);
    camera.SetViewRH({0, 5, 0}, {0, 5, -1}, {0, 1, 0});
    const tagQN_4DMATRIX view = camera.V.Transposed();
    device->SetTransform(D3DTS_VIEW, &view);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    const QnImage column = Read("view_matrix");
    const Spot lowered[] = {{96, 64, 0xFF00FF00, "the square before the camera rose"},
                            {96, 96, 0xFF00FF00, "the square under the raised camera"},
                            {96, 80, 0xFF000000, "between the two"}};
    for (const Spot& spot : lowered) ExpectColour(column, spot.x, spot.y, spot.argb, spot.what);
}

TEST_F(GlBackEndTest, PointSpritesTakeTheWholeTextureTopLeftFirst) {
    // Quadrants: red top left, green top right, blue bottom left, white bottom right.
    auto texture = Texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    const ColouredVertex points[3] = {
        {-5, 0, -10, 0xFFFFFFFF}, {0, 0, -10, 0xFFFFFFFF}, {5, 0, -10, 0xFFFFFFFF}};
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_POINTSPRITEENABLE, 1);
    device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<uint32_t>(16.0f));
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 3, points, sizeof(ColouredVertex)), D3D_OK);
    const QnImage image = Read("point_sprites");
    for (const uint32_t x : {32u, 64u, 96u}) {
        ExpectColour(image, x - 4, 60, 0xFFFF0000, "top left");
        ExpectColour(image, x + 4, 60, 0xFF00FF00, "top right");
        ExpectColour(image, x - 4, 68, 0xFF0000FF, "bottom left");
        ExpectColour(image, x + 4, 68, 0xFFFFFFFF, "bottom right");
    }
    ExpectColour(image, 48, 64, 0xFF000000, "between the sprites");
    ExpectColour(image, 32, 50, 0xFF000000, "above a sprite");

    // Scaled by distance: A = 1 keeps the size times the viewport height, up to the largest size.
    device->SetRenderState(D3DRS_POINTSCALEENABLE, 1);
    device->SetRenderState(D3DRS_POINTSIZE, std::bit_cast<uint32_t>(0.25f));
    device->SetRenderState(D3DRS_POINTSIZE_MAX, std::bit_cast<uint32_t>(24.0f));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &points[1], sizeof(ColouredVertex));
    const QnImage scaled = Read("point_sprites_scaled");
    ExpectColour(scaled, 64 - 10, 64 - 10, 0xFFFF0000, "scaled, top left");
    ExpectColour(scaled, 64 - 14, 64, 0xFF000000, "scaled, past the largest size");
}

TEST_F(GlBackEndTest, GeneratedCoordinatesTakeTheCameraSpaceValues) {
    // A red and blue texture on a wall 10 in front whose own coordinates all name the red texel: the
    // stage's generated coordinates through its matrix (u only, v at the middle) pick the colours.
    auto texture = Texture(2, 1, {0xFFFF0000, 0xFF0000FF});
    const LitVertex wall[6] = {
        {-20, 20, -10, 0, 0, 1, 0, 0}, {20, 20, -10, 0, 0, 1, 0, 0},  {20, -20, -10, 0, 0, 1, 0, 0},
        {-20, 20, -10, 0, 0, 1, 0, 0}, {20, -20, -10, 0, 0, 1, 0, 0}, {-20, -20, -10, 0, 0, 1, 0, 0},
    };
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 2);  // two coordinates
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);

    struct Case {
        const char* name;
        uint32_t generation;  // the high bits of the coordinate index
        bool localViewer;
        float perX, perZ, offset;  // u = x * perX + z * perZ + offset of the generated value
        uint32_t left, right;
    };
    // The wall's points at screen x 32 and 96 lie at camera x -5 and 5; its normal faces the camera. The
    // reflection of a local viewer's eye leans away from the eye's side: x -0.45 on the left, 0.45 on the
    // right.
    const Case cases[] = {
        {"generated_position", 0x20000, false, 1.0f / 20, 0, 0.5f, 0xFFFF0000, 0xFF0000FF},
        {"generated_normal", 0x10000, false, 0, 0.5f, 0.25f, 0xFF0000FF, 0xFF0000FF},
        {"generated_reflection", 0x30000, true, 1, 0, 0.5f, 0xFFFF0000, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        tagQN_4DMATRIX matrix;
        matrix.m[0][0] = c.perX;
        matrix.m[2][0] = c.perZ;
        matrix.m[3][0] = c.offset;
        matrix.m[1][1] = 0;
        matrix.m[3][1] = 0.5f;
        device->SetTransform(D3DTS_TEXTURE0, &matrix);
        device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, c.generation);
        device->SetRenderState(D3DRS_LOCALVIEWER, c.localViewer);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, wall, sizeof(LitVertex)), D3D_OK);
        const QnImage image = Read(c.name);
        ExpectColour(image, 32, 64, c.left, c.name);
        ExpectColour(image, 96, 64, c.right, c.name);
    }
}

TEST_F(GlBackEndTest, BlendingAlphaTestAndRenderTargets) {
    const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0x80FF0000},
                                  {kSize, 0, 0.5f, 1, 0x80FF0000},
                                  {0, kSize / 2, 0.5f, 1, 0x80FF0000},
                                  {kSize, kSize / 2, 0.5f, 1, 0x80FF0000}};
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex));
    const QnImage blended = Read("blended");
    ExpectColour(blended, 64, 10, 0xFF80007F, "half red over blue");
    ExpectColour(blended, 64, 100, 0xFF0000FF, "below the quad (screen rows count down)");
    ExpectColour(blended, 0, 0, 0xFF80007F, "the first pixel");
    ExpectColour(blended, 127, 63, 0xFF80007F, "the last pixel of the quad");
    ExpectColour(blended, 127, 64, 0xFF0000FF, "the first row below it");

    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_ALPHAREF, 0x90);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex));
    ExpectColour(Read("alpha_tested"), 64, 10, 0xFF0000FF, "alpha 0x80 is not above 0x90");
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);

    // Into a texture, then the texture onto the screen: rows keep their order both ways.
    auto target = device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT);
    ASSERT_EQ(device->SetRenderTarget(target.get()), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0);
    const ScreenVertex top[4] = {{0, 0, 0.5f, 1, 0xFFFF0000},
                                 {64, 0, 0.5f, 1, 0xFFFF0000},
                                 {0, 16, 0.5f, 1, 0xFFFF0000},
                                 {64, 16, 0.5f, 1, 0xFFFF0000}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, top, sizeof(ScreenVertex));
    const QnImage drawn = Read("render_target", target.get());
    ExpectColour(drawn, 32, 4, 0xFFFF0000, "the texture's top rows");
    ExpectColour(drawn, 32, 60, 0xFF00FF00, "the texture's bottom rows");

    device->SetRenderTarget(nullptr);
    struct TexturedVertex {
        float x, y, z, rhw, u, v;
    };
    const TexturedVertex screen[4] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0},
                                      {kSize - 0.5f, -0.5f, 0.5f, 1, 1, 0},
                                      {-0.5f, kSize - 0.5f, 0.5f, 1, 0, 1},
                                      {kSize - 0.5f, kSize - 0.5f, 0.5f, 1, 1, 1}};
    device->SetTexture(0, target.get());
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, screen, sizeof(TexturedVertex));
    const QnImage shown = Read("render_target_shown");
    ExpectColour(shown, 64, 8, 0xFFFF0000, "the texture's top on the screen's top");
    ExpectColour(shown, 64, 120, 0xFF00FF00, "and its bottom at the bottom");
}

// Each fixed-function state of the client's draws gets a program of its own. A table of them (world
// models lit by each kind of light, fogged per vertex or per pixel, two texture stages, unlit effects and
// lines, screen sprites with alpha testing) is drawn in order and then in the reverse order: a program
// taken up again after others ran must hold the whole of its state once more, so the second pictures are
// the first ones.
TEST_F(GlBackEndTest, EveryProgramDrawsTheSameWhenTakenUpAgain) {
    auto stripes = Texture(2, 1, {0xFFFF0000, 0xFF0000FF});
    auto grey = Texture(1, 1, {0xFF808080});
    const ColouredVertex strip[4] = {{-8, 8, -10, 0xFF20C040},
                                     {8, 8, -10, 0xFF20C040},
                                     {-8, -8, -10, 0xFFC04020},
                                     {8, -8, -10, 0xFFC04020}};
    const ScreenVertex screen[4] = {{16, 16, 0.5f, 1, 0xC0FFFF00},
                                    {112, 16, 0.5f, 1, 0xC0FFFF00},
                                    {16, 112, 0.5f, 1, 0x40FFFF00},
                                    {112, 112, 0.5f, 1, 0x40FFFF00}};
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Power = 8.0f;

    // Every case sets everything it draws with, the world matrix and the light's colour included, so that
    // a uniform left over from another case shows.
    auto lit = [&](D3DLIGHTTYPE type, float strength) {
        D3DLIGHT9 light;
        light.Type = type;
        light.Diffuse = {strength, strength, strength, 1.0f};
        light.Specular = {0.3f, 0.3f, 0.3f, 1.0f};
        light.Position = {0.0f, 0.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, -1.0f};
        light.Range = 50.0f;
        light.Attenuation0 = 1.0f;
        light.Theta = 0.5f;
        light.Phi = 1.5f;
        light.Falloff = 1.0f;
        device->SetLight(0, &light);
        device->LightEnable(0, 1);
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_LIGHTING, 1);
        device->SetTexture(0, stripes.get());
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    };
    auto noFog = [&] { device->SetRenderState(D3DRS_FOGENABLE, 0); };
    auto fog = [&](uint32_t table, uint32_t vertex, D3DCOLOR colour) {
        device->SetRenderState(D3DRS_FOGENABLE, 1);
        device->SetRenderState(D3DRS_FOGTABLEMODE, table);
        device->SetRenderState(D3DRS_FOGVERTEXMODE, vertex);
        device->SetRenderState(D3DRS_FOGCOLOR, colour);
        device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f));
        device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(25.0f));
        device->SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<uint32_t>(0.05f));
    };
    auto stages = [&](uint32_t count) {
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(1, D3DTSS_COLOROP, count > 1 ? D3DTOP_ADD : D3DTOP_DISABLE);
        device->SetTexture(1, count > 1 ? grey.get() : nullptr);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        device->SetRenderState(D3DRS_SPECULARENABLE, 0);
    };
    auto world = [&](float dx) {
        tagQN_4DMATRIX m;
        m.m[3][0] = dx;
        device->SetTransform(D3DTS_WORLD, &m);
    };
    auto drawWall = [&] { device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kLitWall, sizeof(LitVertex)); };

    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"directional",
         [&] { stages(1), noFog(), world(0.0f), lit(D3DLIGHT_DIRECTIONAL, 0.5f), drawWall(); }},
        {"directional_vertex_fog_two_stages",
         [&] {
             stages(2), fog(D3DFOG_NONE, D3DFOG_LINEAR, 0xFF4080C0), world(1.0f);
             lit(D3DLIGHT_DIRECTIONAL, 0.8f), drawWall();
         }},
        {"point_table_fog_specular",
         [&] {
             stages(1), fog(D3DFOG_EXP, D3DFOG_NONE, 0xFF204060), world(-1.0f), lit(D3DLIGHT_POINT, 0.7f);
             device->SetRenderState(D3DRS_SPECULARENABLE, 1), drawWall();
         }},
        {"spot", [&] { stages(1), noFog(), world(2.0f), lit(D3DLIGHT_SPOT, 0.9f), drawWall(); }},
        {"unlit_lines",
         [&] {
             stages(1), noFog(), world(-2.0f), device->SetRenderState(D3DRS_LIGHTING, 0);
             device->SetTexture(0, nullptr), device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
             device->DrawPrimitiveUP(D3DPT_LINESTRIP, 3, strip, sizeof(ColouredVertex));
         }},
        {"unlit_additive_textured",
         [&] {
             stages(1), noFog(), world(0.5f), device->SetRenderState(D3DRS_LIGHTING, 0);
             device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
             device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
             device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
             device->SetTexture(0, stripes.get()), device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
             device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(ColouredVertex));
         }},
        {"screen_alpha_tested",
         [&] {
             stages(1), noFog(), device->SetTexture(0, nullptr);
             device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
             device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
             device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
             device->SetRenderState(D3DRS_ALPHAREF, 0x80);
             device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
             device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, screen, sizeof(ScreenVertex));
         }},
    };
    auto picture = [&](const Case& c, const std::string& name) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF101010, 1.0f, 0);
        c.draw();
        return Read(name.c_str());
    };
    std::vector<QnImage> first;
    for (const Case& c : cases) first.push_back(picture(c, c.name));
    for (std::size_t i = std::size(cases); i-- > 0;) {
        const QnImage again = picture(cases[i], std::string(cases[i].name) + "_again");
        EXPECT_EQ(again.argb, first[i].argb) << cases[i].name;
        // Something was drawn: not the cleared screen alone.
        EXPECT_NE(std::count(again.argb.begin(), again.argb.end(), 0xFF101010u),
                  std::ptrdiff_t(again.argb.size()))
            << cases[i].name;
    }
}

// The vertices of a wall (two triangles) in the format: 3D corners at z = -10 filling the view, or screen
// corners filling the back buffer; normals face the camera, every corner has the colour, and each
// texture coordinate set runs 0 to 1 across the wall.
std::vector<uint8_t> Wall(uint32_t fvf, D3DCOLOR colour) {
    const bool screen = (fvf & D3DFVF_XYZRHW) == D3DFVF_XYZRHW;
    const float left = screen ? 0.0f : -20.0f, right = screen ? float(kSize) : 20.0f;
    const float top = screen ? 0.0f : 20.0f, bottom = screen ? float(kSize) : -20.0f;
    struct Corner {
        float x, y, u, v;
    };
    const Corner corners[6] = {{left, top, 0, 0}, {right, top, 1, 0},    {right, bottom, 1, 1},
                               {left, top, 0, 0}, {right, bottom, 1, 1}, {left, bottom, 0, 1}};
    std::vector<uint8_t> bytes;
    auto put = [&bytes](auto value) {
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
    };
    for (const Corner& c : corners) {
        put(c.x), put(c.y), put(screen ? 0.5f : -10.0f);
        if (screen) put(1.0f);
        if (fvf & D3DFVF_NORMAL) put(0.0f), put(0.0f), put(1.0f);
        if (fvf & D3DFVF_DIFFUSE) put(colour);
        for (uint32_t set = 0; set < (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT; ++set)
            put(c.u), put(c.v);
    }
    return bytes;
}

uint32_t VertexBytes(uint32_t fvf) { return QnVertexLayout::FromFvf(fvf).size; }

// Every kind of draw the client makes, each with the device state it draws with (the 2D drawer's base
// states, the engine's lines, meshes lit by the sun, by a point or a spot light and fogged per vertex or
// per pixel, the two-stage terrain, particles and effect geometry, tracers and radar dots as points, the
// shadows' texture factor), lands the colour the fixed-function formulas give. Lighting is worked out at
// the corners: a point or spot light at the camera meets the wall's corners 30 away at a third of full
// strength. Each case starts from the device's defaults.
TEST_F(GlBackEndTest, EveryStateKeyTheClientUsesDrawsItsColour) {
    constexpr uint32_t kMesh = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    constexpr uint32_t kTerrain = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2;
    constexpr uint32_t kSprite2D = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    constexpr uint32_t kParticle = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    constexpr uint32_t kPoint = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    constexpr D3DCOLOR kClear = 0xFF102030, kOrange = 0xFFFF8000;
    auto white = Texture(1, 1, {0xFFFFFFFF});
    auto violet = Texture(1, 1, {0xFF8040C0});
    auto warm = Texture(1, 1, {0xFFFF8040});
    auto grey = Texture(1, 1, {0xFF808080});
    auto dim = Texture(1, 1, {0xFF404040});
    auto blue = Texture(1, 1, {0xFF2040FF});
    auto halves = Texture(2, 1, {0xFFFFFFFF, 0x20FFFFFF});

    auto set = [&](std::initializer_list<std::pair<uint32_t, uint32_t>> states) {
        for (const auto& [state, value] : states) device->SetRenderState(state, value);
    };
    auto stage = [&](uint32_t n, std::initializer_list<std::pair<uint32_t, uint32_t>> states) {
        for (const auto& [state, value] : states) device->SetTextureStageState(n, state, value);
    };
    auto drawWall = [&](uint32_t fvf, D3DCOLOR colour) {
        const std::vector<uint8_t> wall = Wall(fvf, colour);
        device->SetFVF(fvf);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, wall.data(), VertexBytes(fvf)), D3D_OK);
    };
    auto light = [&](D3DLIGHTTYPE type, float strength) {
        D3DLIGHT9 l;
        l.Type = type;
        l.Diffuse = {strength, strength, strength, 1.0f};
        l.Direction = {0.0f, 0.0f, -1.0f};
        l.Range = 50.0f;
        l.Attenuation0 = 1.0f;
        l.Theta = 2.0f;
        l.Phi = 3.0f;
        l.Falloff = 1.0f;
        device->SetLight(0, &l);
        device->LightEnable(0, 1);
    };
    auto base2D = [&] {
        set({{D3DRS_ZENABLE, 0},
             {D3DRS_ZWRITEENABLE, 0},
             {D3DRS_LIGHTING, 0},
             {D3DRS_CULLMODE, D3DCULL_NONE},
             {D3DRS_ALPHABLENDENABLE, 1},
             {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
             {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
        stage(0, {{D3DTSS_COLOROP, D3DTOP_MODULATE},
                  {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                  {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                  {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                  {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
                  {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}});
    };
    auto fog = [&](uint32_t table, uint32_t vertex) {
        set({{D3DRS_FOGENABLE, 1},
             {D3DRS_FOGTABLEMODE, table},
             {D3DRS_FOGVERTEXMODE, vertex},
             {D3DRS_FOGCOLOR, 0xFFFFFFFF},
             {D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f)},
             {D3DRS_FOGEND, std::bit_cast<uint32_t>(20.0f)},
             {D3DRS_FOGDENSITY, std::bit_cast<uint32_t>(0.05f)}});
    };
    auto points = [&](std::initializer_list<std::pair<uint32_t, uint32_t>> states, D3DCOLOR colour) {
        set({{D3DRS_LIGHTING, 0}, {D3DRS_ZWRITEENABLE, 0}});
        set(states);
        const ColouredVertex dot{0.0f, 0.0f, -10.0f, colour};
        auto buffer = device->CreateVertexBuffer(sizeof dot, D3DUSAGE_WRITEONLY, kPoint, D3DPOOL_MANAGED);
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, &dot, sizeof dot);
        buffer->Unlock();
        device->SetFVF(kPoint);
        device->SetStreamSource(0, buffer.get(), 0, sizeof dot);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3D_OK);
        device->SetStreamSource(0, nullptr, 0, 0);
    };

    struct Probe {
        uint32_t x, y;
        D3DCOLOR colour;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Texel times colour, alpha 0x80 over the clear colour.
        {"sprite_2d",
         [&] { base2D(), device->SetTexture(0, violet.get()), drawWall(kSprite2D, 0x80FFFFFF); },
         {{64, 64, 0xFF483078}}},
        // The font blocks test alpha: the right half's alpha 0x20 is not above 0x40.
        {"text_2d_alpha_tested",
         [&] {
             base2D(), device->SetTexture(0, halves.get());
             set({{D3DRS_ALPHATESTENABLE, 1}, {D3DRS_ALPHAFUNC, D3DCMP_GREATER}, {D3DRS_ALPHAREF, 0x40}});
             drawWall(kSprite2D, 0xFF00FF00);
         },
         {{32, 64, 0xFF00FF00}, {96, 64, kClear}}},
        {"engine_lines",
         [&] {
             set({{D3DRS_LIGHTING, 0}, {D3DRS_ZENABLE, 0}});
             const ScreenVertex line[2] = {{0, 64, 0, 1, 0xFFFF0000}, {kSize, 64, 0, 1, 0xFFFF0000}};
             device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
             ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(ScreenVertex)), D3D_OK);
         },
         {{64, 64, 0xFFFF0000}, {64, 32, kClear}}},
        // The vertex colour is the material's: the sun at half strength gives half of it.
        {"mesh_sunlit",
         [&] {
             light(D3DLIGHT_DIRECTIONAL, 0.5f), device->SetTexture(0, white.get()), drawWall(kMesh, kOrange);
         },
         {{64, 64, 0xFF804000}}},
        // Depth 10 of 0 to 20: half the fog's white.
        {"mesh_sunlit_vertex_fog",
         [&] {
             light(D3DLIGHT_DIRECTIONAL, 0.5f), fog(D3DFOG_NONE, D3DFOG_LINEAR);
             device->SetTexture(0, white.get()), drawWall(kMesh, kOrange);
         },
         {{64, 64, 0xFFC0A080}}},
        // exp(-10 * 0.05) = 0.61 of the colour.
        {"mesh_sunlit_pixel_fog",
         [&] {
             light(D3DLIGHT_DIRECTIONAL, 0.5f), fog(D3DFOG_EXP, D3DFOG_NONE);
             device->SetTexture(0, white.get()), drawWall(kMesh, kOrange);
         },
         {{64, 64, 0xFFB28B64}}},
        // A third of 0.7.
        {"mesh_point_light",
         [&] { light(D3DLIGHT_POINT, 0.7f), device->SetTexture(0, white.get()), drawWall(kMesh, kOrange); },
         {{64, 64, 0xFF3C1E00}}},
        // Between the cones: (1/3 - cos 1.5) / (cos 1.0 - cos 1.5) = 0.56 of a third.
        {"mesh_spot_light",
         [&] { light(D3DLIGHT_SPOT, 1.0f), device->SetTexture(0, white.get()), drawWall(kMesh, kOrange); },
         {{64, 64, 0xFF301800}}},
        // The base texture times the colour, then times the second stage's texture.
        {"terrain_two_stages",
         [&] {
             light(D3DLIGHT_DIRECTIONAL, 1.0f), device->SetTexture(0, warm.get()),
                 device->SetTexture(1, grey.get());
             stage(1, {{D3DTSS_COLOROP, D3DTOP_MODULATE},
                       {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                       {D3DTSS_COLORARG2, D3DTA_CURRENT},
                       {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                       {D3DTSS_ALPHAARG1, D3DTA_CURRENT}});
             drawWall(kTerrain, 0xFFFFFFFF);
         },
         {{64, 64, 0xFF804020}}},
        // Added to the clear colour.
        {"particles_additive",
         [&] {
             set({{D3DRS_LIGHTING, 0},
                  {D3DRS_ZWRITEENABLE, 0},
                  {D3DRS_ALPHABLENDENABLE, 1},
                  {D3DRS_SRCBLEND, D3DBLEND_ONE},
                  {D3DRS_DESTBLEND, D3DBLEND_ONE}});
             device->SetTexture(0, dim.get()), drawWall(kParticle, kOrange);
         },
         {{64, 64, 0xFF504030}}},
        // From vertex and index buffers, half red over the clear colour.
        {"effect_geometry_indexed",
         [&] {
             set({{D3DRS_LIGHTING, 0},
                  {D3DRS_ALPHABLENDENABLE, 1},
                  {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                  {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
             stage(0, {{D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}});
             const std::vector<uint8_t> wall = Wall(kParticle, 0x80FF0000);
             auto vertices = device->CreateVertexBuffer(uint32_t(wall.size()), D3DUSAGE_WRITEONLY, kParticle,
                                                        D3DPOOL_MANAGED);
             auto indices =
                 device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED);
             void* data = nullptr;
             ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
             std::memcpy(data, wall.data(), wall.size());
             vertices->Unlock();
             const uint16_t order[6] = {0, 1, 2, 3, 4, 5};
             ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
             std::memcpy(data, order, sizeof order);
             indices->Unlock();
             device->SetTexture(0, white.get()), device->SetFVF(kParticle);
             device->SetStreamSource(0, vertices.get(), 0, VertexBytes(kParticle));
             device->SetIndices(indices.get());
             ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 6, 0, 2), D3D_OK);
             device->SetStreamSource(0, nullptr, 0, 0), device->SetIndices(nullptr);
         },
         {{64, 64, 0xFF881018}}},
        // A tracer's dot, sized by distance: 128 * sqrt(1 / (0.1 + 0.5 * 10 + 100)) = 12.5 pixels across.
        {"tracer_points",
         [&] {
             points({{D3DRS_ALPHABLENDENABLE, 1},
                     {D3DRS_SRCBLEND, D3DBLEND_ONE},
                     {D3DRS_DESTBLEND, D3DBLEND_ONE},
                     {D3DRS_POINTSPRITEENABLE, 1},
                     {D3DRS_POINTSCALEENABLE, 1},
                     {D3DRS_POINTSIZE_MIN, std::bit_cast<uint32_t>(0.1f)},
                     {D3DRS_POINTSCALE_A, std::bit_cast<uint32_t>(0.1f)},
                     {D3DRS_POINTSCALE_B, std::bit_cast<uint32_t>(0.5f)},
                     {D3DRS_POINTSCALE_C, std::bit_cast<uint32_t>(1.0f)}},
                    0xFF00FF00);
         },
         {{64, 64, 0xFF10FF30}, {60, 64, 0xFF10FF30}, {72, 64, kClear}}},
        // The radar's dots: 4-pixel sprites of its texture.
        {"radar_point_sprites",
         [&] {
             device->SetTexture(0, blue.get());
             points({{D3DRS_POINTSPRITEENABLE, 1}, {D3DRS_POINTSIZE, std::bit_cast<uint32_t>(4.0f)}},
                    0xFFFFFFFF);
         },
         {{64, 64, 0xFF2040FF}, {64, 70, kClear}}},
        // The texture factor's half black over the clear colour.
        {"shadows_texture_factor",
         [&] {
             set({{D3DRS_LIGHTING, 0},
                  {D3DRS_ALPHABLENDENABLE, 1},
                  {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                  {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                  {D3DRS_TEXTUREFACTOR, 0x80000000}});
             stage(0, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                       {D3DTSS_COLORARG1, D3DTA_TFACTOR},
                       {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                       {D3DTSS_ALPHAARG1, D3DTA_TFACTOR}});
             drawWall(D3DFVF_XYZ, 0);
         },
         {{64, 64, 0xFF081018}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(device->Reset(kSize, kSize, true));
        const tagQN_4DMATRIX view = camera.V.Transposed(), projection = camera.P.Transposed();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
        c.draw();
        const QnImage image = Read(c.name);
        for (const Probe& p : c.probes) ExpectColour(image, p.x, p.y, p.colour, c.name);
    }
}

// A texture destroyed while a stage holds it leaves the stage without one: the next draw, though it
// changes only the world matrix, is the vertex colour alone, not a read of a texture that is gone.
TEST_F(GlBackEndTest, ATextureDestroyedWhileBoundDrawsAsNone) {
    constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    const std::vector<uint8_t> wall = Wall(kFvf, 0xFF00FF00);
    auto buffer =
        device->CreateVertexBuffer(uint32_t(wall.size()), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, wall.data(), wall.size());
    buffer->Unlock();
    // The wall covers the whole view: each draw paints every pixel again.
    auto draw = [&](float dx) {
        tagQN_4DMATRIX world;
        world.m[3][0] = dx;
        device->SetTransform(D3DTS_WORLD, &world);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    };
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetFVF(kFvf);
    device->SetStreamSource(0, buffer.get(), 0, VertexBytes(kFvf));
    auto texture = Texture(1, 1, {0xFF808080});
    device->SetTexture(0, texture.get());
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    draw(0.0f);
    draw(0.5f);
    ExpectColour(Read("bound_texture"), 64, 64, 0xFF008000, "grey times green");
    texture.reset();
    draw(1.0f);
    ExpectColour(Read("destroyed_texture"), 64, 64, 0xFF00FF00, "green alone");
}

// Sprites through the 2D drawer on the OpenGL device: a sheet of a red and a green half, each drawn
// where asked, mirrored and clipped.
TEST(GlDraw2DTest, SpritesLandOnTheirPixels) {
    auto window = platform::CreateAppWindow(true);
    ASSERT_TRUE(window->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(window->Create({u"QnGlTest", 0, testsupport::DefaultProcedure, 0}, u"gl test",
                               platform::WS_OVERLAPPEDWINDOW, kSize, kSize));
    auto backEnd = CreateOpenGlBackEnd(window->CreateGlSurface());
    ASSERT_NE(backEnd, nullptr);
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnPath paths;
    paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
    std::vector<uint32_t> pixels(32 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 32) < 16 ? 0xFFFF0000 : 0xFF00FF00;
    files.AddFile("SPRITE/halves.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 32, 16, 1,
                                                    PackDdsPixels(QnDdsFormat::A8R8G8B8, {32, 16, pixels})));
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pPath = &paths;
    {
        CQnGraphics graphics(std::move(backEnd), kSize, kSize);
        QN::g_pGlobal->pGraphics = &graphics;
        CQnDraw2D drawer(graphics);
        tagQN_SPRITESET sprites(graphics, drawer);
        const int32_t sheet = sprites.CreateSprite(u"halves.dds", 0, 0, {0, 0, 32, 16}, 0,
                                                   static_cast<tagQN_STATEBLOCK*>(nullptr));
        ASSERT_GE(sheet, 0);
        graphics.ClearScreen(0xFF000000, 3, 0);
        sprites.Draw2DSprite({0, 0}, {31, 15}, sheet, 0xFFFFFFFF, 0, nullptr);   // as it is
        sprites.Draw2DSprite({0, 32}, {31, 47}, sheet, 0xFFFFFFFF, 1, nullptr);  // mirrored in x
        drawer.SetClipRect({0, 64, 8, 16});
        drawer.SetClip(true);
        sprites.Draw2DSprite({0, 64}, {31, 79}, sheet, 0xFFFFFFFF, 0, nullptr);  // clipped to 8 wide
        drawer.SetClip(false);
        ASSERT_EQ(drawer.Flush(0), 1);
        QnImage image;
        ASSERT_TRUE(
            graphics.GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        auto at = [&](uint32_t x, uint32_t y) {
            return image.argb[size_t{y} * image.width + x] | 0xFF000000u;
        };
        EXPECT_EQ(at(0, 0), 0xFFFF0000u);
        EXPECT_EQ(at(15, 15), 0xFFFF0000u);
        EXPECT_EQ(at(16, 0), 0xFF00FF00u);
        EXPECT_EQ(at(31, 15), 0xFF00FF00u);
        EXPECT_EQ(at(32, 0), 0xFF000000u) << "the inclusive corner is the last pixel";
        EXPECT_EQ(at(0, 16), 0xFF000000u);
        EXPECT_EQ(at(0, 32), 0xFF00FF00u) << "mirrored";
        EXPECT_EQ(at(31, 47), 0xFFFF0000u);
        EXPECT_EQ(at(7, 70), 0xFFFF0000u);
        EXPECT_EQ(at(8, 70), 0xFF000000u) << "clipped";
    }
    *QN::g_pGlobal = saved;
    window->Destroy();
}

// Latin and Japanese text through the font set and the glyph cache: ink inside each part's measured box,
// none outside the string's.
TEST(GlDraw2DTest, TextInksOnlyItsBox) {
    auto window = platform::CreateAppWindow(true);
    ASSERT_TRUE(window->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(window->Create({u"QnGlTest", 0, testsupport::DefaultProcedure, 0}, u"gl test",
                               platform::WS_OVERLAPPEDWINDOW, kSize, kSize));
    auto backEnd = CreateOpenGlBackEnd(window->CreateGlSurface());
    ASSERT_NE(backEnd, nullptr);
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnPath paths;
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pPath = &paths;
    {
        CQnGraphics graphics(std::move(backEnd), kSize, kSize);
        QN::g_pGlobal->pGraphics = &graphics;
        CQnDraw2D drawer(graphics);
        tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
        ASSERT_EQ(fonts.ApplyFont(u"common16font.dds", 16), 1);
        tagQN_FX2DVECTOR latin, japanese, whole;
        ASSERT_EQ(fonts.GetStringRectSize(u"Hello", latin), 1);
        ASSERT_EQ(fonts.GetStringRectSize(u"日本語", japanese), 1);
        ASSERT_EQ(fonts.GetStringRectSize(u"Hello日本語", whole), 1);
        graphics.ClearScreen(0xFF000000, 3, 0);
        fonts.DrawString(8, 40, u"Hello日本語", 0xFFFFFFFF, nullptr);
        ASSERT_EQ(drawer.Flush(0), 1);
        QnImage image;
        ASSERT_TRUE(
            graphics.GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        if (const char* folder = std::getenv("QN_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(folder);
            const std::vector<uint8_t> png = WritePngFile(image);
            std::ofstream(std::filesystem::path(folder) / "text.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        // Lit pixels in [x0, x1) x [y0, y1).
        auto ink = [&](int x0, int y0, int x1, int y1) {
            int count = 0;
            for (int y = std::max(0, y0); y < std::min(int(kSize), y1); ++y) {
                for (int x = std::max(0, x0); x < std::min(int(kSize), x1); ++x) {
                    if ((image.argb[size_t(y) * kSize + size_t(x)] & 0xFF) > 0x40) ++count;
                }
            }
            return count;
        };
        EXPECT_GT(ink(8, 40, 8 + latin.x, 40 + latin.y), 20) << "the Latin part";
        EXPECT_GT(ink(8 + latin.x, 40, 8 + whole.x, 40 + whole.y), 40) << "the Japanese part";
        const int all = ink(0, 0, kSize, kSize);
        EXPECT_EQ(ink(8, 40, 8 + whole.x, 40 + whole.y), all) << "nothing outside the string's box";
    }
    *QN::g_pGlobal = saved;
    window->Destroy();
}

}  // namespace
