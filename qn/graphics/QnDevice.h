#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/formats/DeviceValues.h"
#include "qn/math/QnMath.h"

// The engine's 3D device: the calls and values of a Direct3D 9 device (render and texture-stage states,
// transforms, vertex formats, streams, lights, materials, scenes, clears, present, render targets and
// viewports), over one of two back ends: a recording one for tests and display-less runs, and OpenGL.
//
// The device keeps every state and every resource's bytes itself; a back end only clears, draws with the
// state it is handed and presents. So both back ends see exactly the same calls, and the recording one
// copies the vertex and index bytes each draw reads.

class QnDevice;
class QnDeviceBackEnd;

// A buffer, texture or declaration made by the device. Its bytes live in system memory; a back end keeps
// its copy in step through the revision, which every unlock moves on.
class QnDeviceResource {
  public:
    QnDeviceResource(const QnDeviceResource&) = delete;
    QnDeviceResource& operator=(const QnDeviceResource&) = delete;
    virtual ~QnDeviceResource();

    enum class Type : uint8_t { Buffer, Texture, Declaration, Shader };

    // Known in the destructor too, when the back end releases its object.
    Type ResourceType() const { return type_; }
    uint32_t Revision() const { return revision_; }
    // The back end's own object for this resource, and the revision it holds.
    uintptr_t backEndName = 0;
    uint32_t backEndRevision = 0;

  protected:
    QnDeviceResource(QnDevice& device, Type type) : device_(&device), type_(type) {}
    QnDevice& Device() const { return *device_; }
    void Touch() { ++revision_; }

  private:
    friend class QnDevice;
    QnDevice* device_;
    Type type_;
    uint32_t revision_ = 1;
};

// A vertex or index buffer.
class QnDeviceBuffer final : public QnDeviceResource {
  public:
    enum class Kind { Vertex, Index };

    Kind kind() const { return kind_; }
    uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
    uint32_t Usage() const { return usage_; }
    uint32_t Pool() const { return pool_; }
    // The vertex format of a vertex buffer; the index format (16 or 32 bits) of an index buffer.
    uint32_t Format() const { return format_; }
    // Locks size bytes from offset (0 and 0: the whole buffer). Fails when locked already, when the range
    // is outside the buffer, or when the back end refuses.
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock();
    bool IsLocked() const { return locked_; }
    std::span<const uint8_t> Bytes() const { return bytes_; }

  private:
    friend class QnDevice;
    QnDeviceBuffer(QnDevice& device, Kind kind, uint32_t length, uint32_t usage, uint32_t format,
                   uint32_t pool)
        : QnDeviceResource(device, Type::Buffer),
          kind_(kind),
          usage_(usage),
          pool_(pool),
          format_(format),
          bytes_(length) {}

    Kind kind_;
    uint32_t usage_;
    uint32_t pool_;
    uint32_t format_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
};

// A texture of one of the uncompressed colour formats, with its mipmap levels. A render target's pixels
// are the back end's; its level bytes stay empty.
class QnDeviceTexture final : public QnDeviceResource {
  public:
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    uint32_t LevelCount() const { return static_cast<uint32_t>(levels_.size()); }
    uint32_t Usage() const { return usage_; }
    uint32_t Format() const { return format_; }
    bool IsRenderTarget() const { return (usage_ & D3DUSAGE_RENDERTARGET) != 0; }
    uint32_t LevelWidth(uint32_t level) const;
    uint32_t LevelHeight(uint32_t level) const;
    uint32_t Pitch(uint32_t level) const;

    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, uint32_t flags);
    HRESULT UnlockRect(uint32_t level);
    std::span<const uint8_t> LevelBytes(uint32_t level) const;

  private:
    friend class QnDevice;
    QnDeviceTexture(QnDevice& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                    uint32_t format);

    uint32_t width_;
    uint32_t height_;
    uint32_t usage_;
    uint32_t format_;
    std::vector<std::vector<uint8_t>> levels_;
    int32_t lockedLevel_ = -1;
};

class QnVertexDeclaration final : public QnDeviceResource {
  public:
    // The elements up to, not including, D3DDECL_END.
    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return elements_; }

  private:
    friend class QnDevice;
    QnVertexDeclaration(QnDevice& device, std::vector<D3DVERTEXELEMENT9> elements)
        : QnDeviceResource(device, Type::Declaration), elements_(std::move(elements)) {}
    std::vector<D3DVERTEXELEMENT9> elements_;
};

// A shader the device only binds: the real back end reads its source, the recording one ignores it.
class QnDeviceShader final : public QnDeviceResource {
  public:
    const std::vector<uint8_t>& Source() const { return source_; }

