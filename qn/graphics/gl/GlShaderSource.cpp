/*
 * Builds the GLSL text of the vertex and fragment programs for one key by editing fixed templates
 * as strings. Choices the key settles become constants, so the GLSL compiler can drop the paths
 * not taken, while values such as matrices, colors and light parameters stay uniforms. Both
 * builders must get the same key, since the size of the coordinate array and the set of values
 * passed between the programs are worked out from it on each side. The edits find declarations by
 * their exact text, so templates and edits have to change together.
 */
#include "qn/graphics/gl/GlShaderSource.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace {

// Declarations here are matched by text: keep each uniform on its own line, from the first column,
// with single spaces. A pre-transformed position holds the reciprocal of w, with 0 read as w = 1;
// x, y and z are multiplied by w so that the later division restores them while interpolation
// stays perspective-correct. For a viewport at 0 and 640 wide, x = 320 gives 0 before the pixel
// shift. For a texture transform, a set of size 2 expands to (u, v, 1, 0), and a transform of 259,
// which is 256 + 3, divides the result by its z.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in float aPointSize;
layout(location = 5) in vec4 aTex0;
layout(location = 6) in vec4 aTex1;
layout(location = 7) in vec4 aTex2;
layout(location = 8) in vec4 aTex3;
layout(location = 9) in vec4 aTex4;
layout(location = 10) in vec4 aTex5;
layout(location = 11) in vec4 aTex6;
layout(location = 12) in vec4 aTex7;

// A constant of every program.
uniform float kPixelShift;
uniform mat4 uWorld;
uniform mat4 uView;
// The view and projection matrices with the pixel shift, the y flip into textures and the depth range
// folded in: world to clip space.
uniform mat4 uViewProjection;
uniform bool uPreTransformed;
uniform vec4 uViewport;
// Clip space spans a pixel more than the viewport on every side (the scissor keeps drawing inside it), so
// that shifted edges lying on the viewport's are not clipped: the viewport's share of it, in y with the
// flip into textures.
uniform vec2 uClipScale;
uniform bool uHasNormal;
uniform bool uHasDiffuse;
uniform bool uHasSpecular;
uniform bool uHasPointSize;

uniform bool uLighting;
uniform vec4 uGlobalAmbient;
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec3 uLightPosition[8];
// Towards the light, of length 1 (zero for a light without a direction).
uniform vec3 uLightToward[8];
uniform vec4 uLightAttenuation[8];
uniform vec3 uLightSpot[8];
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform ivec4 uMaterialSource;
uniform bool uColorVertex;
uniform bool uSpecularEnable;
uniform bool uLocalViewer;
uniform vec3 uEye;

uniform int uFogVertexMode;
uniform bool uRangeFog;
uniform vec3 uFog;

uniform float uPointSize;
uniform bool uPointScale;
uniform vec3 uPointScaleFactors;
uniform vec2 uPointSizeRange;

uniform mat4 uTextureMatrix[8];
uniform int uTextureTransform[8];
uniform int uTextureIndex[8];
// 0: the vertex's coordinate set; 1 to 3: the camera-space normal, position or reflection vector.
uniform int uTextureGeneration[8];
uniform int uTexCoordSize[8];
// The stages before the first disabled one.
uniform int uStageCount;

out vec4 vDiffuse;
out vec4 vSpecular;
out vec4 vTex[8];
out float vFogFactor;
out float vFogDepth;

vec4 TexCoordSet(int i) {
    if (i == 0) return aTex0;
    if (i == 1) return aTex1;
    if (i == 2) return aTex2;
    if (i == 3) return aTex3;
    if (i == 4) return aTex4;
    if (i == 5) return aTex5;
    if (i == 6) return aTex6;
    return aTex7;
}

float FogFactor(int mode, float d) {
    if (mode == 1) return exp(-d * uFog.z);
    if (mode == 2) return exp(-(d * uFog.z) * (d * uFog.z));
    if (mode == 3) return uFog.y == uFog.x ? 1.0 : (uFog.y - d) / (uFog.y - uFog.x);
    return 1.0;
}

vec4 Source(int source, vec4 material) {
    if (uColorVertex && source == 1 && uHasDiffuse) return aDiffuse;
    if (uColorVertex && source == 2 && uHasSpecular) return aSpecular;
    return material;
}

