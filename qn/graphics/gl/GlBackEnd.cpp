/*
 * Draws a Direct3D 9 style fixed-function state through OpenGL 3.3 core. Start makes the GL
 * objects and a first program; each Draw then works out the vertex layout, takes the shader
 * program for the state's key, and sends the groups marked in state.dirty, the vertices and the
 * uniform block. Textures and buffers are uploaded when their revision differs from the one last
 * sent. Members remember much of what GL was last given, so code that changes GL state must also
 * reset the matching member or dirty bit.
 */
#include "qn/graphics/gl/GlBackEnd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "qn/graphics/gl/GlFunctions.h"
#include "qn/graphics/gl/GlShaderSource.h"

namespace {

// Where the pipeline program keeps one of the values its key leaves to be sent: a uniform location of its
// own, or a place in its block of state uniforms (bytes from the block's start, between array elements,
// and the array's length), or neither where the key's paths do not read the value.
struct UniformSlot {
    // A location of 0 or more is used first. With -1 the setters turn to the block, and an offset
    // of -1 there makes them do nothing.
    GLint location = -1;
    GLint offset = -1;
    GLint stride = 0;
    GLint size = 0;
};

struct Uniforms {
    UniformSlot world, view, viewProjection, viewport, clipScale, hasPointSize;
    UniformSlot globalAmbient, lightDiffuse, lightSpecular, lightAmbient, lightPosition, lightToward;
    UniformSlot lightAttenuation, lightSpot, materialDiffuse, materialAmbient, materialSpecular;
    UniformSlot materialEmissive, materialPower, eye, fog, pointSize, pointScaleFactors, pointSizeRange;
    UniformSlot textureMatrix, texCoordSize, texture, textureFactor, alphaFunc, alphaRef, fogColor;
};

// Pairs a slot with its name in the shader source, so Program can look all of them up in one loop.
// A slot without an entry in the table below keeps its -1 values, and whatever is sent to it is
// dropped silently.
struct UniformName {
    UniformSlot Uniforms::*field;
    const char* name;
};

constexpr UniformName kUniformNames[] = {
    {&Uniforms::world, "uWorld"},
    {&Uniforms::view, "uView"},
    {&Uniforms::viewProjection, "uViewProjection"},
    {&Uniforms::viewport, "uViewport"},
    {&Uniforms::clipScale, "uClipScale"},
    {&Uniforms::hasPointSize, "uHasPointSize"},
    {&Uniforms::globalAmbient, "uGlobalAmbient"},
    {&Uniforms::lightDiffuse, "uLightDiffuse"},
    {&Uniforms::lightSpecular, "uLightSpecular"},
    {&Uniforms::lightAmbient, "uLightAmbient"},
    {&Uniforms::lightPosition, "uLightPosition"},
    {&Uniforms::lightToward, "uLightToward"},
    {&Uniforms::lightAttenuation, "uLightAttenuation"},
    {&Uniforms::lightSpot, "uLightSpot"},
    {&Uniforms::materialDiffuse, "uMaterialDiffuse"},
    {&Uniforms::materialAmbient, "uMaterialAmbient"},
    {&Uniforms::materialSpecular, "uMaterialSpecular"},
    {&Uniforms::materialEmissive, "uMaterialEmissive"},
    {&Uniforms::materialPower, "uMaterialPower"},
    {&Uniforms::eye, "uEye"},
    {&Uniforms::fog, "uFog"},
    {&Uniforms::pointSize, "uPointSize"},
    {&Uniforms::pointScaleFactors, "uPointScaleFactors"},
    {&Uniforms::pointSizeRange, "uPointSizeRange"},
    {&Uniforms::textureMatrix, "uTextureMatrix"},
    {&Uniforms::texCoordSize, "uTexCoordSize"},
    {&Uniforms::texture, "uTexture"},
    {&Uniforms::textureFactor, "uTextureFactor"},
    {&Uniforms::alphaFunc, "uAlphaFunc"},
    {&Uniforms::alphaRef, "uAlphaRef"},
    {&Uniforms::fogColor, "uFogColor"},
};

// These must agree with the input locations in the vertex shader, since no location is bound or
// looked up by name here. The eight texture coordinate sets take 5 to 12.
constexpr GLuint kPosition = 0, kNormal = 1, kDiffuse = 2, kSpecular = 3, kPointSize = 4, kTexCoord0 = 5;

// Takes alpha from the top byte and puts it last, each channel scaled to 0..1: 0x80FF0000 becomes
// (1, 0, 0, 0.502).
std::array<float, 4> Colour(D3DCOLOR argb) {
    return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
            float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f};
}

GLenum BlendFactor(uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        // D3DBLEND_ONE comes here, and so does a value without a case of its own.
        default:
            return GL_ONE;
    }
}

GLenum BlendEquation(uint32_t op) {
    switch (op) {
        case D3DBLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN:
            return GL_MIN;
        case D3DBLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

GLenum CompareFunction(uint32_t func) {
    // Indexed by the D3DCMP value, which runs from 1 (never) to 8 (always); D3DCMP_LESSEQUAL is 4
    // and finds GL_LEQUAL. Entry 0 and values past the table let everything pass.
    static constexpr GLenum kFunctions[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return func < std::size(kFunctions) ? kFunctions[func] : GL_ALWAYS;
}

GLenum PrimitiveMode(uint32_t type) {
    switch (type) {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

GLint AddressMode(uint32_t mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

// GL joins the minifying and the mipmap filter in one value. Filters above linear, such as
// anisotropic, count as linear, and without a mipmap filter just the base level is read.
GLint MinFilter(uint32_t min, uint32_t mip) {
    const bool linear = min >= D3DTEXF_LINEAR;
    if (mip == D3DTEXF_NONE) return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == D3DTEXF_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// How a device texture format is stored and uploaded, with the swizzle that gives its channels.
struct PixelFormat {
    GLint internal;
    GLenum format;
    GLenum type;
    std::array<GLint, 4> swizzle;
};

// The pixels are uploaded in the device's own layout: GL_BGRA bytes are a little-endian ARGB word.
// For the X formats the swizzle reads alpha as 1, as their unused bits could hold anything.
// Alpha-only and luminance formats are kept in one red channel and spread by the swizzle: A8 gives
// black with alpha, L8 grey with alpha 1.
PixelFormat PixelFormatOf(uint32_t format) {
    constexpr std::array<GLint, 4> kSame{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    constexpr std::array<GLint, 4> kOpaque{GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    switch (format) {
        case D3DFMT_X8R8G8B8:
            return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kOpaque};
        case D3DFMT_R8G8B8:
            return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, kOpaque};
        case D3DFMT_R5G6B5:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kOpaque};
        case D3DFMT_X1R5G5B5:
            return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kOpaque};
        case D3DFMT_A1R5G5B5:
            return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, kSame};
        case D3DFMT_A4R4G4B4:
            return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, kSame};
        case D3DFMT_A8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}};
        case D3DFMT_L8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}};
        default:
            return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, kSame};
    }
}

// The OpenGL viewport is a pixel larger than the device's on every side, the scissor its own size: edges
// shifted onto the device viewport's are not clipped (which would send whole batches down the driver's
// slow path), and nothing is drawn outside it.
constexpr int32_t kGuardPixels = 1;

