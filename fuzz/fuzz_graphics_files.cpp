// The engine's graphics file readers: state-block text, resource-definer scripts, font tables, DDS and the
// other image files, collision maps (read, then asked for a height and a sweep), models, animations and
// state combiners. The
// first byte picks the reader; whatever reads must write back to something that reads the same.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qn/collision/QnCollisionMap.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/FontTable.h"
#include "qn/formats/ImageFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/formats/StateBlockText.h"
#include "qn/formats/StateCombiner.h"

namespace {

void FuzzStateBlock(std::string_view text) {
    const auto settings = ParseStateBlockText(text);
    if (!settings) return;
    // Both sides are optional results and settings holds a value here, so written text that fails
    // to parse compares unequal and aborts as well. No separate check for a failed second parse is
    // needed.
    if (ParseStateBlockText(WriteStateBlockText(*settings)) != settings) std::abort();
}

void FuzzResourceDefiner(std::string_view text) {
    const auto definitions = ParseResourceDefiner(text);
    if (!definitions) return;
    // The second result is kept because its members are compared one by one, lights by count and
    // fogs by value. It has to be tested for emptiness first, since the later operands of the
    // condition dereference it.
    const auto again = ParseResourceDefiner(WriteResourceDefiner(*definitions));
    if (!again || again->lights.size() != definitions->lights.size() || again->fogs != definitions->fogs)
        std::abort();
}

void FuzzFontTable(std::string_view text) {
    const auto table = ParseFontTable(text);
    if (!table) return;
    const auto again = ParseFontTable(WriteFontTable(*table));
    if (!again || again->fonts != table->fonts || again->symbols != table->symbols) std::abort();
}

void FuzzCollisionMap(std::span<const uint8_t> bytes) {
    const auto map = tagQNF_COLLISIONMAP::FromFile(bytes);
    if (!map) return;
    const tagQN_4DMATRIX world;
    tagQN_3DVECTOR out;
    tagQN_3DPLANE plane;
    // The answers of these three queries are not compared with anything. They make the map code
    // walk whatever structure the bytes described, so only a crash or a sanitizer report can fail
    // here.
    map->HeightUpward({0.5f, 0.5f, 100.0f}, out, world, plane, 0);
    // This sweep goes from z = 5 down to z = -5 and crosses z = 0 halfway, at (0.5, 0.5). In the
    // seed map that point lies within the triangle (0,0,0), (4,0,0), (0,4,0), so the seed gives
    // the sweep something to meet.
    map->CollideGridMap({0, 0, 5}, {1, 1, -5}, 1, 1, 1, out, world, plane, 1);
    // Start and end are the same point, which covers a move of zero length and so a direction that
    // cannot be normalized.
    map->CollideGridMap({0, 0, 0}, {0, 0, 0}, 1, 1, 1, out, world, plane, 0);
}

void FuzzModel(std::span<const uint8_t> bytes) {
    const auto frames = ReadModelFile(bytes);
    // Bytes that are no model leave frames empty, and the && then keeps it from being
    // dereferenced.
    if (frames && ReadModelFile(WriteModelFile(*frames)) != frames) std::abort();
}

void FuzzAnimation(std::span<const uint8_t> bytes) {
    const auto animation = ReadAnimationFile(bytes);
    if (animation && ReadAnimationFile(WriteAnimationFile(*animation)) != animation) std::abort();
}

void FuzzStateCombiner(std::string_view text) {
    const auto rules = ParseStateCombiner(text);
    if (rules && ParseStateCombiner(WriteStateCombiner(*rules)) != rules) std::abort();
}

// Images are not written back. What is checked instead is the shape of each level that the reader
// returns.
void FuzzImage(std::span<const uint8_t> bytes) {
    const auto image = ReadImageFile(bytes);
    if (!image) return;
    for (const QnImage& level : image->levels) {
        // The width is widened to size_t before the multiplication, so with a 64-bit size_t the
        // product cannot wrap. In 32 bits, 65536 x 65536 would give 0 and match an empty pixel
        // array.
        if (level.width == 0 || level.height == 0 ||
            level.argb.size() != size_t{level.width} * level.height) {
            std::abort();
        }
    }
}

// A root and a child with a one-triangle mesh.
std::vector<QnModelFrame> Model() {
    QnModelFrame root{.name = "mainbody", .id = 0x0001FFFF, .parent = -1};
    // The parent is the position of the frame in the returned vector, not its id: 0 means root,
    // which must therefore stay first. The root itself has -1.
    QnModelFrame child{.name = "chest", .id = 0x00020003, .parent = 0};
    QnModelMesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, 0xFFFF0000, {0, 0}},
                     {{1, 0, 0}, {0, 0, 1}, 0xFF00FF00, {1, 0}},
                     {{0, 1, 0}, {0, 0, 1}, 0xFF0000FF, {0, 1}}};
    mesh.indices = {0, 1, 2};
    QnModelAttribute attribute;
    attribute.materialName = "hull";
    attribute.textures = {"hull.dds"};
    // The one attribute covers the whole index list, so this count must change together with
    // mesh.indices.
    attribute.indexCount = 3;
    mesh.attributes = {attribute};
    child.meshes = {mesh};
    return {root, child};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no reader to pick, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    // The text is a view of the same bytes as body. It is not null-terminated and may contain zero
    // bytes, so readers must go by its length.
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    // The remainder is always 0 to 7, and only 2 has no case of its own, so the default branch is
    // the image reader. For example, a first byte of 10 gives 10 % 8 = 2 and ends in FuzzImage.
    switch (data[0] % 8) {
        case 0:
            FuzzStateBlock(text);
            break;
        case 1:
            FuzzResourceDefiner(text);
            break;
        case 3:
            FuzzFontTable(text);
            break;
        case 4:
            FuzzCollisionMap(body);
            break;
        case 5:
            FuzzModel(body);
            break;
        case 6:
            FuzzAnimation(body);
            break;
        case 7:
            FuzzStateCombiner(text);
            break;
        default:
            FuzzImage(body);
            break;
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    QnResourceDefinitions definitions;
    definitions.lights.push_back(QnDefaultLightDefinition());
    definitions.lights.back().name = "LIT_SPACE";
    QnParticleSetDefinition particles{"SandDust", 16, 1000, "3DFX_sanddust.rss", {}};
    // A group holds a pair of emitters. Only the first one gets a texture below, so the seed has
    // an emitter with a changed field beside a default one.
    particles.groups.push_back({QnEmitterDefinition{}, QnEmitterDefinition{}});
    particles.groups[0][0].texture = "smoke.dds";
    definitions.particleSets.push_back(particles);
    // The fog mode shares one value with the flags, shifted up by four bits: D3DFOG_EXP2 is 2, so
    // it adds 0x20.
    definitions.fogs.push_back(
        {"FOG_SPACE", kQnFogOn | kQnFogRange | (D3DFOG_EXP2 << 4), 0xFF102040, 10, 900, 0.01f});
    const QnImage pixels{2, 2, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF}};
    // A 4 x 4 image is exactly one compressed block, which takes 8 bytes in DXT1 and 16 in DXT5.
    // The same array serves both seeds, the first using only its first half.
    const std::vector<uint8_t> block = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The first argument of each KqSeed is the case number in LLVMFuzzerTestOneInput that reads
    // this kind of file. Renumbering a case there means changing it here too, or the seed reaches
    // the wrong reader. The order of the list does not matter.
    return {
        KqSeed('\0', WriteStateBlockText(
                         {{QnStateKind::Render, 0, D3DRS_LIGHTING, 1},
                          {QnStateKind::Render, 0, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                          {QnStateKind::Render, 0, D3DRS_FOGSTART, 0x42C80000},
                          {QnStateKind::Stage, 1, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT},
                          {QnStateKind::Sampler, 0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR}})),
        KqSeed('\1', WriteResourceDefiner(definitions)),
        KqSeed('\2',
               WriteDdsFile(QnDdsFormat::A8R8G8B8, 2, 2, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, pixels))),
        KqSeed('\2', WriteDdsFile(QnDdsFormat::R5G6B5, 2, 2, 1, PackDdsPixels(QnDdsFormat::R5G6B5, pixels))),
        KqSeed('\2', WriteDdsFile(QnDdsFormat::Dxt1, 4, 4, 1, std::span(block).first(8))),
        KqSeed('\2', WriteDdsFile(QnDdsFormat::Dxt5, 4, 4, 1, block)),
        KqSeed('\2', WriteTgaFile(pixels)),
        KqSeed('\4', WriteCollisionMapFile(std::vector<QnCollisionTriangle>{{{0, 0, 0, 4, 0, 0, 0, 4, 0}},
                                                                            {{0, 0, 0, 0, 4, 0, 0, 0, 4}}})),
        KqSeed('\5', WriteModelFile(Model())),
        KqSeed('\6', WriteAnimationFile({30,
                                         {{"head",
                                           {{0, {0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}},
                                            {10, {0, 0, 0, 1}, {2, 2, 2}, {1, 0, 0}}}}}})),
        KqSeed('\7', WriteStateCombiner({{"*_GLASS*", "3DFX_glass.rss"}, {"hull*", "fog.rss"}})),
        KqSeed('\3',
               WriteFontTable({{{QnFontTable::kDefault, "VL-Gothic-Regular.ttf", 16}, {2, "face.ttf", 12}},
                               {{4, 131, "mapsymbol.dds"}}})),
    };
}