// Adds light i, of the given type, to the sums. Called with constants for both, once per light in use, so
// each call is only the path of its type.
void AddLight(int i, int type, vec3 n, vec3 toEye, vec3 position, inout vec3 ambient, inout vec3 diffuse,
              inout vec3 specular) {
    vec3 l;
    float attenuation = 1.0;
    if (type == 3) {
        l = uLightToward[i];
    } else {
        vec3 toLight = uLightPosition[i] - position;
        float d = length(toLight);
        if (d > uLightAttenuation[i].x) return;
        l = d > 0.0 ? toLight / d : vec3(0.0, 0.0, 1.0);
        float a = uLightAttenuation[i].y + uLightAttenuation[i].z * d + uLightAttenuation[i].w * d * d;
        attenuation = a > 0.0 ? 1.0 / a : 1.0;
        if (type == 2) {
            float rho = dot(uLightToward[i], l);
            if (rho <= uLightSpot[i].y) attenuation = 0.0;
            else if (rho <= uLightSpot[i].x && uLightSpot[i].x > uLightSpot[i].y)
                attenuation *= pow((rho - uLightSpot[i].y) / (uLightSpot[i].x - uLightSpot[i].y), uLightSpot[i].z);
        }
    }
    ambient += attenuation * uLightAmbient[i].rgb;
    float lambert = max(dot(n, l), 0.0);
    diffuse += attenuation * lambert * uLightDiffuse[i].rgb;
    if (uSpecularEnable && lambert > 0.0) {
        vec3 h = normalize(toEye + l);
        specular += attenuation * pow(max(dot(n, h), 0.0), uMaterialPower) * uLightSpecular[i].rgb;
    }
}

void main() {
    vec4 view = vec4(0.0, 0.0, -1.0, 1.0);
    if (uPreTransformed) {
        float w = aPosition.w == 0.0 ? 1.0 : 1.0 / aPosition.w;
        vec2 ndc = vec2((aPosition.x + kPixelShift - uViewport.x) / uViewport.z * 2.0 - 1.0,
                        1.0 - (aPosition.y + kPixelShift - uViewport.y) / uViewport.w * 2.0);
        gl_Position = vec4(ndc * uClipScale * w, (aPosition.z * 2.0 - 1.0) * w, w);
        vFogDepth = w;
    } else {
        vec4 world = uWorld * vec4(aPosition.xyz, 1.0);
        view = uView * world;
        gl_Position = uViewProjection * world;
        vFogDepth = abs(view.z);

        if (uLighting) {
            vec3 n = uHasNormal ? normalize(mat3(uWorld) * aNormal) : vec3(0.0);
            vec3 toEye = uLocalViewer ? normalize(uEye - world.xyz) : vec3(0.0, 0.0, 1.0);
            vec4 materialDiffuse = Source(uMaterialSource.x, uMaterialDiffuse);
            vec4 materialSpecular = Source(uMaterialSource.y, uMaterialSpecular);
            vec4 materialAmbient = Source(uMaterialSource.z, uMaterialAmbient);
            vec4 materialEmissive = Source(uMaterialSource.w, uMaterialEmissive);
            vec3 ambient = uGlobalAmbient.rgb;
            vec3 diffuse = vec3(0.0);
            vec3 specular = vec3(0.0);
            // lights
            vDiffuse = vec4(materialEmissive.rgb + materialAmbient.rgb * ambient + materialDiffuse.rgb * diffuse,
                            materialDiffuse.a);
            vDiffuse = clamp(vDiffuse, 0.0, 1.0);
            vSpecular = vec4(clamp(materialSpecular.rgb * specular, 0.0, 1.0), uHasSpecular ? aSpecular.a : 1.0);
        }
    }
    if (uPreTransformed || !uLighting) {
        vDiffuse = uHasDiffuse ? aDiffuse : vec4(1.0);
        vSpecular = uHasSpecular ? aSpecular : vec4(0.0);
    }
    if (!uPreTransformed && uFogVertexMode != 0)
        vFogFactor = clamp(FogFactor(uFogVertexMode, uRangeFog ? length(view.xyz) : abs(view.z)), 0.0, 1.0);
    else
        vFogFactor = uHasSpecular ? aSpecular.a : 1.0;

    // point size

    vec3 viewNormal = vec3(0.0);
    if (uHasNormal && !uPreTransformed) viewNormal = normalize(mat3(uView) * (mat3(uWorld) * aNormal));
    for (int stage = 0; stage < uStageCount; ++stage) {
        int set = uTextureIndex[stage];
        int generation = uTextureGeneration[stage];
        vec4 tc = TexCoordSet(set);
        if (generation == 1) {
            tc = vec4(viewNormal, 1.0);
        } else if (generation == 2) {
            tc = vec4(view.xyz, 1.0);
        } else if (generation == 3) {
            vec3 toEye = uLocalViewer ? normalize(-view.xyz) : vec3(0.0, 0.0, 1.0);
            tc = vec4(2.0 * dot(toEye, viewNormal) * viewNormal - toEye, 1.0);
        }
        if (uTextureTransform[stage] != 0) {
            // The first value a set lacks reads 1, the others 0; generated coordinates are three wide.
            int size = generation != 0 ? 3 : uTexCoordSize[set];
            vec4 expanded = tc;
            if (size < 4) expanded.w = size == 3 ? 1.0 : 0.0;
            if (size < 3) expanded.z = size == 2 ? 1.0 : 0.0;
            if (size < 2) expanded.y = 1.0;
            tc = uTextureMatrix[stage] * expanded;
            if ((uTextureTransform[stage] & 256) != 0) {
                int count = uTextureTransform[stage] & 255;
                float q = count == 4 ? tc.w : count == 3 ? tc.z : tc.y;
                if (q != 0.0) tc /= q;
            }
        }
        vTex[stage] = tc;
    }
}
)";