// The device viewport's share of clip space in x and y, y with the flip into textures.
std::array<float, 2> ClipScale(const QnDeviceState& state) {
    // The GL viewport is larger by the guard pixels, so clip coordinates shrink to match: a width
    // of 800 gives 800 / 802, and geometry lands on the same pixels as without the guard. The
    // minimum of 1 keeps an empty viewport from giving a scale of 0.
    const auto share = [](uint32_t size) {
        return float(std::max<uint32_t>(size, 1)) / float(std::max<uint32_t>(size, 1) + 2 * kGuardPixels);
    };
    return {share(state.viewport.Width), share(state.viewport.Height) * (state.renderTarget ? -1.0f : 1.0f)};
}

// Clip space as the projection gives it to clip space as drawn (a row-vector matrix): the pixel shift, the
// viewport's share with the y flip into textures, depth from 0..1 to -1..1.
tagQN_4DMATRIX ClipAdjustment(const QnDeviceState& state) {
    const auto scale = ClipScale(state);
    tagQN_4DMATRIX m;
    m.m[0][0] = scale[0];
    m.m[1][1] = scale[1];
    m.m[2][2] = 2.0f;
    // Two clip units span the viewport, so 2 / width is one pixel. The shift is multiplied by the
    // scale because it is added after the scaling; y is negative since clip y runs upwards and
    // pixel rows downwards, and the flip is already in scale[1].
    m.m[3][0] = 2.0f * kQnGlPixelShift / float(std::max<uint32_t>(state.viewport.Width, 1)) * scale[0];
    m.m[3][1] = -2.0f * kQnGlPixelShift / float(std::max<uint32_t>(state.viewport.Height, 1)) * scale[1];
    // Together with the 2 above this gives z' = 2z - w, so a depth of 0 becomes -1, 0.25 becomes
    // -0.5 and 1 stays 1.
    m.m[3][2] = -1.0f;
    return m;
}

// A render texture's framebuffer and depth buffer.
struct Framebuffer {
    GLuint framebuffer = 0;
    GLuint depth = 0;
};

// The GL calls need the surface's context to be current on the calling thread. The class owns the
// surface, which outlives the destructor's body, where the GL objects are deleted.
class OpenGlBackEnd final : public QnDeviceBackEnd {
  public:
    explicit OpenGlBackEnd(std::unique_ptr<platform::GlSurface> surface) : surface_(std::move(surface)) {}
    ~OpenGlBackEnd() override;

    // Must succeed before anything is drawn: UseProgramFor reads programs_[inUse_] without
    // checking that there is one.
    bool Start(std::string& error);

    QnDeviceCaps Caps() const override { return caps_; }
    void Clear(QnDeviceState& state, uint32_t flags, D3DCOLOR colour, float z, const D3DRECT* rect) override;
    void Draw(QnDeviceState& state, const QnDraw& draw) override;
    void Present() override { surface_->SwapBuffers(); }
    bool Reset(uint32_t width, uint32_t height, bool windowed) override;
    void Release(QnDeviceResource& resource) override;
    bool ReadPixels(const QnDeviceTexture* target, std::vector<uint32_t>& argb, uint32_t& width,
                    uint32_t& height) override;
    std::vector<tagQN_DISPLAYMODE> DisplayModes() const override;
    uint32_t RefreshRate() const override { return surface_->RefreshRate(); }

  private:
    GLuint Compile(GLenum kind, const std::string& source, std::string& error);
    // The program made for the key (made now if it is new), or 0 when it does not build.
    GLuint Program(const QnGlProgramKey& key, std::string& error);
    QnGlProgramKey KeyOf(const QnDeviceState& state, bool points) const;
    // Puts the program of the state's key in use; a program taken up holds none of the state yet.
    bool UseProgramFor(QnDeviceState& state, uint32_t primitiveType);
    void UpdateLayout(const QnDeviceState& state);
    void BindTarget(const QnDeviceState& state);
    // The viewport rectangle in the target's own pixel rows.
    std::array<GLint, 4> TargetRect(const QnDeviceState& state, int32_t x, int32_t y, int32_t w,
                                    int32_t h) const;
    uint32_t TargetHeight(const QnDeviceState& state) const;
    // Puts the program made at the index in use, its block of state uniforms to be filled afresh.
    void TakeUp(std::size_t index);
    // Hand the program values: into the uniform, or into the block, written out before the next draw.
    void SetFloats(const UniformSlot& slot, const float* values, GLsizei components, GLsizei count = 1);
    void SetInts(const UniformSlot& slot, const GLint* values, GLsizei count = 1);
    void SetMatrices(const UniformSlot& slot, const float* values, GLsizei count = 1);
    void PlaceInBlock(const UniformSlot& slot, const void* values, std::size_t bytes, GLsizei count);
    void WriteBlock();
    GLuint Texture(const QnDeviceTexture& texture);
    GLuint Buffer(const QnDeviceBuffer& buffer, GLenum target);
    void SendState(QnDeviceState& state);
    void SendLighting(const QnDeviceState& state);
    void SendVertices(const QnDeviceState& state, const QnDraw& draw);

    std::unique_ptr<platform::GlSurface> surface_;
    QnGlFunctions gl_;
    QnDeviceCaps caps_;
    // The programs made so far, by key (a client uses a few dozen), and the one in use.
    struct KeyedProgram {
        QnGlProgramKey key;
        GLuint name = 0;
        Uniforms uniforms{};
        GLint blockSize = 0;
    };
    std::vector<KeyedProgram> programs_;
    // An index, because a reference into programs_ would not survive the vector growing when a new
    // program is added.
    std::size_t inUse_ = 0;
    // The one vertex array, bound in Start and left bound. It holds the attribute pointers and the
    // index buffer binding that vertexSource_ and boundIndices_ remember.
    GLuint vertexArray_ = 0;
    // Receives the vertices a draw brings along itself, refilled by each such draw.
    GLuint scratch_ = 0;
    // The buffer holding the block of state uniforms of the program in use, the bytes it is given from,
    // and whether they changed since.
    GLuint stateBlock_ = 0;
    // Bytes allocated for the buffer so far; it grows and does not shrink.
    GLint stateBlockCapacity_ = 0;
    // As long as the block of the program in use, and filled at the offsets that program reports.
    std::vector<uint8_t> blockValues_;
    bool blockChanged_ = false;
    // One per stage, bound to its unit in Start. A bound sampler overrides the filter and address
    // settings of the texture itself, so one texture can be read differently by two stages.
    std::array<GLuint, kQnMaxStages> samplers_{};
    Uniforms u_{};
    // Made when a texture is first drawn into and dropped by Release. An entry left behind would
    // be found again by a new texture at the same address.
    std::unordered_map<const QnDeviceResource*, Framebuffer> framebuffers_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    bool fullscreen_ = false;
    const QnDeviceTexture* boundTarget_ = nullptr;
    // Tells whether boundTarget_ can be relied on. It is needed beside the pointer because null
    // there already means the back buffer.
    bool targetBound_ = false;
    // The vertex layout last sent, and its source.
    uint32_t layoutFvf_ = 0xFFFFFFFF;
    const QnVertexDeclaration* layoutDeclaration_ = nullptr;
    QnVertexLayout layout_;
    // Whether the program in use holds the layout's uniforms.
    bool layoutSent_ = false;
    // What the attribute pointers were last set from. The layout is part of it, since the same
    // buffer read with another layout needs other offsets and formats.
    struct VertexSource {
        GLuint buffer = 0;
        uintptr_t offset = 0;
        GLsizei stride = 0;
        uint32_t fvf = 0;
        const QnVertexDeclaration* declaration = nullptr;
        bool operator==(const VertexSource&) const = default;
    };
    VertexSource vertexSource_;
    // The index buffer the vertex array holds.
    GLuint boundIndices_ = 0;
    // The matrices the program holds (row-vector form), starting from ones no caller sends.
    tagQN_4DMATRIX sentWorld_ = Unsent();
    tagQN_4DMATRIX sentView_ = Unsent();
    tagQN_4DMATRIX sentProjection_ = Unsent();
    static tagQN_4DMATRIX Unsent() {
        tagQN_4DMATRIX m;
        // The matrices are compared byte by byte, so a not-a-number in the first element differs
        // from any ordinary matrix and forces the next one to be sent.
        m.m[0][0] = std::nanf("");
        return m;
    }
};

