#include "tests/support/SampleGameScene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ModelFile.h"
#include "tests/support/LayoutBuilding.h"

namespace testsupport {
namespace {

struct Ball {
    std::array<float, 3> centre;
    float radius;
    uint32_t colour;
    // A texture wrapped round it (its left edge at the first segment, its top at the top pole), or none.
    const char* texture = nullptr;
};

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A ball of rings and segments in one flat colour, or in white under its texture, seen from inside as
// from outside: every triangle is written in both windings, so no cull mode hides it. The colour is both
// the vertices' and the material's own light, so the ball shows it whether lighting is on or off.
QnModelMesh BallMesh(const Ball& ball) {
    constexpr int kRings = 8, kSegments = 16;
    const uint32_t colour = ball.texture ? kWhite : ball.colour;
    QnModelMesh mesh;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float down = std::numbers::pi_v<float> * float(ring) / kRings;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float round = 2.0f * std::numbers::pi_v<float> * float(segment) / kSegments;
            const std::array<float, 3> normal = {std::sin(down) * std::cos(round),
                                                 std::sin(down) * std::sin(round), std::cos(down)};
            QnModelVertex vertex;
            for (int axis = 0; axis < 3; ++axis)
                vertex.position[axis] = ball.centre[axis] + ball.radius * normal[axis];
            vertex.normal = normal;
            vertex.colour = colour;
            vertex.uv = {float(segment) / kSegments, float(ring) / kRings};
            mesh.vertices.push_back(vertex);
        }
    }
    const auto at = [](int ring, int segment) { return uint16_t(ring * (kSegments + 1) + segment); };
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            const uint16_t a = at(ring, segment), b = at(ring + 1, segment), c = at(ring + 1, segment + 1),
                           d = at(ring, segment + 1);
            for (uint16_t index : {a, b, c, a, c, d, a, c, b, a, d, c}) mesh.indices.push_back(index);
        }
    QnModelAttribute look = FlatLook(colour, uint32_t(mesh.indices.size()));
    if (ball.texture) look.textures.push_back(ball.texture);
    mesh.attributes.push_back(look);
    return mesh;
}

std::string BallModel(const char* name, const Ball& ball) {
    QnModelFrame root;
    root.name = name;
    for (int axis = 0; axis < 3; ++axis) {
        root.boxMin[axis] = ball.centre[axis] - ball.radius;
        root.boxMax[axis] = ball.centre[axis] + ball.radius;
    }
    root.meshes.push_back(BallMesh(ball));
    return ModelFileBytes({root});
}

std::string TextureFile(const QnImage& image) {
    const std::vector<uint8_t> bytes = WriteDdsFile(QnDdsFormat::A8R8G8B8, image.width, image.height, 1,
                                                    PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
    return std::string(bytes.begin(), bytes.end());
}

// The same numbers on every run: a linear congruential sequence from a fixed seed.
class FixedSequence {
  public:
    uint32_t Below(uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

  private:
    uint32_t state_ = 146;
};

// The star map's texture: the night's colour with stars scattered over it, each a texel.
QnImage StarTexture() {
    QnImage image{kSampleStarTextureWidth, kSampleStarTextureHeight,
                  std::vector<uint32_t>(size_t(kSampleStarTextureWidth) * kSampleStarTextureHeight,
                                        kSampleStarMapColour)};
    FixedSequence place;
    for (uint32_t star = 0; star < kSampleStars; ++star)
        image.argb[place.Below(uint32_t(image.argb.size()))] = kSampleStarColour;
    return image;
}

// The moon's texture: its grey with darker round seas.
QnImage MoonTexture() {
    constexpr uint32_t kWidth = 128, kHeight = 64;
    QnImage image{kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth) * kHeight, kSampleMoonColour)};
    struct Sea {
        int x, y, radius;
    };
    for (const Sea& sea : {Sea{20, 24, 8}, Sea{40, 34, 6}, Sea{84, 20, 10}, Sea{100, 40, 7}})
        for (int y = sea.y - sea.radius; y <= sea.y + sea.radius; ++y)
            for (int x = sea.x - sea.radius; x <= sea.x + sea.radius; ++x)
                if ((x - sea.x) * (x - sea.x) + (y - sea.y) * (y - sea.y) <= sea.radius * sea.radius)
                    image.argb[size_t(y) * kWidth + x] = kSampleMoonSeaColour;
    return image;
}

}  // namespace