  private:
    friend class QnDevice;
    QnDeviceShader(QnDevice& device, std::vector<uint8_t> source)
        : QnDeviceResource(device, Type::Shader), source_(std::move(source)) {}
    std::vector<uint8_t> source_;
};

// Where each part of a vertex lies, from a vertex format or a declaration. Offsets of absent parts are -1.
struct QnVertexLayout {
    enum class Position { None, Xyz, Xyzw, Xyzrhw };

    Position position = Position::None;
    int32_t normal = -1;
    int32_t pointSize = -1;
    int32_t diffuse = -1;
    int32_t specular = -1;
    uint32_t texCoordCount = 0;
    std::array<int32_t, 8> texCoord{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<uint8_t, 8> texCoordSize{};
    // The bytes of one vertex the format describes (a stream's stride may be larger).
    uint32_t size = 0;

    static QnVertexLayout FromFvf(uint32_t fvf);
    static QnVertexLayout FromDeclaration(const std::vector<D3DVERTEXELEMENT9>& elements);
};

// The groups of state a back end may need to send again; the device marks them as they change.
enum QnDeviceDirty : uint32_t {
    // The view and projection matrices.
    QnDirtyTransforms = 1u << 0,
    QnDirtyLighting = 1u << 1,
    QnDirtyFog = 1u << 2,
    QnDirtyStages = 1u << 3,
    QnDirtyRaster = 1u << 4,
    QnDirtyPoints = 1u << 5,
    QnDirtyTextures = 1u << 6,
    QnDirtyVertices = 1u << 7,
    QnDirtyViewport = 1u << 8,
    QnDirtyTarget = 1u << 9,
    QnDirtyConstants = 1u << 10,
    // The world matrix, apart from the others: most draws change only it.
    QnDirtyWorld = 1u << 11,
    QnDirtyAll = 0xFFFFFFFFu,
};

struct QnStream {
    const QnDeviceBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t stride = 0;
};

constexpr uint32_t kQnMaxStages = 8;
constexpr uint32_t kQnMaxLights = 8;
constexpr uint32_t kQnVertexConstantCount = 256;

// Everything a draw depends on.
struct QnDeviceState {
    std::array<uint32_t, kQnRenderStateCount> renderStates{};
    tagQN_4DMATRIX world;
    tagQN_4DMATRIX view;
    tagQN_4DMATRIX projection;
    std::array<tagQN_4DMATRIX, kQnMaxStages> textureTransforms;
    uint32_t fvf = 0;
    const QnVertexDeclaration* declaration = nullptr;
    QnStream stream;
    const QnDeviceBuffer* indices = nullptr;
    const QnDeviceShader* vertexShader = nullptr;
    const QnDeviceShader* pixelShader = nullptr;
    std::array<std::array<float, 4>, kQnVertexConstantCount> vertexConstants{};
    std::array<const QnDeviceTexture*, kQnMaxStages> textures{};
    std::array<std::array<uint32_t, kQnStageStateCount>, kQnMaxStages> stageStates{};
    std::array<std::array<uint32_t, kQnSamplerStateCount>, kQnMaxStages> samplerStates{};
    std::array<D3DLIGHT9, kQnMaxLights> lights{};
    uint32_t enabledLights = 0;  // bit n: slot n
    D3DMATERIAL9 material;
    D3DVIEWPORT9 viewport;
    const QnDeviceTexture* renderTarget = nullptr;  // null: the back buffer
    bool inScene = false;
    // Groups changed since the back end last looked; it clears what it has sent.
    uint32_t dirty = QnDirtyAll;