OpenGlBackEnd::~OpenGlBackEnd() {
    // Without this entry point the functions were not loaded and there is nothing to delete. GL
    // ignores the name 0 in the calls below, so a Start that stopped half-way can be cleaned up
    // the same way.
    if (!gl_.glDeleteProgram) return;
    for (const auto& [texture, fb] : framebuffers_) {
        gl_.glDeleteFramebuffers(1, &fb.framebuffer);
        gl_.glDeleteRenderbuffers(1, &fb.depth);
    }
    gl_.glDeleteSamplers(GLsizei(samplers_.size()), samplers_.data());
    gl_.glDeleteBuffers(1, &scratch_);
    gl_.glDeleteBuffers(1, &stateBlock_);
    gl_.glDeleteVertexArrays(1, &vertexArray_);
    for (const KeyedProgram& program : programs_) gl_.glDeleteProgram(program.name);
}

// Answers a shader the caller must delete, or 0 with the driver's log in error.
GLuint OpenGlBackEnd::Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = gl_.glCreateShader(kind);
    const char* text = source.c_str();
    gl_.glShaderSource(shader, 1, &text, nullptr);
    gl_.glCompileShader(shader);
    GLint ok = 0;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("the pipeline shader does not compile: ") + log;
        gl_.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint OpenGlBackEnd::Program(const QnGlProgramKey& key, std::string& error) {
    for (const KeyedProgram& program : programs_) {
        if (program.key == key) return program.name;
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, QnGlVertexShaderSource(key), error);
    // The fragment shader is compiled only after the vertex shader, so a 0 here stands for a
    // failure of either.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, QnGlFragmentShaderSource(key), error) : 0;
    if (!fragment) {
        if (vertex) gl_.glDeleteShader(vertex);
        return 0;
    }
    const GLuint name = gl_.glCreateProgram();
    gl_.glAttachShader(name, vertex);
    gl_.glAttachShader(name, fragment);
    gl_.glLinkProgram(name);
    // The program keeps attached shaders alive; deleting them now means they go when the program
    // does.
    gl_.glDeleteShader(vertex);
    gl_.glDeleteShader(fragment);
    GLint linked = 0;
    gl_.glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        gl_.glGetProgramInfoLog(name, sizeof log, nullptr, log);
        error = std::string("the pipeline program does not link: ") + log;
        gl_.glDeleteProgram(name);
        return 0;
    }
    // Only a linked program is stored, so an entry in programs_ can be put in use without further
    // checks.
    KeyedProgram& made = programs_.emplace_back();
    made.key = key;
    made.name = name;
    for (const UniformName& uniform : kUniformNames) {
        UniformSlot& slot = made.uniforms.*uniform.field;
        // A value may be a plain uniform or a member of the block. Members have no location, so
        // the second search goes by index and asks the driver where in the block the value lies. A
        // name the shaders do not use has no index either and keeps its -1 values.
        slot.location = gl_.glGetUniformLocation(name, uniform.name);
        if (slot.location >= 0) continue;
        GLuint index = GL_INVALID_INDEX;
        gl_.glGetUniformIndices(name, 1, &uniform.name, &index);
        if (index == GL_INVALID_INDEX) continue;
        GLint block = -1;
        gl_.glGetActiveUniformsiv(name, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        if (block < 0) continue;
        gl_.glGetActiveUniformsiv(name, 1, &index, GL_UNIFORM_OFFSET, &slot.offset);
        gl_.glGetActiveUniformsiv(name, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &slot.stride);
        gl_.glGetActiveUniformsiv(name, 1, &index, GL_UNIFORM_SIZE, &slot.size);
    }
    const GLuint block = gl_.glGetUniformBlockIndex(name, kQnGlStateBlock);
    if (block != GL_INVALID_INDEX) {
        // Binding point 0 is where Start attaches stateBlock_, so all programs read their block
        // from the one buffer.
        gl_.glUniformBlockBinding(name, block, 0);
        gl_.glGetActiveUniformBlockiv(name, block, GL_UNIFORM_BLOCK_DATA_SIZE, &made.blockSize);
    }
    // The samplers' units never change: each program gets them once. The caller puts its own program in
    // use after.
    gl_.glUseProgram(name);
    const GLint units[kQnMaxStages] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Unit n belongs to stage n, as SendState binds the textures. A program without samplers has
    // location -1, which GL ignores.
    gl_.glUniform1iv(made.uniforms.texture.location, kQnMaxStages, units);
    return name;
}

// Describes the state as far as it changes the shader source. Values a switched-off feature would
// not read stay at their defaults, so states differing only there share a program: with fog off,
// two fog modes give the same key. It reads layout_, so UpdateLayout has to run first.
QnGlProgramKey OpenGlBackEnd::KeyOf(const QnDeviceState& state, bool points) const {
    const auto& rs = state.renderStates;
    QnGlProgramKey key;
    key.preTransformed = layout_.position == QnVertexLayout::Position::Xyzrhw;
    key.hasNormal = layout_.normal >= 0;
    key.hasDiffuse = layout_.diffuse >= 0;
    key.hasSpecular = layout_.specular >= 0;
    // Vertices already in screen coordinates are not lit, whatever the render state says.
    key.lighting = rs[D3DRS_LIGHTING] != 0 && !key.preTransformed;
    if (key.lighting) {
        for (uint32_t i = 0; i < kQnMaxLights; ++i) {
            // Direct3D's light types start at 1, so a light that is off can be told by its
            // untouched entry.
            if (state.enabledLights & (1u << i)) key.lightTypes[i] = uint8_t(state.lights[i].Type);
        }
        key.materialSource = {
            uint8_t(rs[D3DRS_DIFFUSEMATERIALSOURCE]), uint8_t(rs[D3DRS_SPECULARMATERIALSOURCE]),
            uint8_t(rs[D3DRS_AMBIENTMATERIALSOURCE]), uint8_t(rs[D3DRS_EMISSIVEMATERIALSOURCE])};
        key.colorVertex = rs[D3DRS_COLORVERTEX] != 0;
    }
    key.specularEnable = rs[D3DRS_SPECULARENABLE] != 0;
    key.fogEnable = rs[D3DRS_FOGENABLE] != 0;
    if (key.fogEnable) {
        key.fogVertexMode = uint8_t(rs[D3DRS_FOGVERTEXMODE]);
        key.fogTableMode = uint8_t(rs[D3DRS_FOGTABLEMODE]);
        key.rangeFog = rs[D3DRS_RANGEFOGENABLE] != 0;
    }
    key.points = points;
    key.pointScale = points && rs[D3DRS_POINTSCALEENABLE] != 0 && !key.preTransformed;
    key.pointSprite = points && rs[D3DRS_POINTSPRITEENABLE] != 0;
    // The counter is the key's own stageCount. The first disabled stage ends the chain, as in
    // Direct3D: with stages 0 and 1 in use and 2 disabled the count is 2, even if stage 3 is set.
    for (uint8_t& stage = key.stageCount;
         stage < kQnMaxStages && state.stageStates[stage][D3DTSS_COLOROP] != D3DTOP_DISABLE; ++stage) {
        const auto& ss = state.stageStates[stage];
        const QnDeviceTexture* texture = state.textures[stage];
        // The texture being drawn into counts as absent, matching SendState, which does not bind
        // it.
        key.hasTexture[stage] = texture && texture != state.renderTarget;
        // The low bits pick the coordinate set and the high half the generation: 0x00020001 is set
        // 1 with generation 2.
        key.textureIndex[stage] = uint8_t(ss[D3DTSS_TEXCOORDINDEX] & 7);
        // The high bits choose generated coordinates; the sphere map is not generated.
        const uint32_t generation = ss[D3DTSS_TEXCOORDINDEX] >> 16;
        key.textureGeneration[stage] = uint8_t(generation <= 3 ? generation : 0);
        key.textureTransform[stage] = uint16_t(ss[D3DTSS_TEXTURETRANSFORMFLAGS]);
        key.colorOp[stage] = uint8_t(ss[D3DTSS_COLOROP]);
        key.colorArg1[stage] = uint8_t(ss[D3DTSS_COLORARG1]);
        key.colorArg2[stage] = uint8_t(ss[D3DTSS_COLORARG2]);
        key.alphaOp[stage] = uint8_t(ss[D3DTSS_ALPHAOP]);
        key.alphaArg1[stage] = uint8_t(ss[D3DTSS_ALPHAARG1]);
        key.alphaArg2[stage] = uint8_t(ss[D3DTSS_ALPHAARG2]);
    }
    // Lighting and generated reflection vectors look from the eye or along the view.
    if (key.lighting || std::ranges::find(key.textureGeneration, 3) != key.textureGeneration.end())
        key.localViewer = rs[D3DRS_LOCALVIEWER] != 0;
    key.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
    return key;
}