QnModelAttribute FlatLook(uint32_t colour, uint32_t indexCount) {
    const auto channel = [colour](int shift) { return float((colour >> shift) & 0xFF) / 255.0f; };
    const D3DCOLORVALUE value = {channel(16), channel(8), channel(0), channel(24)};
    QnModelAttribute look;
    look.materialName = "sample_flat";
    look.material.Diffuse = value;
    look.material.Emissive = value;
    look.indexCount = indexCount;
    return look;
}

std::string ModelFileBytes(const std::vector<QnModelFrame>& frames) {
    const std::vector<uint8_t> bytes = WriteModelFile(frames);
    return std::string(bytes.begin(), bytes.end());
}

void AddEarthSky(SampleFiles& files) {
    // Close to the far plane, so that the game scene's nearer depths draw over it.
    files["OBJECT/terrain/EARTHSKY_BASE.DET"] = BallModel("earthsky", {{0, 0, 0}, 4800.0f, kSampleSkyColour});
}

void AddSpaceBackground(SampleFiles& files) {
    const std::string folder = "OBJECT/terrain/";
    // The back-scene camera sees from 1 to 5000 units: the star map surrounds it well inside, the sun
    // lies on the star map's inside, and earth and moon are placed by their renderer (the moon three
    // times the file's size, 3844 units out).
    files[folder + "STARMAP_BASE.DET"] =
        BallModel("starmap", {{0, 0, 0}, 2000.0f, kSampleStarMapColour, kSampleStarTexture});
    files[folder + "SUN_SPACE.DET"] = BallModel("sun", {{1000, 1200, 600}, 80.0f, kSampleSunColour});
    files[folder + "EARTHBALL.DET"] = BallModel("earth", {{0, 0, 0}, 40.0f, kSampleEarthColour});
    files[folder + "MOONBALL.DET"] =
        BallModel("moon", {{0, 0, 0}, kSampleMoonRadius, kSampleMoonColour, kSampleMoonTexture});
    files[std::string(kSampleTextureFolder) + kSampleStarTexture] = TextureFile(StarTexture());
    files[std::string(kSampleTextureFolder) + kSampleMoonTexture] = TextureFile(MoonTexture());
}

CUiFaceEntry WholeWindowFace(uint32_t faceId, const char16_t* texture) {
    CUiFaceEntry face;
    face.faceId = faceId;
    face.frameType = 0;  // one picture over the whole window
    face.state = 0;      // enabled
    face.piece = 0;
    face.texture = texture;
    face.textureWidth = face.textureHeight = 16;
    face.width = face.height = 16;
    face.colour = 0xFFFFFFFF;
    return face;
}

CUiFaceEntry MainMenuFace() { return WholeWindowFace(kSampleMainMenuFace, kSampleMainMenuTexture); }

CUiFaceEntry NoticeFace() {
    CUiFaceEntry face = WholeWindowFace(kSampleNoticeFace, kSampleNoticeTexture);
    face.offsetX = face.offsetY = kSampleNoticeTextMargin;
    return face;
}

CUiFaceEntry NoticeButtonFace() {
    return WholeWindowFace(kSampleNoticeButtonFace, kSampleNoticeButtonTexture);
}

std::unique_ptr<CUiLayout> MainMenuLayout() {
    auto layout = std::make_unique<CUiLayout>();
    layout->id = 249;
    layout->style = 1;
    layout->spriteSet = kSampleMainMenuFace;
    layout->width = kSampleMainMenuWidth;
    layout->height = kSampleMainMenuHeight;
    return layout;
}

std::unique_ptr<CUiLayout> MainMenuBarLayout(uint32_t buttonFace) {
    std::unique_ptr<CUiLayout> layout = MainMenuLayout();
    for (uint32_t id = 200; id <= 213; ++id) {
        const auto left = int16_t(kSampleMenuButtonLeft + kSampleMenuButtonWidth * int16_t(id - 200));
        auto& button = AddNode<CUiButtonNode>(*layout, id, left, kSampleMenuButtonTop,
                                              int16_t(kSampleMenuButtonWidth - 2), kSampleMenuButtonHeight);
        button.text = std::u16string{char16_t(u'0' + (id / 10) % 10), char16_t(u'0' + id % 10)};
        button.spriteSet = buttonFace;
    }
    return layout;
}

}  // namespace testsupport