    float RenderStateFloat(uint32_t state) const;
};

struct QnDraw {
    uint32_t type = D3DPT_TRIANGLELIST;
    bool indexed = false;
    // Vertex draws: the first vertex. Indexed draws: the first index.
    uint32_t start = 0;
    int32_t baseVertex = 0;
    uint32_t minIndex = 0;
    uint32_t vertexCount = 0;
    uint32_t primitiveCount = 0;
    // The vertices a draw from user memory brings (the stream is then unbound).
    std::span<const uint8_t> userVertices;
    uint32_t userStride = 0;
};

// Vertices (or indices) a draw of count primitives of the type reads.
uint32_t QnPrimitiveVertexCount(uint32_t type, uint32_t primitiveCount);

// One device call as a recording back end keeps it: the numbers as passed (a float state as its bits),
// the matrix or float values, the object passed, and at draws the bytes the draw read.
enum class QnDeviceCallKind : uint8_t {
    BeginScene,
    EndScene,
    Present,
    Clear,
    SetRenderState,
    SetTransform,
    SetFVF,
    SetVertexDeclaration,
    SetStreamSource,
    SetIndices,
    SetVertexShader,
    SetPixelShader,
    SetVertexShaderConstantF,
    SetTexture,
    SetTextureStageState,
    SetSamplerState,
    LightEnable,
    SetLight,
    SetMaterial,
    SetViewport,
    SetRenderTarget,
    DrawPrimitive,
    DrawIndexedPrimitive,
    DrawPrimitiveUP,
    ShowCursor,
    SetCursorPosition,
};

struct QnDeviceCall {
    QnDeviceCallKind kind{};
    std::vector<uint32_t> args;
    std::vector<float> values;
    const void* object = nullptr;
    D3DLIGHT9 light;
    D3DMATERIAL9 material;
    D3DVIEWPORT9 viewport;
    std::vector<uint8_t> vertices;
    std::vector<uint8_t> indices;
    // What a draw answered: a draw the device refused stays apart from one it drew.
    HRESULT result = D3D_OK;
};

struct QnDeviceCaps {
    uint32_t maxTextureStages = kQnMaxStages;
    uint32_t maxActiveLights = kQnMaxLights;
    uint32_t maxTextureSize = 4096;
    // The most one buffer, or one texture's top level, may take: larger ones are refused, not attempted.
    uint64_t maxResourceBytes = uint64_t{64} << 20;
};

// What a device draws with.
class QnDeviceBackEnd {
  public:
    virtual ~QnDeviceBackEnd() = default;

    virtual QnDeviceCaps Caps() const = 0;
    // The list every call is appended to, or null when the back end does not record.
    virtual std::vector<QnDeviceCall>* CallLog() { return nullptr; }
    // A back end may refuse a creation or a lock (the recording one does on demand).
    virtual bool MayCreate() { return true; }
    virtual bool MayLock() { return true; }

    virtual void Clear(QnDeviceState& state, uint32_t flags, D3DCOLOR colour, float z,
                       const D3DRECT* rect) = 0;
    virtual void Draw(QnDeviceState& state, const QnDraw& draw) = 0;
    virtual void Present() = 0;
    // The back buffer takes a new size; false when it cannot.
    virtual bool Reset(uint32_t width, uint32_t height, bool windowed) = 0;
    // The resource goes: the back end frees its own object for it.
    virtual void Release(QnDeviceResource& /*resource*/) {}
    // The pixels of the back buffer (target null) or of a render target, top row first, as A8R8G8B8.
    virtual bool ReadPixels(const QnDeviceTexture* target, std::vector<uint32_t>& argb, uint32_t& width,
                            uint32_t& height) = 0;
    // The full-screen modes of the display the device shows on.
    virtual std::vector<tagQN_DISPLAYMODE> DisplayModes() const = 0;
    // The refresh rate of the display shown on now, 0 when unknown.
    virtual uint32_t RefreshRate() const = 0;
    virtual void ShowCursor(bool /*show*/) {}
    virtual void SetCursorPosition(int32_t /*x*/, int32_t /*y*/) {}
};

class QnDevice {
  public:
    QnDevice(std::unique_ptr<QnDeviceBackEnd> backEnd, uint32_t width, uint32_t height);
    ~QnDevice();
    QnDevice(const QnDevice&) = delete;
    QnDevice& operator=(const QnDevice&) = delete;

    QnDeviceBackEnd& BackEnd() { return *backEnd_; }
    const QnDeviceBackEnd& BackEnd() const { return *backEnd_; }
    const QnDeviceState& State() const { return state_; }
    const QnDeviceCaps& Caps() const { return caps_; }
    uint32_t BackBufferWidth() const { return width_; }
    uint32_t BackBufferHeight() const { return height_; }
    // A new back-buffer size (device reset): every state returns to its default.
    bool Reset(uint32_t width, uint32_t height, bool windowed);