bool OpenGlBackEnd::UseProgramFor(QnDeviceState& state, uint32_t primitiveType) {
    // Most draws change only matrices: the key is made of the other groups and the primitive's kind.
    constexpr uint32_t kKeyGroups = QnDirtyLighting | QnDirtyFog | QnDirtyStages | QnDirtyRaster |
                                    QnDirtyPoints | QnDirtyTextures | QnDirtyVertices | QnDirtyTarget;
    // Triangles and lines drawn with the point fill mode need the point program too, not just
    // point lists.
    const bool points =
        primitiveType == D3DPT_POINTLIST || state.renderStates[D3DRS_FILLMODE] == D3DFILL_POINT;
    // The usual way out: no group that feeds the key changed and the primitive is of the same
    // kind, so the key is not built at all. Start has put program 0 in use, so the index is valid
    // from the first draw.
    if ((state.dirty & kKeyGroups) == 0 && points == programs_[inUse_].key.points) return true;
    const QnGlProgramKey key = KeyOf(state, points);
    if (programs_[inUse_].key == key) return true;
    std::string error;
    // On failure the old program stays in use and the dirty bits stay set, so nothing of the state
    // is lost for a later draw.
    if (!Program(key, error)) return false;
    // Program answers the GL name, while TakeUp wants the position. Keys are unique in the list,
    // so one entry matches.
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        if (programs_[i].key == key) TakeUp(i);
    }
    // Uniform values belong to a program, and the block was just emptied. Everything is therefore
    // marked as unsent; without this the new program would draw with zeros or with values from the
    // last time it was used.
    state.dirty = QnDirtyAll;
    sentWorld_ = sentView_ = sentProjection_ = Unsent();
    layoutSent_ = false;
    return true;
}

bool OpenGlBackEnd::Start(std::string& error) {
    if (!gl_.Load(*surface_)) {
        error = "the OpenGL driver lacks 3.3 core entry points";
        return false;
    }
    // The program of the state a device starts in: it shows whether the driver takes the pipeline's source.
    if (!Program(QnGlProgramKey{}, error)) return false;
    // The buffer must exist before TakeUp, which allocates its storage.
    gl_.glGenBuffers(1, &stateBlock_);
    gl_.glBindBufferBase(GL_UNIFORM_BUFFER, 0, stateBlock_);
    TakeUp(0);

    gl_.glGenVertexArrays(1, &vertexArray_);
    gl_.glBindVertexArray(vertexArray_);
    gl_.glGenBuffers(1, &scratch_);
    gl_.glGenSamplers(GLsizei(samplers_.size()), samplers_.data());
    // Texture units keep their samplers from here on; SendState only changes the samplers'
    // parameters.
    for (GLuint stage = 0; stage < kQnMaxStages; ++stage) gl_.glBindSampler(stage, samplers_[stage]);
    // Without this GL ignores the point size the vertex shader writes.
    gl_.glEnable(GL_PROGRAM_POINT_SIZE);
    // Left on for good: it confines glClear to an area and keeps drawing out of the guard pixels
    // around the viewport.
    gl_.glEnable(GL_SCISSOR_TEST);
    GLint maxSize = 0;
    gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    caps_.maxTextureSize = uint32_t(std::max(maxSize, 64));
    surface_->DrawableSize(width_, height_);
    // GL keeps an error until it is asked for, so one check covers the calls above.
    return gl_.glGetError() == GL_NO_ERROR;
}

// Binds the program and empties the local copy of its block, but sends no values. The caller has
// to see that the whole state is sent again, as UseProgramFor does.
void OpenGlBackEnd::TakeUp(std::size_t index) {
    inUse_ = index;
    const KeyedProgram& program = programs_[index];
    gl_.glUseProgram(program.name);
    u_ = program.uniforms;
    // The block's buffer stays bound at its binding; it grows to the largest block taken up.
    if (program.blockSize > stateBlockCapacity_) {
        gl_.glBindBuffer(GL_UNIFORM_BUFFER, stateBlock_);
        // New storage for the same buffer name, so the binding made in Start still holds.
        gl_.glBufferData(GL_UNIFORM_BUFFER, program.blockSize, nullptr, GL_DYNAMIC_DRAW);
        stateBlockCapacity_ = program.blockSize;
    }
    blockValues_.assign(std::size_t(program.blockSize), 0);
    blockChanged_ = false;
}

void OpenGlBackEnd::PlaceInBlock(const UniformSlot& slot, const void* values, std::size_t bytes,
                                 GLsizei count) {
    if (slot.offset < 0) return;
    const auto* from = static_cast<const uint8_t*>(values);
    // The source is packed, but elements in the block lie a stride apart: with a stride of 16,
    // element 2 of an array of three floats is read 24 bytes into the source and written 32 bytes
    // after the offset. The count is cut to the array's length in the program; a value that is no
    // array has length 1, so its stride does not matter.
    for (GLsizei i = 0; i < std::min(count, slot.size); ++i) {
        std::memcpy(&blockValues_[std::size_t(slot.offset + i * slot.stride)], from + i * bytes, bytes);
    }
    blockChanged_ = true;
}

// The values are packed, components floats for each of count elements. The glUniform calls act on
// the program in use, so the slot must come from u_.
void OpenGlBackEnd::SetFloats(const UniformSlot& slot, const float* values, GLsizei components,
                              GLsizei count) {
    if (slot.location < 0) {
        PlaceInBlock(slot, values, sizeof(float) * std::size_t(components), count);
    } else if (components == 1) {
        gl_.glUniform1fv(slot.location, count, values);
    } else if (components == 2) {
        gl_.glUniform2fv(slot.location, count, values);
    } else if (components == 3) {
        gl_.glUniform3fv(slot.location, count, values);
    } else {
        gl_.glUniform4fv(slot.location, count, values);
    }
}