// Only a program drawing points gives them a size.
constexpr const char* kPointSize = R"(
    float size = uHasPointSize ? aPointSize : uPointSize;
    if (uPointScale && !uPreTransformed) {
        float d = length(view.xyz);
        float scale = uPointScaleFactors.x + uPointScaleFactors.y * d + uPointScaleFactors.z * d * d;
        size = uViewport.w * size * sqrt(scale > 0.0 ? 1.0 / scale : 1.0);
    }
    gl_PointSize = clamp(size, uPointSizeRange.x, uPointSizeRange.y);
)";

constexpr const char* kFragmentHead = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec4 vTex[8];
in float vFogFactor;
in float vFogDepth;

uniform int uColorOp[8];
uniform int uColorArg1[8];
uniform int uColorArg2[8];
uniform int uAlphaOp[8];
uniform int uAlphaArg1[8];
uniform int uAlphaArg2[8];
uniform bool uHasTexture[8];
uniform sampler2D uTexture[8];
uniform vec4 uTextureFactor;
uniform bool uPointSprite;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
uniform bool uFogEnable;
uniform int uFogTableMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform bool uSpecularAdd;
uniform int uStageCount;

out vec4 oColor;

vec4 Arg(int arg, vec4 current, vec4 texel) {
    int select = arg & 15;
    vec4 v = vec4(1.0);
    if (select == 0) v = vDiffuse;
    else if (select == 1) v = current;
    else if (select == 2) v = texel;
    else if (select == 3) v = uTextureFactor;
    else if (select == 4) v = vSpecular;
    if ((arg & 16) != 0) v = vec4(1.0) - v;
    if ((arg & 32) != 0) v = vec4(v.a);
    return v;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 current, vec4 texel) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return a1 * a2 * 2.0;
    if (op == 6) return a1 * a2 * 4.0;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - 0.5;
    if (op == 9) return (a1 + a2 - 0.5) * 2.0;
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, vDiffuse.a);
    if (op == 13) return mix(a2, a1, texel.a);
    if (op == 14) return mix(a2, a1, uTextureFactor.a);
    if (op == 16) return mix(a2, a1, current.a);
    return a1;
}

float FogFactor(int mode, float d) {
    if (mode == 1) return exp(-d * uFog.z);
    if (mode == 2) return exp(-(d * uFog.z) * (d * uFog.z));
    if (mode == 3) return uFog.y == uFog.x ? 1.0 : (uFog.y - d) / (uFog.y - uFog.x);
    return 1.0;
}