    std::unique_ptr<QnDeviceBuffer> CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                       uint32_t pool);
    std::unique_ptr<QnDeviceBuffer> CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                                      uint32_t pool);
    std::unique_ptr<QnDeviceTexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                   uint32_t usage, uint32_t format, uint32_t pool);
    std::unique_ptr<QnVertexDeclaration> CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements);
    std::unique_ptr<QnDeviceShader> CreateShader(std::vector<uint8_t> source);

    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Present(const void* sourceRect = nullptr, const void* destRect = nullptr,
                    const void* window = nullptr, const void* region = nullptr);
    // Clears the viewport, or the given rectangles within it.
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR colour, float z,
                  uint32_t stencil);

    HRESULT SetRenderState(uint32_t state, uint32_t value);
    HRESULT GetRenderState(uint32_t state, uint32_t* value) const;
    HRESULT SetTransform(uint32_t type, const tagQN_4DMATRIX* matrix);
    HRESULT GetTransform(uint32_t type, tagQN_4DMATRIX* matrix) const;
    HRESULT SetFVF(uint32_t fvf);
    HRESULT GetFVF(uint32_t* fvf) const;
    HRESULT SetVertexDeclaration(const QnVertexDeclaration* declaration);
    HRESULT SetStreamSource(uint32_t stream, const QnDeviceBuffer* buffer, uint32_t offset, uint32_t stride);
    HRESULT SetIndices(const QnDeviceBuffer* indices);
    HRESULT SetVertexShader(const QnDeviceShader* shader);
    HRESULT SetPixelShader(const QnDeviceShader* shader);
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* values, uint32_t count);
    HRESULT SetTexture(uint32_t stage, const QnDeviceTexture* texture);
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const;
    HRESULT SetSamplerState(uint32_t stage, uint32_t type, uint32_t value);
    HRESULT GetSamplerState(uint32_t stage, uint32_t type, uint32_t* value) const;
    HRESULT LightEnable(uint32_t index, int32_t enable);
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light);
    HRESULT GetLight(uint32_t index, D3DLIGHT9* light) const;
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT GetMaterial(D3DMATERIAL9* material) const;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
    // A render-target texture, or null for the back buffer (the viewport then covers the whole target).
    HRESULT SetRenderTarget(const QnDeviceTexture* target);

    HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    HRESULT DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                 uint32_t startIndex, uint32_t primitiveCount);
    HRESULT DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride);

    void ShowCursor(bool show);
    void SetCursorPosition(int32_t x, int32_t y, uint32_t flags);

  private:
    friend class QnDeviceResource;
    friend class QnDeviceBuffer;
    friend class QnDeviceTexture;

    void SetDefaults();
    void Forget(const QnDeviceResource& resource);
    QnDeviceCall* Record(QnDeviceCallKind kind, std::initializer_list<uint32_t> args = {},
                         const void* object = nullptr);
    void RecordDrawData(QnDeviceCall& call, const QnDraw& draw);
    // The draw's answer, kept in its recorded call.
    static HRESULT Answer(QnDeviceCall* call, HRESULT result);
    bool StreamReady() const;

    std::unique_ptr<QnDeviceBackEnd> backEnd_;
    QnDeviceCaps caps_;
    uint32_t width_;
    uint32_t height_;
    QnDeviceState state_;
};

// The recording back end: keeps every call, draws nothing, and fails creations and locks on demand. Its
// "back buffer" reads as the colour of the last clear of all of it.
class QnRecordingBackEnd final : public QnDeviceBackEnd {
  public:
    QnDeviceCaps Caps() const override { return caps; }
    std::vector<QnDeviceCall>* CallLog() override { return keepCalls ? &calls : nullptr; }
    bool MayCreate() override { return Take(failCreations); }
    bool MayLock() override { return Take(failLocks); }
    void Clear(QnDeviceState&, uint32_t flags, D3DCOLOR colour, float, const D3DRECT* rect) override;
    void Draw(QnDeviceState&, const QnDraw&) override {}
    void Present() override { ++presents; }
    bool Reset(uint32_t width, uint32_t height, bool windowed) override;
    bool ReadPixels(const QnDeviceTexture* target, std::vector<uint32_t>& argb, uint32_t& width,
                    uint32_t& height) override;
    std::vector<tagQN_DISPLAYMODE> DisplayModes() const override { return modes; }
    uint32_t RefreshRate() const override { return refreshRate; }

    std::vector<QnDeviceCall> calls;
    // Off, nothing is kept (a display-less run of the program, which would otherwise grow without end).
    bool keepCalls = true;
    std::vector<tagQN_DISPLAYMODE> modes{
        {800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 60, D3DFMT_X8R8G8B8}};
    uint32_t refreshRate = 60;
    QnDeviceCaps caps;
    // The next this many creations (or locks) fail.
    uint32_t failCreations = 0;
    uint32_t failLocks = 0;
    // Reset answers this.
    bool resetSucceeds = true;
    uint32_t presents = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    D3DCOLOR clearColour = 0;

  private:
    static bool Take(uint32_t& failures) {
        if (failures == 0) return true;
        --failures;
        return false;
    }
};