void OpenGlBackEnd::SetInts(const UniformSlot& slot, const GLint* values, GLsizei count) {
    if (slot.location < 0) {
        PlaceInBlock(slot, values, sizeof(GLint), count);
    } else {
        gl_.glUniform1iv(slot.location, count, values);
    }
}

void OpenGlBackEnd::SetMatrices(const UniformSlot& slot, const float* values, GLsizei count) {
    // Row-vector matrices read as column-major are the column-vector ones, in a block as in a uniform.
    if (slot.location < 0) {
        PlaceInBlock(slot, values, sizeof(float) * 16, count);
    } else {
        gl_.glUniformMatrix4fv(slot.location, count, GL_FALSE, values);
    }
}

// Uploads the whole block at most once a draw, however many values were placed. It must follow the
// last setter, or that value would reach GL a draw late.
void OpenGlBackEnd::WriteBlock() {
    if (!blockChanged_) return;
    gl_.glBindBuffer(GL_UNIFORM_BUFFER, stateBlock_);
    gl_.glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(blockValues_.size()), blockValues_.data());
    blockChanged_ = false;
}

bool OpenGlBackEnd::Reset(uint32_t width, uint32_t height, bool windowed) {
    uint32_t drawableWidth = 0, drawableHeight = 0;
    surface_->DrawableSize(drawableWidth, drawableHeight);
    // fullscreen_ == windowed means the mode is to change. The surface is left alone when mode and
    // size already fit; if it cannot be resized, the remembered size stays as it was.
    if (fullscreen_ == windowed || drawableWidth != width || drawableHeight != height) {
        if (!surface_->Resize(width, height, !windowed)) return false;
        fullscreen_ = !windowed;
    }
    width_ = width;
    height_ = height;
    // Forgets the layout and the attribute source, so the next draw works both out again.
    layoutFvf_ = 0xFFFFFFFF;
    layoutDeclaration_ = nullptr;
    vertexSource_ = {};
    return true;
}

std::vector<tagQN_DISPLAYMODE> OpenGlBackEnd::DisplayModes() const {
    std::vector<tagQN_DISPLAYMODE> modes;
    for (const platform::GlDisplayMode& mode : surface_->DisplayModes()) {
        modes.push_back({mode.width, mode.height, mode.refreshRate, D3DFMT_X8R8G8B8});
    }
    return modes;
}

void OpenGlBackEnd::Release(QnDeviceResource& resource) {
    // 0 for a resource that was never drawn with and so has no GL object.
    const auto name = GLuint(resource.backEndName);
    switch (resource.ResourceType()) {
        case QnDeviceResource::Type::Buffer:
            if (name) gl_.glDeleteBuffers(1, &name);
            // A new buffer may take the name again: the attributes and indices are pointed at it afresh.
            vertexSource_ = {};
            boundIndices_ = 0;
            break;
        case QnDeviceResource::Type::Texture: {
            if (name) gl_.glDeleteTextures(1, &name);
            // Only the base is left of a resource being destroyed: it is compared as such.
            const QnDeviceResource* texture = &resource;
            if (const auto it = framebuffers_.find(texture); it != framebuffers_.end()) {
                gl_.glDeleteFramebuffers(1, &it->second.framebuffer);
                gl_.glDeleteRenderbuffers(1, &it->second.depth);
                framebuffers_.erase(it);
            }
            // GL falls back to the default framebuffer when the bound one is deleted, and a later
            // texture may get the same address. Clearing the flag makes BindTarget bind again
            // instead of trusting the pointer.
            if (static_cast<const QnDeviceResource*>(boundTarget_) == texture) targetBound_ = false;
            break;
        }
        default:
            break;
    }
    resource.backEndName = 0;
}

uint32_t OpenGlBackEnd::TargetHeight(const QnDeviceState& state) const {
    return state.renderTarget ? state.renderTarget->Height() : height_;
}

std::array<GLint, 4> OpenGlBackEnd::TargetRect(const QnDeviceState& state, int32_t x, int32_t y, int32_t w,
                                               int32_t h) const {
    // A texture keeps the callers' rows top first (drawing into it is flipped); the back buffer's rows
    // count from the bottom.
    if (state.renderTarget) return {x, y, w, h};
    // On a back buffer 600 high, a rectangle at y = 100 with height 200 starts at row 600 - 300 =
    // 300 from the bottom.
    return {x, GLint(TargetHeight(state)) - (y + h), w, h};
}

// Answers the GL texture of a device texture, made on first use and uploaded again when its
// revision has moved on. An upload leaves another texture unit active, so callers choose their
// unit after this call, not before.
GLuint OpenGlBackEnd::Texture(const QnDeviceTexture& texture) {
    // The constness is cast away only to note the GL name and the revision sent; the pixels are
    // not touched.
    auto& resource = const_cast<QnDeviceTexture&>(texture);
    if (!resource.backEndName) {
        GLuint name = 0;
        gl_.glGenTextures(1, &name);
        resource.backEndName = name;
        resource.backEndRevision = 0;
    }
    const auto name = GLuint(resource.backEndName);
    if (resource.backEndRevision == texture.Revision()) return name;
    const PixelFormat pixel = PixelFormatOf(texture.Format());
    // Uploads go through a unit no stage uses, so the stages' bindings stay as they are.
    gl_.glActiveTexture(GL_TEXTURE0 + kQnMaxStages);
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    // Rows are uploaded without padding: three R8G8B8 pixels are 9 bytes, and GL's default
    // alignment of 4 would step 12 bytes to the next row.
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL expects levels down to 1 x 1 unless told otherwise; a shorter chain would be incomplete
    // and read as black with a mipmap filter.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture.LevelCount()) - 1);
    gl_.glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, pixel.swizzle.data());
    for (uint32_t level = 0; level < texture.LevelCount(); ++level) {
        const auto bytes = texture.LevelBytes(level);
        // A level without bytes still gets its storage, which a texture needs before it can be
        // attached to a framebuffer.
        gl_.glTexImage2D(GL_TEXTURE_2D, GLint(level), pixel.internal, GLsizei(texture.LevelWidth(level)),
                         GLsizei(texture.LevelHeight(level)), 0, pixel.format, pixel.type,
                         bytes.empty() ? nullptr : bytes.data());
    }
    resource.backEndRevision = texture.Revision();
    return name;
}