bool Passes(int func, float a, float ref) {
    if (func == 1) return false;
    if (func == 2) return a < ref;
    if (func == 3) return a == ref;
    if (func == 4) return a <= ref;
    if (func == 5) return a > ref;
    if (func == 6) return a != ref;
    if (func == 7) return a >= ref;
    return true;
}

void main() {
    vec4 current = vDiffuse;
)";

// One texture stage, with "#" standing for its number. Each block reads the current color the
// previous one left, so the blocks must follow in stage order; the first starts from the diffuse
// color. Color and alpha are both computed before current is assigned, so the alpha half still
// sees the old value. Alpha op 1 keeps the alpha as it was. The clamp after each stage means a
// later stage cannot bring back what went above 1 here.
constexpr const char* kFragmentStage = R"(
    if (uStageCount > #) {
        vec2 tc = uPointSprite ? gl_PointCoord : vTex[#].xy;
        vec4 texel = uHasTexture[#] ? texture(uTexture[#], tc) : vec4(1.0);
        vec3 rgb = Op(uColorOp[#], Arg(uColorArg1[#], current, texel), Arg(uColorArg2[#], current, texel),
                      current, texel).rgb;
        float a = uAlphaOp[#] == 1 ? current.a
                                   : Op(uAlphaOp[#], Arg(uAlphaArg1[#], current, texel),
                                        Arg(uAlphaArg2[#], current, texel), current, texel).a;
        current = clamp(vec4(rgb, a), 0.0, 1.0);
    }
)";

// The order counts: specular is added before fog, so fog covers it too, and the alpha test sees
// the alpha of the last stage, which neither of them changes. Alpha is compared on a scale of 0 to
// 255 after rounding, so 0.5 becomes floor(128.0) = 128 and the equality tests work on whole
// numbers. The fog factor is the share of the pixel's own color: in mode 3 with uFog.x = 10 and
// uFog.y = 50, a depth of 20 gives 30 / 40 = 0.75.
constexpr const char* kFragmentTail = R"(
    if (uSpecularAdd) current.rgb = clamp(current.rgb + vSpecular.rgb, 0.0, 1.0);
    if (uAlphaTest && !Passes(uAlphaFunc, floor(current.a * 255.0 + 0.5), uAlphaRef)) discard;
    if (uFogEnable) {
        float f = uFogTableMode != 0 ? FogFactor(uFogTableMode, vFogDepth) : vFogFactor;
        current.rgb = mix(uFogColor.rgb, current.rgb, clamp(f, 0.0, 1.0));
    }
    oColor = current;
}
)";

// The uniform declared as declaration becomes a constant of the value: the declaration must be there.
void Fix(std::string& source, const std::string& declaration, const std::string& value) {
    // The leading "uniform " and the closing semicolon make this match a whole declaration, not
    // the start of a longer name. A mismatch between template and caller ends the process, in
    // release builds too, rather than leaving a uniform that nobody sets.
    const std::size_t at = source.find("uniform " + declaration + ";");
    if (at == std::string::npos) std::abort();
    const std::size_t name = declaration.find(' ');
    const std::size_t bracket = declaration.find('[');
    std::string type = declaration.substr(0, name);
    // For "int uColorOp[8]" the space is at 3 and the bracket at 12, which leaves the 8 letters of
    // the name. Without a bracket the count is huge and substr stops at the end of the string.
    std::string constant = "const " + type + " " + declaration.substr(name + 1, bracket - name - 1);
    if (bracket != std::string::npos) {
        // An array needs its size on both sides: "int uColorOp[8]" becomes "const int uColorOp[8]
        // = int[8](...);".
        constant +=
            declaration.substr(bracket) + " = " + type + declaration.substr(bracket) + "(" + value + ");";
    } else {
        constant += " = " + value + ";";
    }
    // The 9 characters are "uniform " and the semicolon, which the declaration passed in leaves
    // out.
    source.replace(at, declaration.size() + 9, constant);
}

// GLSL does not convert 1 or 0 to bool implicitly, so the words have to be written out.
std::string Bool(bool value) { return value ? "true" : "false"; }

// Joins the values for a GLSL constructor: 1, 0, 2 becomes "1, 0, 2". An array constructor takes
// exactly as many values as its size, so a list for an [8] declaration must have eight elements,
// including the slots of unused stages.
template <class T, std::size_t N>
std::string List(const std::array<T, N>& values) {
    std::string list;
    for (const T& value : values) {
        if (!list.empty()) list += ", ";
        if constexpr (std::is_same_v<T, bool>) {
            list += Bool(value);
        } else {
            list += std::to_string(int(value));
        }
    }
    return list;
}

// The texture coordinates passed on: one set per stage in use (at least one, as an array needs).
std::string CoordinateSets(const QnGlProgramKey& key) {
    // Three stages give "vec4 vTex[3];" and none gives "vec4 vTex[1];". The two programs link only
    // if both declare the same size, which is why they share this function.
    return "vec4 vTex[" + std::to_string(std::max(1, int(key.stageCount))) + "];";
}

// The values the fragment program reads are passed on from the vertex program; the others become plain
// variables of each (their paths are not taken), so the driver neither keeps nor interpolates them.
void PassOnlyWhatIsRead(const QnGlProgramKey& key, std::string& source, const char* qualifier) {
    // This has to agree with the fragment program, where uSpecularAdd is fixed from the same field
    // of the key.
    bool specular = key.specularEnable;
    bool texture = false;
    for (uint8_t stage = 0; stage < key.stageCount; ++stage) {
        texture = texture || key.hasTexture[stage];
        for (const uint8_t arg :
             {key.colorArg1[stage], key.colorArg2[stage], key.alphaArg1[stage], key.alphaArg2[stage]}) {
            // The low four bits are what Arg selects by, so 4 and 20, its complement, both count
            // as reading vSpecular. An argument counts even if the stage's operation ignores it,
            // which at worst passes on a value that is not needed.
            specular = specular || (arg & 15) == 4;
        }
    }
    // vDiffuse is not listed because the fragment program always starts from it. Of the two fog
    // values at most one is passed on, as the table mode decides between them. The array is
    // matched up to its bracket, so its size does not matter here.
    const std::pair<const char*, bool> passed[] = {
        {" vec4 vSpecular;", specular},
        {" vec4 vTex[", texture},
        {" float vFogFactor;", key.fogEnable && key.fogTableMode == 0},
        {" float vFogDepth;", key.fogEnable && key.fogTableMode != 0},
    };
    for (const auto& [declaration, read] : passed) {
        // The line break in front ties the match to a declaration at the start of a line, away
        // from uses inside functions.
        const std::size_t at = source.find(std::string("\n") + qualifier + declaration);
        if (at == std::string::npos) std::abort();
        // Skips the line break and removes only the qualifier: "out vec4 vSpecular;" becomes "
        // vec4 vSpecular;". The assignments and reads in the template still compile against the
        // plain global.
        if (!read) source.erase(at + 1, std::string(qualifier).size());
    }
}

// The uniform arrays of lights and stages hold the slots up to the last one in use (at least one): the
// driver keeps and hands the program no more.
void SizeArrays(const QnGlProgramKey& key, std::string& source) {
    int lights = 1;
    for (int i = 0; i < int(key.lightTypes.size()); ++i) {
        // Lights keep their slot numbers, so gaps are kept as well: types 3, 0, 2 and then zeros
        // give three slots, and the call for the third light still uses index 2.
        if (key.lightTypes[size_t(i)] != 0) lights = i + 1;
    }
    const std::string lightSlots = "[" + std::to_string(lights) + "];";
    for (const char* name :
         {"vec4 uLightDiffuse", "vec4 uLightSpecular", "vec4 uLightAmbient", "vec3 uLightPosition",
          "vec3 uLightToward", "vec4 uLightAttenuation", "vec3 uLightSpot"}) {
        const std::string declaration = std::string("uniform ") + name + "[8];";
        source.replace(source.find(declaration), declaration.size(),
                       std::string("uniform ") + name + lightSlots);
    }
    // The matrices are indexed by stage, so the stage count bounds them. uTexCoordSize keeps its
    // eight entries because it is indexed by coordinate set, and a single stage may use any set.
    const std::string matrices = "uniform mat4 uTextureMatrix[8];";
    source.replace(source.find(matrices), matrices.size(),
                   "uniform mat4 uTextureMatrix[" + std::to_string(std::max(1, int(key.stageCount))) + "];");
}

// The vertex program's uniforms that change only with the state (all but the world matrix, and the fog's
// values, which the fragment program reads too) go into one block, which the driver keeps in a buffer
// written only when one of them changes: a draw that changes only the world matrix hands the driver that
// matrix alone. A uniform's comment lines go with it.
void GatherStateBlock(std::string& source) {
    // The position where the first uniform is taken out is where the block goes in, ahead of the
    // functions that read its members. Later removals all lie at or behind it, so it stays valid
    // while the text shrinks.
    std::string block;
    std::size_t at = std::string::npos;
    std::size_t comment = std::string::npos;
    for (std::size_t line = 0; line < source.size();) {
        // The end lies just past the line break; if none is left, the minimum makes it the end of
        // the text, so the loop still finishes.
        const std::size_t end = std::min(source.find('\n', line), source.size() - 1) + 1;
        const std::string_view text(source.data() + line, end - line);
        if (text.starts_with("//")) {
            // Remembers only the first line of a run of comments, so that a comment of several
            // lines moves as a whole.
            if (comment == std::string::npos) comment = line;
            line = end;
            continue;
        }
        const std::size_t from = comment == std::string::npos ? line : comment;
        comment = std::string::npos;
        // Uniforms already turned into constants begin with "const" and stay where they are. uFog
        // must stay outside the block because the fragment program declares it as an ordinary
        // uniform, and the two declarations of one name have to match for the program to link.
        if (!text.starts_with("uniform ") || text.ends_with(" uWorld;\n") || text.ends_with(" uFog;\n")) {
            line = end;
            continue;
        }
        for (std::size_t c = from; c < line; c = source.find('\n', c) + 1)
            block += "    " + source.substr(c, source.find('\n', c) + 1 - c);
        // Members inside a block need no "uniform ", so its 8 characters are dropped. The text is
        // copied before the erase because it is a view into the source being changed.
        block += "    " + std::string(text.substr(8));
        source.erase(from, end - from);
        if (at == std::string::npos) at = from;
        // After the erase the next line begins at this position, so moving on to the old end would
        // skip text.
        line = from;
    }
    // The std140 layout fixes the members' offsets by rule rather than leaving them to the driver;
    // array elements, for example, are 16 bytes apart even for ints.
    source.insert(at, std::string("layout(std140) uniform ") + kQnGlStateBlock + " {\n" + block + "};\n");
}

}  // namespace

// Gathering the block comes last: the earlier steps look for lines beginning with "uniform ", and
// once moved into the block those would no longer match. It also has to see which uniforms have
// become constants, or it would move them into the buffer as well.
std::string QnGlVertexShaderSource(const QnGlProgramKey& key) {
    std::string source = kVertex;
    source.replace(source.find("vec4 vTex[8];"), 13, CoordinateSets(key));
    SizeArrays(key, source);
    PassOnlyWhatIsRead(key, source, "out");
    Fix(source, "float kPixelShift", std::to_string(kQnGlPixelShift));
    Fix(source, "bool uPreTransformed", Bool(key.preTransformed));
    Fix(source, "bool uHasNormal", Bool(key.hasNormal));
    Fix(source, "bool uHasDiffuse", Bool(key.hasDiffuse));
    Fix(source, "bool uHasSpecular", Bool(key.hasSpecular));
    Fix(source, "bool uLighting", Bool(key.lighting));
    std::string lights;
    for (std::size_t i = 0; i < key.lightTypes.size(); ++i) {
        // Type 0 marks an unused slot and gets no call. A light of type 3 in slot 0 adds
        // "AddLight(0, 3, n, toEye, ...);", and without any light the marker line just disappears,
        // leaving the ambient and emissive terms.
        if (key.lightTypes[i] == 0) continue;
        lights += "            AddLight(" + std::to_string(i) + ", " +
                  std::to_string(int(key.lightTypes[i])) +
                  ", n, toEye, world.xyz, ambient, diffuse, specular);\n";
    }
    const std::string marker = "            // lights\n";
    source.replace(source.find(marker), marker.size(), lights);
    // The point text goes in at the top level of main, where view is already set. With a viewport
    // height of 480, a size of 0.1, factors 0, 0, 1 and a distance of 4, the scale is 16 and the
    // size 480 * 0.1 * 0.25 = 12 pixels, before it is clamped to the range.
    const std::string pointMarker = "    // point size\n";
    source.replace(source.find(pointMarker), pointMarker.size(), key.points ? kPointSize : "");
    // The values must come in the order diffuse, specular, ambient, emissive, as main reads them
    // from x, y, z and w. In each, 1 takes the vertex's diffuse color and 2 its specular color, if
    // the vertex has one; otherwise the material's own color is used.
    Fix(source, "ivec4 uMaterialSource", "ivec4(" + List(key.materialSource) + ")");
    Fix(source, "bool uColorVertex", Bool(key.colorVertex));
    Fix(source, "bool uLocalViewer", Bool(key.localViewer));
    Fix(source, "bool uSpecularEnable", Bool(key.specularEnable));
    Fix(source, "int uFogVertexMode", std::to_string(key.fogVertexMode));
    Fix(source, "bool uRangeFog", Bool(key.rangeFog));
    Fix(source, "bool uPointScale", Bool(key.pointScale));
    // This bounds the loop over the stages, and with it the indices into vTex and uTextureMatrix,
    // which were sized from the same count.
    Fix(source, "int uStageCount", std::to_string(key.stageCount));
    Fix(source, "int uTextureIndex[8]", List(key.textureIndex));
    Fix(source, "int uTextureGeneration[8]", List(key.textureGeneration));
    Fix(source, "int uTextureTransform[8]", List(key.textureTransform));
    GatherStateBlock(source);
    return source;
}

// Joins head, one block per stage and tail, then fixes the key's choices in the declarations of
// the head. The alpha function and reference, the texture factor and the fog's color and range
// stay uniforms, so changing them does not change this text.
std::string QnGlFragmentShaderSource(const QnGlProgramKey& key) {
    // Sampler arrays take constant indices only: one block per stage in use, its number in place of the "#".
    std::string source = kFragmentHead;
    source.replace(source.find("vec4 vTex[8];"), 13, CoordinateSets(key));
    PassOnlyWhatIsRead(key, source, "in");
    // The stage number is a single character, which is enough because the arrays have eight slots.
    // With no stages the loop adds nothing and the diffuse color goes straight to the tail.
    for (char stage = '0'; stage < '0' + key.stageCount; ++stage) {
        std::string block = kFragmentStage;
        // Done on the copy of the block, not on the whole source, whose "#version" line would
        // otherwise be changed too.
        std::replace(block.begin(), block.end(), '#', stage);
        source += block;
    }
    source += kFragmentTail;
    // A stage without a texture reads white, so multiplying by its texel leaves the other argument
    // unchanged.
    Fix(source, "bool uHasTexture[8]", List(key.hasTexture));
    Fix(source, "int uColorOp[8]", List(key.colorOp));
    Fix(source, "int uColorArg1[8]", List(key.colorArg1));
    Fix(source, "int uColorArg2[8]", List(key.colorArg2));
    Fix(source, "int uAlphaOp[8]", List(key.alphaOp));
    Fix(source, "int uAlphaArg1[8]", List(key.alphaArg1));
    Fix(source, "int uAlphaArg2[8]", List(key.alphaArg2));
    Fix(source, "bool uAlphaTest", Bool(key.alphaTest));
    Fix(source, "bool uPointSprite", Bool(key.pointSprite));
    Fix(source, "bool uFogEnable", Bool(key.fogEnable));
    // Any value but 0 makes the tail compute fog per pixel from vFogDepth, and 0 makes it use the
    // factor from the vertex program. PassOnlyWhatIsRead makes the same choice, so the two must
    // stay in step.
    Fix(source, "int uFogTableMode", std::to_string(key.fogTableMode));
    Fix(source, "bool uSpecularAdd", Bool(key.specularEnable));
    Fix(source, "int uStageCount", std::to_string(key.stageCount));
    return source;
}
