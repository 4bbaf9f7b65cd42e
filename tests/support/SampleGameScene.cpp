#include "tests/support/SampleGameScene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "qn/formats/ModelFile.h"
#include "tests/support/LayoutBuilding.h"

namespace testsupport {
namespace {

struct Ball {
    std::array<float, 3> centre;
    float radius;
    uint32_t colour;
};

D3DCOLORVALUE ColourValue(uint32_t argb) {
    const auto channel = [argb](int shift) { return float((argb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

// A ball of rings and segments in one flat colour, seen from inside as from outside: every triangle is
// written in both windings, so no cull mode hides it. The colour is both the vertices' and the
// material's own light, so the ball shows it whether lighting is on or off.
QnModelMesh BallMesh(const Ball& ball) {
    constexpr int kRings = 8, kSegments = 16;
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
            vertex.colour = ball.colour;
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
    QnModelAttribute look;
    look.materialName = "sample_flat";
    look.material.Diffuse = ColourValue(ball.colour);
    look.material.Emissive = ColourValue(ball.colour);
    look.indexCount = uint32_t(mesh.indices.size());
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
    const std::vector<uint8_t> bytes = WriteModelFile({root});
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void AddSpaceBackground(SampleFiles& files) {
    const std::string folder = "OBJECT/terrain/";
    // The back-scene camera sees from 1 to 5000 units: the star map surrounds it well inside, the sun
    // lies on the star map's inside, and earth and moon are placed by their renderer (the moon three
    // times the file's size, 3844 units out).
    files[folder + "STARMAP_BASE.DET"] = BallModel("starmap", {{0, 0, 0}, 2000.0f, kSampleStarMapColour});
    files[folder + "SUN_SPACE.DET"] = BallModel("sun", {{1000, 1200, 600}, 80.0f, kSampleSunColour});
    files[folder + "EARTHBALL.DET"] = BallModel("earth", {{0, 0, 0}, 40.0f, kSampleEarthColour});
    files[folder + "MOONBALL.DET"] = BallModel("moon", {{0, 0, 0}, 20.0f, kSampleMoonColour});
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

CUiFaceEntry NoticeFace() { return WholeWindowFace(kSampleNoticeFace, kSampleNoticeTexture); }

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