// Binds the buffer to the target even when nothing has to be uploaded. For indices this also
// records it in the bound vertex array, which Draw relies on.
GLuint OpenGlBackEnd::Buffer(const QnDeviceBuffer& buffer, GLenum target) {
    auto& resource = const_cast<QnDeviceBuffer&>(buffer);
    if (!resource.backEndName) {
        GLuint name = 0;
        gl_.glGenBuffers(1, &name);
        resource.backEndName = name;
        resource.backEndRevision = 0;
    }
    const auto name = GLuint(resource.backEndName);
    gl_.glBindBuffer(target, name);
    if (resource.backEndRevision != buffer.Revision()) {
        const auto bytes = buffer.Bytes();
        const GLenum usage = (buffer.Usage() & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        gl_.glBufferData(target, GLsizeiptr(bytes.size()), bytes.data(), usage);
        resource.backEndRevision = buffer.Revision();
    }
    return name;
}

void OpenGlBackEnd::BindTarget(const QnDeviceState& state) {
    if (targetBound_ && boundTarget_ == state.renderTarget) return;
    const QnDeviceTexture* target = state.renderTarget;
    GLuint framebuffer = 0;
    if (target) {
        // The first use of a target inserts an empty entry here, and its framebuffer name of 0
        // starts the building below.
        Framebuffer& fb = framebuffers_[target];
        if (!fb.framebuffer) {
            // Makes and uploads the texture if need be, so that there is storage to attach.
            const GLuint colour = Texture(*target);
            gl_.glGenFramebuffers(1, &fb.framebuffer);
            gl_.glGenRenderbuffers(1, &fb.depth);
            gl_.glBindRenderbuffer(GL_RENDERBUFFER, fb.depth);
            // Each target has a depth buffer of its own in the texture's size, so its depth is
            // kept while other targets are drawn into.
            gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(target->Width()),
                                      GLsizei(target->Height()));
            gl_.glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
            gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
            gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
        }
        framebuffer = fb.framebuffer;
    }
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    boundTarget_ = target;
    targetBound_ = true;
}

void OpenGlBackEnd::Clear(QnDeviceState& state, uint32_t flags, D3DCOLOR colour, float z,
                          const D3DRECT* rect) {
    BindTarget(state);
    const D3DVIEWPORT9& v = state.viewport;
    int32_t x1 = int32_t(v.X), y1 = int32_t(v.Y), x2 = int32_t(v.X + v.Width), y2 = int32_t(v.Y + v.Height);
    if (rect) {
        // The area cleared is the overlap of the rectangle and the viewport. With no overlap
        // nothing is cleared and the dirty bits stay as they were.
        x1 = std::max(x1, rect->x1);
        y1 = std::max(y1, rect->y1);
        x2 = std::min(x2, rect->x2);
        y2 = std::min(y2, rect->y2);
        if (x2 <= x1 || y2 <= y1) return;
    }
    const auto area = TargetRect(state, x1, y1, x2 - x1, y2 - y1);
    // glClear ignores the GL viewport but obeys the scissor, so the scissor sets the area.
    gl_.glScissor(area[0], area[1], area[2], area[3]);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        const auto c = Colour(colour);
        gl_.glClearColor(c[0], c[1], c[2], c[3]);
        // glClear also obeys the write masks: a colour or depth mask left closed by the last draw
        // would keep the old contents.
        gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        gl_.glClearDepth(z);
        gl_.glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    gl_.glClear(mask);
    // The masks were opened and the scissor moved for the clear: the next draw sends them again.
    state.dirty |= QnDirtyRaster | QnDirtyViewport;
}

// Sends all the lights, enabled or not, since the key decides which of them the program reads.
// Arrays are packed here; SetFloats spreads them if they belong in the block.
void OpenGlBackEnd::SendLighting(const QnDeviceState& state) {
    const auto& rs = state.renderStates;
    SetFloats(u_.globalAmbient, Colour(rs[D3DRS_AMBIENT]).data(), 4);
    float diffuse[kQnMaxLights][4], specular[kQnMaxLights][4], ambient[kQnMaxLights][4];
    float position[kQnMaxLights][3], toward[kQnMaxLights][3], attenuation[kQnMaxLights][4],
        spot[kQnMaxLights][3];
    for (uint32_t i = 0; i < kQnMaxLights; ++i) {
        const D3DLIGHT9& l = state.lights[i];
        // A Direct3D colour value is four floats, r, g, b, a, hence 16 bytes; a vector is three,
        // hence 12.
        std::memcpy(diffuse[i], &l.Diffuse, 16);
        std::memcpy(specular[i], &l.Specular, 16);
        std::memcpy(ambient[i], &l.Ambient, 16);
        std::memcpy(position[i], &l.Position, 12);
        const float length = std::sqrt(l.Direction.x * l.Direction.x + l.Direction.y * l.Direction.y +
                                       l.Direction.z * l.Direction.z);
        // Turned round and made unit length, the direction points towards the light: (0, 0, -2)
        // becomes (0, 0, 1). A zero direction stays zero instead of dividing by 0.
        const float scale = length > 0.0f ? -1.0f / length : 0.0f;
        const float t[3] = {l.Direction.x * scale, l.Direction.y * scale, l.Direction.z * scale};
        std::memcpy(toward[i], t, 12);
        // Directional lights have no range, and a range of 0 or less counts as unlimited; the
        // number is close to the largest float.
        const float range = l.Type == D3DLIGHT_DIRECTIONAL || l.Range <= 0.0f ? 3.4e38f : l.Range;
        const float a[4] = {range, l.Attenuation0, l.Attenuation1, l.Attenuation2};
        std::memcpy(attenuation[i], a, 16);
        // Theta and Phi are the full angles of the inner and outer cone, so half of each is
        // measured from the axis. A Theta of 60 degrees is sent as cos 30 = 0.866.
        const float s[3] = {std::cos(l.Theta * 0.5f), std::cos(l.Phi * 0.5f), l.Falloff};
        std::memcpy(spot[i], s, 12);
    }
    SetFloats(u_.lightDiffuse, &diffuse[0][0], 4, kQnMaxLights);
    SetFloats(u_.lightSpecular, &specular[0][0], 4, kQnMaxLights);
    SetFloats(u_.lightAmbient, &ambient[0][0], 4, kQnMaxLights);
    SetFloats(u_.lightPosition, &position[0][0], 3, kQnMaxLights);
    SetFloats(u_.lightToward, &toward[0][0], 3, kQnMaxLights);
    SetFloats(u_.lightAttenuation, &attenuation[0][0], 4, kQnMaxLights);
    SetFloats(u_.lightSpot, &spot[0][0], 3, kQnMaxLights);
    const D3DMATERIAL9& m = state.material;
    SetFloats(u_.materialDiffuse, &m.Diffuse.r, 4);
    SetFloats(u_.materialAmbient, &m.Ambient.r, 4);
    SetFloats(u_.materialSpecular, &m.Specular.r, 4);
    SetFloats(u_.materialEmissive, &m.Emissive.r, 4);
    SetFloats(u_.materialPower, &m.Power, 1);
}

// Sends the groups marked dirty and then clears the marks. The target comes first, since the
// viewport, the flip and the front face depend on it. UseProgramFor must have run already, because
// the uniforms go to the program in use.
void OpenGlBackEnd::SendState(QnDeviceState& state) {
    const auto& rs = state.renderStates;
    const uint32_t dirty = state.dirty;
    const bool flipped = state.renderTarget != nullptr;
    if (dirty & (QnDirtyTarget | QnDirtyViewport)) {
        BindTarget(state);
        const D3DVIEWPORT9& v = state.viewport;
        const auto area = TargetRect(state, int32_t(v.X), int32_t(v.Y), int32_t(v.Width), int32_t(v.Height));
        // The viewport gets the guard pixels on each side and the scissor does not, so a 800 x 600
        // viewport is given to GL as 802 x 602 starting one pixel earlier.
        gl_.glViewport(area[0] - kGuardPixels, area[1] - kGuardPixels, area[2] + 2 * kGuardPixels,
                       area[3] + 2 * kGuardPixels);
        gl_.glScissor(area[0], area[1], area[2], area[3]);
        gl_.glDepthRange(v.MinZ, v.MaxZ);
        const float viewport[4] = {float(v.X), float(v.Y), float(v.Width), float(v.Height)};
        SetFloats(u_.viewport, viewport, 4);
        SetFloats(u_.clipScale, ClipScale(state).data(), 2);
        // Drawing into a texture is upside down for GL, so the origin of the sprite coordinates
        // changes sides to keep sprites upright.
        gl_.glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, flipped ? GL_LOWER_LEFT : GL_UPPER_LEFT);
    }
    // Each matrix goes when it differs from what the program holds; most draws change only the world
    // matrix, and look at no other.
    auto differs = [](const tagQN_4DMATRIX& matrix, tagQN_4DMATRIX& sent) {
        if (std::memcmp(&matrix, &sent, sizeof matrix) == 0) return false;
        sent = matrix;
        return true;
    };
    if ((dirty & QnDirtyWorld) && differs(state.world, sentWorld_))
        SetMatrices(u_.world, &state.world.m[0][0]);
    if (dirty & (QnDirtyTransforms | QnDirtyViewport | QnDirtyTarget)) {
        // Both comparisons run before either result is used, because differs also stores the
        // matrix; joined by || in one condition, the second could be skipped and its stored copy
        // left out of date.
        const bool viewChanged = differs(state.view, sentView_);
        const bool projectionChanged = differs(state.projection, sentProjection_);
        if (viewChanged || projectionChanged || (dirty & (QnDirtyViewport | QnDirtyTarget))) {
            // Vectors are rows, so the factors apply from left to right. The adjustment depends on
            // the viewport's size and the target, which is why a change of those sends the product
            // again even with both matrices the same.
            const tagQN_4DMATRIX viewProjection = state.view * state.projection * ClipAdjustment(state);
            SetMatrices(u_.viewProjection, &viewProjection.m[0][0]);
        }
        tagQN_4DMATRIX inverse;
        if (viewChanged) {
            SetMatrices(u_.view, &state.view.m[0][0]);
            // In row-vector form the last row of the inverse view is the eye's position in the
            // world. A view that cannot be inverted leaves the eye last sent.
            if (Invert4x4Matrix(state.view, inverse)) SetFloats(u_.eye, inverse.m[3], 3);
        }
    }
    if (dirty & QnDirtyLighting) SendLighting(state);
    if (dirty & QnDirtyFog) {
        SetFloats(u_.fogColor, Colour(rs[D3DRS_FOGCOLOR]).data(), 4);
        const float fog[3] = {state.RenderStateFloat(D3DRS_FOGSTART), state.RenderStateFloat(D3DRS_FOGEND),
                              state.RenderStateFloat(D3DRS_FOGDENSITY)};
        SetFloats(u_.fog, fog, 3);
    }
    if (dirty & QnDirtyPoints) {
        const float size = state.RenderStateFloat(D3DRS_POINTSIZE);
        SetFloats(u_.pointSize, &size, 1);
        const float factors[3] = {state.RenderStateFloat(D3DRS_POINTSCALE_A),
                                  state.RenderStateFloat(D3DRS_POINTSCALE_B),
                                  state.RenderStateFloat(D3DRS_POINTSCALE_C)};
        SetFloats(u_.pointScaleFactors, factors, 3);
        const float range[2] = {state.RenderStateFloat(D3DRS_POINTSIZE_MIN),
                                state.RenderStateFloat(D3DRS_POINTSIZE_MAX)};
        SetFloats(u_.pointSizeRange, range, 2);
    }
    if (dirty & QnDirtyStages) {
        SetMatrices(u_.textureMatrix, &state.textureTransforms[0].m[0][0], kQnMaxStages);
        SetFloats(u_.textureFactor, Colour(rs[D3DRS_TEXTUREFACTOR]).data(), 4);
    }
    // A texture written since it was last sent is sent again, bound or not.
    bool texturesChanged = false;
    for (const QnDeviceTexture* texture : state.textures) {
        // A revision can move without a dirty bit, so this check runs on each call, whatever is
        // marked.
        texturesChanged = texturesChanged || (texture && texture->backEndRevision != texture->Revision());
    }
    if ((dirty & (QnDirtyTextures | QnDirtyTarget)) || texturesChanged) {
        for (uint32_t stage = 0; stage < kQnMaxStages; ++stage) {
            const QnDeviceTexture* texture = state.textures[stage];
            // A texture being drawn into is not read by the same draw.
            if (texture && texture != state.renderTarget) {
                const GLuint name = Texture(*texture);
                // Set after Texture, which may have switched to the upload unit; the bind would
                // otherwise land there.
                gl_.glActiveTexture(GL_TEXTURE0 + stage);
                gl_.glBindTexture(GL_TEXTURE_2D, name);
            }
            const auto& ss = state.samplerStates[stage];
            const GLuint sampler = samplers_[stage];
            gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(ss[D3DSAMP_ADDRESSU]));
            gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(ss[D3DSAMP_ADDRESSV]));
            gl_.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                    ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            gl_.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                    MinFilter(ss[D3DSAMP_MINFILTER], ss[D3DSAMP_MIPFILTER]));
            gl_.glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR,
                                     Colour(ss[D3DSAMP_BORDERCOLOR]).data());
        }
    }
    if (dirty & (QnDirtyRaster | QnDirtyTarget)) {
        // With the test off GL writes no depth either, whatever the depth mask says.
        rs[D3DRS_ZENABLE] ? gl_.glEnable(GL_DEPTH_TEST) : gl_.glDisable(GL_DEPTH_TEST);
        gl_.glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        gl_.glDepthFunc(CompareFunction(rs[D3DRS_ZFUNC]));
        rs[D3DRS_ALPHABLENDENABLE] ? gl_.glEnable(GL_BLEND) : gl_.glDisable(GL_BLEND);
        gl_.glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
        gl_.glBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
        // The callers' front faces wind clockwise as seen on the screen; the y flip into textures mirrors
        // that.
        gl_.glFrontFace(flipped ? GL_CCW : GL_CW);
        if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
            gl_.glDisable(GL_CULL_FACE);
        } else {
            gl_.glEnable(GL_CULL_FACE);
            // D3DCULL_CW removes clockwise faces, the ones declared front just above, or their
            // mirror image in a texture; the other culling value removes the back ones.
            gl_.glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
        }
        const uint32_t fill = rs[D3DRS_FILLMODE];
        gl_.glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT       ? GL_POINT
                                             : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                                         : GL_FILL);
        const uint32_t write = rs[D3DRS_COLORWRITEENABLE];
        // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha: a value of 7 leaves the
        // target's alpha untouched.
        gl_.glColorMask(GLboolean(write & 1), GLboolean((write >> 1) & 1), GLboolean((write >> 2) & 1),
                        GLboolean((write >> 3) & 1));
        const GLint alphaFunc = GLint(rs[D3DRS_ALPHAFUNC]);
        SetInts(u_.alphaFunc, &alphaFunc);
        // Sent as 0..255, not scaled to 0..1; bits above the low byte are dropped.
        const float alphaRef = float(rs[D3DRS_ALPHAREF] & 0xFF);
        SetFloats(u_.alphaRef, &alphaRef, 1);
    }
    state.dirty = 0;
}

void OpenGlBackEnd::UpdateLayout(const QnDeviceState& state) {
    // A declaration takes precedence over the vertex format code, so the code is compared only
    // when there is none.
    if (state.declaration != layoutDeclaration_ || (!state.declaration && state.fvf != layoutFvf_)) {
        layout_ = state.declaration ? QnVertexLayout::FromDeclaration(state.declaration->Elements())
                                    : QnVertexLayout::FromFvf(state.fvf);
        layoutDeclaration_ = state.declaration;
        layoutFvf_ = state.fvf;
        layoutSent_ = false;
    }
}

void OpenGlBackEnd::SendVertices(const QnDeviceState& state, const QnDraw& draw) {
    if (!layoutSent_) {
        // The layout's two uniforms are sent once per layout and program: UpdateLayout and
        // UseProgramFor both clear this flag.
        layoutSent_ = true;
        const GLint hasPointSize = layout_.pointSize >= 0;
        SetInts(u_.hasPointSize, &hasPointSize);
        GLint sizes[8];
        for (int i = 0; i < 8; ++i) sizes[i] = layout_.texCoordSize[i];
        SetInts(u_.texCoordSize, sizes, 8);
    }
    uintptr_t base = 0;
    GLsizei stride = 0;
    GLuint source = scratch_;
    if (!draw.userVertices.empty()) {
        gl_.glBindBuffer(GL_ARRAY_BUFFER, scratch_);
        // Fresh storage for each draw, so the driver need not wait for earlier draws still reading
        // the old contents.
        gl_.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(draw.userVertices.size()), draw.userVertices.data(),
                         GL_STREAM_DRAW);
        stride = GLsizei(draw.userStride);
    } else {
        // A buffer sent as it stands needs no binding unless the attributes are pointed at it afresh.
        const QnDeviceBuffer& buffer = *state.stream.buffer;
        source = buffer.backEndName && buffer.backEndRevision == buffer.Revision()
                     ? GLuint(buffer.backEndName)
                     : Buffer(buffer, GL_ARRAY_BUFFER);
        base = state.stream.offset;
        stride = GLsizei(state.stream.stride);
    }
    // The same buffer, offset, stride and layout as the last draw: the attributes point where they should.
    const VertexSource now{source, base, stride, layoutFvf_, layoutDeclaration_};
    // Pointing the attributes again costs several calls for each draw, which a run of draws from
    // the same buffer avoids. Vertices brought along by the draw do not take this way out.
    if (now == vertexSource_ && draw.userVertices.empty()) return;
    vertexSource_ = now;
    // glVertexAttribPointer records the buffer bound at that moment, and the shortcut above may
    // have left another one bound.
    gl_.glBindBuffer(GL_ARRAY_BUFFER, source);
    auto attribute = [&](GLuint location, int32_t offset, GLint size, GLenum type, GLboolean normalised) {
        if (offset < 0) {
            // An attribute missing from the layout must be switched off, or GL would go on reading
            // it from the place the last layout gave.
            gl_.glDisableVertexAttribArray(location);
            return;
        }
        gl_.glEnableVertexAttribArray(location);
        gl_.glVertexAttribPointer(location, size, type, normalised, stride,
                                  reinterpret_cast<const void*>(base + uintptr_t(offset)));
    };
    const GLint positionSize = layout_.position == QnVertexLayout::Position::Xyz ? 3 : 4;
    // The position starts each vertex, so its offset is 0; forms other than the plain three floats
    // are passed as four.
    attribute(kPosition, layout_.position == QnVertexLayout::Position::None ? -1 : 0, positionSize, GL_FLOAT,
              GL_FALSE);
    attribute(kNormal, layout_.normal, 3, GL_FLOAT, GL_FALSE);
    // GL_BGRA in place of a size reads the four bytes of a packed ARGB colour in the right order;
    // GL accepts it only with normalised bytes like these.
    attribute(kDiffuse, layout_.diffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE);
    attribute(kSpecular, layout_.specular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE);
    attribute(kPointSize, layout_.pointSize, 1, GL_FLOAT, GL_FALSE);
    for (uint32_t i = 0; i < 8; ++i) {
        attribute(kTexCoord0 + i, i < layout_.texCoordCount ? layout_.texCoord[i] : -1,
                  layout_.texCoordSize[i] ? layout_.texCoordSize[i] : 2, GL_FLOAT, GL_FALSE);
    }
}

// The order matters. The key is built from the layout, a change of program marks the whole state
// as unsent and so must come before SendState, and WriteBlock comes after SendVertices because
// that also places values in the block. A draw whose program cannot be built is left out.
void OpenGlBackEnd::Draw(QnDeviceState& state, const QnDraw& draw) {
    UpdateLayout(state);
    if (!UseProgramFor(state, draw.type)) return;
    BindTarget(state);
    SendState(state);
    SendVertices(state, draw);
    WriteBlock();
    const GLenum mode = PrimitiveMode(draw.type);
    const GLsizei count = GLsizei(QnPrimitiveVertexCount(draw.type, draw.primitiveCount));
    if (!draw.indexed) {
        // Vertices brought along lie at the front of the scratch buffer, so the draw's start is
        // not used for them.
        gl_.glDrawArrays(mode, GLint(draw.userVertices.empty() ? draw.start : 0), count);
        return;
    }
    // The vertex array keeps its index buffer: it is bound again only when another one is drawn from or
    // this one changed.
    const QnDeviceBuffer& indices = *state.indices;
    if (!indices.backEndName || indices.backEndRevision != indices.Revision() ||
        GLuint(indices.backEndName) != boundIndices_) {
        boundIndices_ = Buffer(indices, GL_ELEMENT_ARRAY_BUFFER);
    }
    const bool wide = state.indices->Format() == D3DFMT_INDEX32;
    // GL wants a byte offset into the index buffer: a start of 6 is 12 bytes with 16-bit indices
    // and 24 with 32-bit ones. The base vertex is added to each index read.
    gl_.glDrawElementsBaseVertex(mode, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(uintptr_t(draw.start) * (wide ? 4 : 2)),
                                 draw.baseVertex);
}

bool OpenGlBackEnd::ReadPixels(const QnDeviceTexture* target, std::vector<uint32_t>& argb, uint32_t& width,
                               uint32_t& height) {
    // Carries the target into BindTarget, which reads nothing else of the state when binding.
    QnDeviceState probe;
    probe.renderTarget = target;
    BindTarget(probe);
    width = target ? target->Width() : width_;
    height = target ? target->Height() : height_;
    argb.assign(size_t{width} * height, 0);
    // Four bytes a pixel fit this alignment at any width, so the rows come without padding and
    // fill argb exactly.
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_BYTE, argb.data());
    // A texture was drawn upside down and already has its top row first; only the back buffer is
    // turned over.
    if (!target) {
        // The back buffer's rows count from the bottom.
        for (uint32_t y = 0; y < height / 2; ++y) {
            // Swaps rows from both ends towards the middle: with a height of 5, rows 0 and 4, then
            // 1 and 3, while row 2 stays.
            std::swap_ranges(argb.begin() + ptrdiff_t(y) * width, argb.begin() + ptrdiff_t(y + 1) * width,
                             argb.begin() + ptrdiff_t(height - 1 - y) * width);
        }
    }
    // The framebuffer read from is still bound; clearing the flag makes the next draw or clear
    // bind its own.
    targetBound_ = false;
    return gl_.glGetError() == GL_NO_ERROR;
}

}  // namespace

// Takes over the surface and answers a back end ready to draw, or null with the reason in error,
// which may itself be null.
std::unique_ptr<QnDeviceBackEnd> CreateOpenGlBackEnd(std::unique_ptr<platform::GlSurface> surface,
                                                     std::string* error) {
    if (!surface) {
        if (error) *error = "the window has no OpenGL 3.3 core context";
        return nullptr;
    }
    auto backEnd = std::make_unique<OpenGlBackEnd>(std::move(surface));
    std::string reason;
    // On failure the back end is destroyed on return, and with it the GL objects made so far and
    // the surface.
    if (!backEnd->Start(reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return backEnd;
}
