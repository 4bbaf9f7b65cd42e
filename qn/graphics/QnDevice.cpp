/*
 * Implements a device with Direct3D 9 style calls on top of an exchangeable back end. Setters
 * check their arguments and store them in one shared QnDeviceState, many of them also marking
 * dirty bits for the back end; draws check their ranges and pass the state and a QnDraw on. Calls
 * that change or draw something are logged first if the back end keeps a log. Callers own the
 * resources while the state holds plain pointers to them, so a dying resource unbinds itself
 * through Forget, and the device must outlive its resources.
 */
#include "qn/graphics/QnDevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Render states are 32-bit words, so a float is stored as its bits: 1.0f becomes 0x3F800000.
// RenderStateFloat is the way back.
uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

std::vector<float> MatrixValues(const tagQN_4DMATRIX& matrix) {
    return std::vector<float>(&matrix.m[0][0], &matrix.m[0][0] + 16);
}

// A format with zero bits per pixel would give levels without bytes, so CreateTexture refuses it
// here.
bool IsColourFormat(uint32_t format) { return QnFormatBitsPerPixel(format) != 0; }

}  // namespace

// Counts the vertices, or the indices in an indexed draw, that the primitives use up: 4 triangles
// take 12 as a list and 6 as a strip or fan. An unknown type gives 0 just as no primitives do, and
// the draws refuse a 0.
uint32_t QnPrimitiveVertexCount(uint32_t type, uint32_t primitiveCount) {
    if (primitiveCount == 0) return 0;
    switch (type) {
        case D3DPT_POINTLIST:
            return primitiveCount;
        case D3DPT_LINELIST:
            return primitiveCount * 2;
        case D3DPT_LINESTRIP:
            return primitiveCount + 1;
        case D3DPT_TRIANGLELIST:
            return primitiveCount * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return primitiveCount + 2;
        default:
            return 0;
    }
}

// The index is not checked here, so state must be below kQnRenderStateCount.
float QnDeviceState::RenderStateFloat(uint32_t state) const {
    return std::bit_cast<float>(renderStates[state]);
}

// Resources.

QnDeviceResource::~QnDeviceResource() { device_->Forget(*this); }

// Gives a pointer into the buffer's own bytes, valid for writing until Unlock. One lock at a time
// is allowed, and draws refuse a buffer that is still locked.
HRESULT QnDeviceBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t /*flags*/) {
    if (!data || locked_) return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Zero for both means the whole buffer; a zero size with another offset is taken as it stands.
    if (size == 0 && offset == 0) size = Length();
    // Subtracting instead of adding offset and size keeps the test from wrapping. In a buffer of
    // 100 bytes, offset 40 with size 60 passes and size 61 does not.
    if (offset > Length() || size > Length() - offset) return D3DERR_INVALIDCALL;
    if (!Device().BackEnd().MayLock()) return D3DERR_INVALIDCALL;
    locked_ = true;
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT QnDeviceBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    // Touch comes at the unlock because the caller's writes are finished only then.
    Touch();
    return D3D_OK;
}

QnDeviceTexture::QnDeviceTexture(QnDevice& device, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t usage, uint32_t format)
    : QnDeviceResource(device, Type::Texture),
      width_(width),
      height_(height),
      usage_(usage),
      format_(format) {
    // Counts the levels down to 1 by 1, led by the longer side: 256 by 64 has 9, since 256 >> 8 is
    // still 1 and 256 >> 9 is 0.
    uint32_t most = 1;
    while ((width >> most) > 0 || (height >> most) > 0) ++most;
    // Zero asks for the full chain, and a number beyond it is cut down to it.
    if (levels == 0 || levels > most) levels = most;
    // A render target has a single level and gets no bytes here, which is why LockRect refuses it.
    if (IsRenderTarget()) levels = 1;
    levels_.resize(levels);
    if (!IsRenderTarget()) {
        for (uint32_t level = 0; level < levels; ++level)
            levels_[level].resize(Pitch(level) * LevelHeight(level));
    }
}

// The shorter side reaches zero first, so it is held at 1: level 8 of a 256 by 64 texture is 1 by
// 1.
uint32_t QnDeviceTexture::LevelWidth(uint32_t level) const { return std::max(1u, width_ >> level); }
uint32_t QnDeviceTexture::LevelHeight(uint32_t level) const { return std::max(1u, height_ >> level); }
// Rows are packed without padding: 64 pixels of 16 bits make a pitch of 128 bytes.
uint32_t QnDeviceTexture::Pitch(uint32_t level) const {
    return LevelWidth(level) * QnFormatBitsPerPixel(format_) / 8;
}

HRESULT QnDeviceTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, uint32_t /*flags*/) {
    // A lockedLevel_ of -1 means no lock. One level at a time can be locked in the whole texture,
    // not one per level.
    if (!locked || level >= LevelCount() || lockedLevel_ >= 0 || IsRenderTarget()) return D3DERR_INVALIDCALL;
    if (!Device().BackEnd().MayLock()) return D3DERR_INVALIDCALL;
    lockedLevel_ = static_cast<int32_t>(level);
    locked->pBits = levels_[level].data();
    locked->Pitch = static_cast<int32_t>(Pitch(level));
    return D3D_OK;
}

HRESULT QnDeviceTexture::UnlockRect(uint32_t level) {
    // The level has to be the one that was locked; another number leaves the lock in place.
    if (lockedLevel_ != static_cast<int32_t>(level)) return D3DERR_INVALIDCALL;
    lockedLevel_ = -1;
    Touch();
    return D3D_OK;
}

std::span<const uint8_t> QnDeviceTexture::LevelBytes(uint32_t level) const {
    // A level past the end gives an empty span, and so does a render target's level, whose bytes
    // were not allocated.
    if (level >= LevelCount()) return {};
    return levels_[level];
}

// Vertex layouts.

QnVertexLayout QnVertexLayout::FromFvf(uint32_t fvf) {
    // An FVF names the parts of a vertex but not their offsets, which follow from a fixed order.
    // Position, normal, diffuse and one two-float texture coordinate lie at 0, 12, 24 and 28, and
    // the vertex is 36 bytes.
    QnVertexLayout layout;
    uint32_t at = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
        case D3DFVF_XYZ:
            layout.position = Position::Xyz;
            at = 12;
            break;
        case D3DFVF_XYZW:
            layout.position = Position::Xyzw;
            at = 16;
            break;
        case D3DFVF_XYZRHW:
            layout.position = Position::Xyzrhw;
            at = 16;
            break;
        default:
            // Positions with blend weights: the weights follow the position and are skipped.
            if ((fvf & 0xE) >= 6) {
                layout.position = Position::Xyz;
                // The position code rises by 2 for each weight: D3DFVF_XYZB1 is 6, one weight, so
                // the next part starts at 16; the code 0xE means five weights and starts it at 32.
                at = 12 + 4 * (((fvf & 0xE) - 4) / 2);
            }
            break;
    }
    // Hands out the current offset and moves on by the part's size, so the order of the calls
    // below is the layout itself and must not change.
    auto take = [&at](uint32_t bytes) {
        const int32_t offset = static_cast<int32_t>(at);
        at += bytes;
        return offset;
    };
    if (fvf & D3DFVF_NORMAL) layout.normal = take(12);
    if (fvf & D3DFVF_PSIZE) layout.pointSize = take(4);
    if (fvf & D3DFVF_DIFFUSE) layout.diffuse = take(4);
    if (fvf & D3DFVF_SPECULAR) layout.specular = take(4);
    // The count field can hold more than 8, but the layout describes at most 8 sets.
    layout.texCoordCount = std::min(8u, (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    for (uint32_t i = 0; i < layout.texCoordCount; ++i) {
        static constexpr uint8_t kSizes[4] = {2, 3, 4, 1};
        // Each set has a two-bit size code from bit 16 up. The codes are not in order of size: 0
        // means two floats, 1 three, 2 four and 3 one.
        layout.texCoordSize[i] = kSizes[(fvf >> (16 + 2 * i)) & 3];
        layout.texCoord[i] = take(4u * layout.texCoordSize[i]);
    }
    layout.size = at;
    return layout;
}

QnVertexLayout QnVertexLayout::FromDeclaration(const std::vector<D3DVERTEXELEMENT9>& elements) {
    // Indexed by declaration type: one to four floats, then a packed colour of 4 bytes.
    static constexpr uint8_t kTypeBytes[5] = {4, 8, 12, 16, 4};
    QnVertexLayout layout;
    for (const D3DVERTEXELEMENT9& e : elements) {
        // The device takes stream 0 alone, and the size table ends at D3DCOLOR, so this test must
        // come before the table is read.
        if (e.Stream != 0 || e.Type > D3DDECLTYPE_D3DCOLOR) continue;
        const auto offset = static_cast<int32_t>(e.Offset);
        // The size is the furthest end among the elements, so they may come in any order: two
        // floats at offset 24 make it at least 32. Elements whose usage is ignored below still
        // count.
        layout.size = std::max<uint32_t>(layout.size, e.Offset + kTypeBytes[e.Type]);
        switch (e.Usage) {
            case D3DDECLUSAGE_POSITION:
                layout.position = e.Type == D3DDECLTYPE_FLOAT4 ? Position::Xyzw : Position::Xyz;
                break;
            case D3DDECLUSAGE_POSITIONT:
                layout.position = Position::Xyzrhw;
                break;
            case D3DDECLUSAGE_NORMAL:
                layout.normal = offset;
                break;
            case D3DDECLUSAGE_PSIZE:
                layout.pointSize = offset;
                break;
            // Usage index 0 is the diffuse colour, and other indices land in the specular one.
            case D3DDECLUSAGE_COLOR:
                (e.UsageIndex == 0 ? layout.diffuse : layout.specular) = offset;
                break;
            case D3DDECLUSAGE_TEXCOORD:
                // Only float types qualify, and type + 1 is then the number of floats:
                // D3DDECLTYPE_FLOAT2 is 1 and gives 2.
                if (e.UsageIndex < 8 && e.Type <= D3DDECLTYPE_FLOAT4) {
                    layout.texCoord[e.UsageIndex] = offset;
                    layout.texCoordSize[e.UsageIndex] = static_cast<uint8_t>(e.Type + 1);
                    // Takes the highest index plus one, so gaps are included: a declaration with
                    // just set 3 has a count of 4.
                    layout.texCoordCount = std::max<uint32_t>(layout.texCoordCount, e.UsageIndex + 1u);
                }
                break;
            default:
                break;
        }
    }
    return layout;
}

// The device.

QnDevice::QnDevice(std::unique_ptr<QnDeviceBackEnd> backEnd, uint32_t width, uint32_t height)
    : backEnd_(std::move(backEnd)), caps_(backEnd_->Caps()), width_(width), height_(height) {
    // The back end may offer more than the state has room for. Cutting the caps down here lets
    // LightEnable and the light calls check against the caps alone.
    caps_.maxTextureStages = std::min(caps_.maxTextureStages, kQnMaxStages);
    caps_.maxActiveLights = std::min(caps_.maxActiveLights, kQnMaxLights);
    backEnd_->Reset(width, height, true);
    SetDefaults();
}

QnDevice::~QnDevice() = default;

void QnDevice::SetDefaults() {
    // The old state is copied for the sake of inScene, which the new state takes over at the end.
    const QnDeviceState kept = state_;
    // A fresh state also drops the bound resources, shaders, textures and render target, not just
    // the values set below.
    state_ = QnDeviceState{};
    auto& rs = state_.renderStates;
    rs[D3DRS_ZENABLE] = 1;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = 2;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGSTART] = FloatBits(0.0f);
    rs[D3DRS_FOGEND] = FloatBits(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = 1;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_LOCALVIEWER] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MIN] = FloatBits(1.0f);
    rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
    rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (uint32_t stage = 0; stage < kQnMaxStages; ++stage) {
        auto& ts = state_.stageStates[stage];
        // Stage 0 multiplies the texture with the current colour, and the disabled stage 1 ends
        // the chain there.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the texture coordinate set of its own number until told otherwise.
        ts[D3DTSS_TEXCOORDINDEX] = stage;
        ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        auto& ss = state_.samplerStates[stage];
        ss[D3DSAMP_ADDRESSU] = ss[D3DSAMP_ADDRESSV] = ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    state_.material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    state_.material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    for (D3DLIGHT9& light : state_.lights) {
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
    }
    // Uses the device's size, so width_ and height_ must be up to date before SetDefaults runs.
    state_.viewport = {0, 0, width_, height_, 0.0f, 1.0f};
    state_.inScene = kept.inScene;
}

bool QnDevice::Reset(uint32_t width, uint32_t height, bool windowed) {
    // The back end goes first: if it refuses, the size, the state and the bindings stay as they
    // were.
    if (!backEnd_->Reset(width, height, windowed)) return false;
    width_ = width;
    height_ = height;
    // Must come before SetDefaults, which carries inScene over; a reset thus ends an open scene.
    state_.inScene = false;
    SetDefaults();
    return true;
}

void QnDevice::Forget(const QnDeviceResource& resource) {
    // The back end lets go of what it keeps for the resource before the state forgets the pointer.
    backEnd_->Release(const_cast<QnDeviceResource&>(resource));
    const void* gone = &resource;
    // What was bound is drawn without it: the back end looks at the state again.
    auto unbind = [this, gone](auto& pointer) {
        // Compares addresses, so one helper serves the differently typed pointers, and only a slot
        // that held this resource is cleared and marked dirty.
        if (pointer != gone) return;
        pointer = nullptr;
        state_.dirty |= QnDirtyTextures | QnDirtyVertices | QnDirtyTarget | QnDirtyViewport;
    };
    unbind(state_.declaration);
    unbind(state_.stream.buffer);
    unbind(state_.indices);
    unbind(state_.vertexShader);
    unbind(state_.pixelShader);
    unbind(state_.renderTarget);
    // A texture can sit in several stages at once, so the search does not stop at the first match.
    for (auto& texture : state_.textures) unbind(texture);
}

std::unique_ptr<QnDeviceBuffer> QnDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                             uint32_t pool) {
    // MayCreate is asked last, so a request with a bad length does not reach the back end.
    if (length == 0 || length > caps_.maxResourceBytes || !backEnd_->MayCreate()) return nullptr;
    return std::unique_ptr<QnDeviceBuffer>(
        new QnDeviceBuffer(*this, QnDeviceBuffer::Kind::Vertex, length, usage, fvf, pool));
}

std::unique_ptr<QnDeviceBuffer> QnDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format,
                                                            uint32_t pool) {
    if (length == 0 || length > caps_.maxResourceBytes ||
        (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) || !backEnd_->MayCreate()) {
        return nullptr;
    }
    return std::unique_ptr<QnDeviceBuffer>(
        new QnDeviceBuffer(*this, QnDeviceBuffer::Kind::Index, length, usage, format, pool));
}

std::unique_ptr<QnDeviceTexture> QnDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                         uint32_t usage, uint32_t format, uint32_t /*pool*/) {
    // The byte count is worked out in 64 bits: 65536 by 65536 in 32 bits would wrap to 0 and pass
    // the limit.
    if (width == 0 || height == 0 || width > caps_.maxTextureSize || height > caps_.maxTextureSize ||
        !IsColourFormat(format) ||
        uint64_t{width} * height * QnFormatBitsPerPixel(format) / 8 > caps_.maxResourceBytes ||
        !backEnd_->MayCreate()) {
        return nullptr;
    }
    return std::unique_ptr<QnDeviceTexture>(new QnDeviceTexture(*this, width, height, levels, usage, format));
}

std::unique_ptr<QnVertexDeclaration> QnDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements) {
    if (!elements || !backEnd_->MayCreate()) return nullptr;
    std::vector<D3DVERTEXELEMENT9> list;
    // Stream 0xFF marks the end of the caller's array and is not copied.
    for (; elements->Stream != 0xFF; ++elements) {
        // Stops a list that lacks its end mark: 64 elements are accepted, and a 65th refuses the
        // declaration.
        if (list.size() >= 64) return nullptr;
        list.push_back(*elements);
    }
    return std::unique_ptr<QnVertexDeclaration>(new QnVertexDeclaration(*this, std::move(list)));
}

std::unique_ptr<QnDeviceShader> QnDevice::CreateShader(std::vector<uint8_t> source) {
    if (!backEnd_->MayCreate()) return nullptr;
    return std::unique_ptr<QnDeviceShader>(new QnDeviceShader(*this, std::move(source)));
}

// Answers null when the back end keeps no log, so callers test the result before adding details.
// The pointer leads into the log's vector and holds only until the next call is recorded, which
// may move the entries. Most calls record before checking their arguments, so refused ones are
// logged too.
QnDeviceCall* QnDevice::Record(QnDeviceCallKind kind, std::initializer_list<uint32_t> args,
                               const void* object) {
    std::vector<QnDeviceCall>* log = backEnd_->CallLog();
    if (!log) return nullptr;
    QnDeviceCall& call = log->emplace_back();
    call.kind = kind;
    call.args.assign(args);
    call.object = object;
    return &call;
}

HRESULT QnDevice::BeginScene() {
    Record(QnDeviceCallKind::BeginScene);
    // Scenes do not nest: a second BeginScene before EndScene is refused and leaves the scene
    // open.
    if (state_.inScene) return D3DERR_INVALIDCALL;
    state_.inScene = true;
    return D3D_OK;
}

HRESULT QnDevice::EndScene() {
    Record(QnDeviceCallKind::EndScene);
    if (!state_.inScene) return D3DERR_INVALIDCALL;
    state_.inScene = false;
    return D3D_OK;
}

HRESULT QnDevice::Present(const void*, const void*, const void*, const void*) {
    Record(QnDeviceCallKind::Present);
    backEnd_->Present();
    return D3D_OK;
}

HRESULT QnDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR colour, float z,
                        uint32_t stencil) {
    if (QnDeviceCall* call = Record(QnDeviceCallKind::Clear, {count, flags, colour, stencil})) {
        call->values = {z};
        // Rectangles follow the first four arguments, four numbers each, so rectangle i starts at
        // argument 4 + 4 * i.
        for (uint32_t i = 0; rects && i < count; ++i) {
            call->args.insert(call->args.end(),
                              {static_cast<uint32_t>(rects[i].x1), static_cast<uint32_t>(rects[i].y1),
                               static_cast<uint32_t>(rects[i].x2), static_cast<uint32_t>(rects[i].y2)});
        }
    }
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) == 0) return D3DERR_INVALIDCALL;
    // Without rectangles the back end gets one clear with a null rectangle; otherwise it gets one
    // clear for each.
    if (count == 0 || !rects) {
        backEnd_->Clear(state_, flags, colour, z, nullptr);
    } else {
        for (uint32_t i = 0; i < count; ++i) backEnd_->Clear(state_, flags, colour, z, &rects[i]);
    }
    return D3D_OK;
}

HRESULT QnDevice::SetRenderState(uint32_t state, uint32_t value) {
    Record(QnDeviceCallKind::SetRenderState, {state, value});
    if (state >= kQnRenderStateCount) return D3DERR_INVALIDCALL;
    // Setting the value already held succeeds without marking anything dirty, which spares the
    // back end work; the call has been logged all the same.
    if (state_.renderStates[state] == value) return D3D_OK;
    state_.renderStates[state] = value;
    // Sorts the state into the group that depends on it. A state without a case falls to
    // QnDirtyRaster, so a new one that affects fog, lighting, stages or points needs its own case.
    switch (state) {
        case D3DRS_FOGENABLE:
        case D3DRS_FOGCOLOR:
        case D3DRS_FOGTABLEMODE:
        case D3DRS_FOGSTART:
        case D3DRS_FOGEND:
        case D3DRS_FOGDENSITY:
        case D3DRS_RANGEFOGENABLE:
        case D3DRS_FOGVERTEXMODE:
            state_.dirty |= QnDirtyFog;
            break;
        case D3DRS_LIGHTING:
        case D3DRS_AMBIENT:
        case D3DRS_SPECULARENABLE:
        case D3DRS_COLORVERTEX:
        case D3DRS_LOCALVIEWER:
        case D3DRS_NORMALIZENORMALS:
        case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_SPECULARMATERIALSOURCE:
        case D3DRS_AMBIENTMATERIALSOURCE:
        case D3DRS_EMISSIVEMATERIALSOURCE:
            state_.dirty |= QnDirtyLighting;
            break;
        case D3DRS_TEXTUREFACTOR:
            state_.dirty |= QnDirtyStages;
            break;
        case D3DRS_POINTSIZE:
        case D3DRS_POINTSIZE_MIN:
        case D3DRS_POINTSIZE_MAX:
        case D3DRS_POINTSPRITEENABLE:
        case D3DRS_POINTSCALEENABLE:
        case D3DRS_POINTSCALE_A:
        case D3DRS_POINTSCALE_B:
        case D3DRS_POINTSCALE_C:
            state_.dirty |= QnDirtyPoints;
            break;
        default:
            state_.dirty |= QnDirtyRaster;
            break;
    }
    return D3D_OK;
}

HRESULT QnDevice::GetRenderState(uint32_t state, uint32_t* value) const {
    if (state >= kQnRenderStateCount || !value) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return D3D_OK;
}

namespace {

// Gives the place where a transform is kept, or null for a type the device does not hold.
// SetTransform and GetTransform share it, so both accept the same types.
tagQN_4DMATRIX* TransformSlot(QnDeviceState& state, uint32_t type) {
    if (type == D3DTS_WORLD) return &state.world;
    if (type == D3DTS_VIEW) return &state.view;
    if (type == D3DTS_PROJECTION) return &state.projection;
    if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7)
        return &state.textureTransforms[type - D3DTS_TEXTURE0];
    return nullptr;
}

}  // namespace

HRESULT QnDevice::SetTransform(uint32_t type, const tagQN_4DMATRIX* matrix) {
    // The matrix is copied into the log before the type is checked, and a null matrix leaves the
    // logged values empty.
    if (QnDeviceCall* call = Record(QnDeviceCallKind::SetTransform, {type})) {
        if (matrix) call->values = MatrixValues(*matrix);
    }
    tagQN_4DMATRIX* slot = TransformSlot(state_, type);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    *slot = *matrix;
    // World has its own bit apart from view and projection, and texture transforms belong to the
    // stages.
    state_.dirty |= type == D3DTS_WORLD                                ? QnDirtyWorld
                    : type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7 ? QnDirtyStages
                                                                       : QnDirtyTransforms;
    return D3D_OK;
}

HRESULT QnDevice::GetTransform(uint32_t type, tagQN_4DMATRIX* matrix) const {
    // The cast lets the lookup serve a const method; the slot is only read.
    const tagQN_4DMATRIX* slot = TransformSlot(const_cast<QnDeviceState&>(state_), type);
    if (!slot || !matrix) return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT QnDevice::SetFVF(uint32_t fvf) {
    Record(QnDeviceCallKind::SetFVF, {fvf});
    state_.fvf = fvf;
    // The vertex format comes from either an FVF or a declaration, so setting the FVF drops the
    // declaration.
    state_.declaration = nullptr;
    state_.dirty |= QnDirtyVertices;
    return D3D_OK;
}

HRESULT QnDevice::GetFVF(uint32_t* fvf) const {
    if (!fvf) return D3DERR_INVALIDCALL;
    *fvf = state_.declaration ? 0 : state_.fvf;
    return D3D_OK;
}

HRESULT QnDevice::SetVertexDeclaration(const QnVertexDeclaration* declaration) {
    Record(QnDeviceCallKind::SetVertexDeclaration, {}, declaration);
    // The FVF stays stored beneath the declaration. GetFVF answers 0 while one is bound, and
    // binding null brings the old FVF back into use.
    state_.declaration = declaration;
    state_.dirty |= QnDirtyVertices;
    return D3D_OK;
}

HRESULT QnDevice::SetStreamSource(uint32_t stream, const QnDeviceBuffer* buffer, uint32_t offset,
                                  uint32_t stride) {
    Record(QnDeviceCallKind::SetStreamSource, {stream, offset, stride}, buffer);
    // A null buffer is allowed and unbinds the stream, but an index buffer is refused.
    if (stream != 0 || (buffer && buffer->kind() != QnDeviceBuffer::Kind::Vertex)) return D3DERR_INVALIDCALL;
    state_.stream = {buffer, offset, stride};
    state_.dirty |= QnDirtyVertices;
    return D3D_OK;
}

HRESULT QnDevice::SetIndices(const QnDeviceBuffer* indices) {
    Record(QnDeviceCallKind::SetIndices, {}, indices);
    if (indices && indices->kind() != QnDeviceBuffer::Kind::Index) return D3DERR_INVALIDCALL;
    state_.indices = indices;
    return D3D_OK;
}

HRESULT QnDevice::SetVertexShader(const QnDeviceShader* shader) {
    Record(QnDeviceCallKind::SetVertexShader, {}, shader);
    state_.vertexShader = shader;
    state_.dirty |= QnDirtyVertices;
    return D3D_OK;
}

HRESULT QnDevice::SetPixelShader(const QnDeviceShader* shader) {
    Record(QnDeviceCallKind::SetPixelShader, {}, shader);
    state_.pixelShader = shader;
    return D3D_OK;
}

HRESULT QnDevice::SetVertexShaderConstantF(uint32_t start, const float* values, uint32_t count) {
    if (QnDeviceCall* call = Record(QnDeviceCallKind::SetVertexShaderConstantF, {start, count})) {
        // The count has not been checked yet, so the logged copy is cut to the size of the
        // register table.
        if (values) call->values.assign(values, values + 4 * size_t{std::min(count, kQnVertexConstantCount)});
    }
    // Subtracting start from the table's size avoids the wrap that start + count could have.
    if (!values || start > kQnVertexConstantCount || count > kQnVertexConstantCount - start) {
        return D3DERR_INVALIDCALL;
    }
    // A register is four floats, or 16 bytes, so count is in registers and not in floats.
    std::memcpy(state_.vertexConstants[start].data(), values, 16 * static_cast<size_t>(count));
    state_.dirty |= QnDirtyConstants;
    return D3D_OK;
}

HRESULT QnDevice::SetTexture(uint32_t stage, const QnDeviceTexture* texture) {
    Record(QnDeviceCallKind::SetTexture, {stage}, texture);
    if (stage >= kQnMaxStages) return D3DERR_INVALIDCALL;
    state_.textures[stage] = texture;
    state_.dirty |= QnDirtyTextures;
    return D3D_OK;
}

HRESULT QnDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    Record(QnDeviceCallKind::SetTextureStageState, {stage, type, value});
    if (stage >= kQnMaxStages || type >= kQnStageStateCount) return D3DERR_INVALIDCALL;
    state_.stageStates[stage][type] = value;
    state_.dirty |= QnDirtyStages;
    return D3D_OK;
}

HRESULT QnDevice::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const {
    if (stage >= kQnMaxStages || type >= kQnStageStateCount || !value) return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return D3D_OK;
}

HRESULT QnDevice::SetSamplerState(uint32_t stage, uint32_t type, uint32_t value) {
    Record(QnDeviceCallKind::SetSamplerState, {stage, type, value});
    if (stage >= kQnMaxStages || type >= kQnSamplerStateCount) return D3DERR_INVALIDCALL;
    state_.samplerStates[stage][type] = value;
    state_.dirty |= QnDirtyTextures;
    return D3D_OK;
}

HRESULT QnDevice::GetSamplerState(uint32_t stage, uint32_t type, uint32_t* value) const {
    if (stage >= kQnMaxStages || type >= kQnSamplerStateCount || !value) return D3DERR_INVALIDCALL;
    *value = state_.samplerStates[stage][type];
    return D3D_OK;
}

HRESULT QnDevice::LightEnable(uint32_t index, int32_t enable) {
    Record(QnDeviceCallKind::LightEnable, {index, static_cast<uint32_t>(enable)});
    // The limit is the cap as reduced in the constructor, and it also bounds the bit shifted
    // below.
    if (index >= caps_.maxActiveLights) return D3DERR_INVALIDCALL;
    if (enable) {
        // One bit per light: enabling light 2 sets 0x4. The light's values are kept apart, so
        // switching it off and on again does not lose them.
        state_.enabledLights |= 1u << index;
    } else {
        state_.enabledLights &= ~(1u << index);
    }
    state_.dirty |= QnDirtyLighting;
    return D3D_OK;
}

HRESULT QnDevice::SetLight(uint32_t index, const D3DLIGHT9* light) {
    if (QnDeviceCall* call = Record(QnDeviceCallKind::SetLight, {index})) {
        if (light) call->light = *light;
    }
    if (index >= caps_.maxActiveLights || !light) return D3DERR_INVALIDCALL;
    state_.lights[index] = *light;
    state_.dirty |= QnDirtyLighting;
    return D3D_OK;
}

HRESULT QnDevice::GetLight(uint32_t index, D3DLIGHT9* light) const {
    if (index >= caps_.maxActiveLights || !light) return D3DERR_INVALIDCALL;
    *light = state_.lights[index];
    return D3D_OK;
}

HRESULT QnDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (QnDeviceCall* call = Record(QnDeviceCallKind::SetMaterial)) {
        if (material) call->material = *material;
    }
    if (!material) return D3DERR_INVALIDCALL;
    state_.material = *material;
    state_.dirty |= QnDirtyLighting;
    return D3D_OK;
}

HRESULT QnDevice::GetMaterial(D3DMATERIAL9* material) const {
    if (!material) return D3DERR_INVALIDCALL;
    *material = state_.material;
    return D3D_OK;
}

HRESULT QnDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (QnDeviceCall* call = Record(QnDeviceCallKind::SetViewport)) {
        if (viewport) call->viewport = *viewport;
    }
    // A viewport without area is refused and the old one stays.
    if (!viewport || viewport->Width == 0 || viewport->Height == 0) return D3DERR_INVALIDCALL;
    state_.viewport = *viewport;
    state_.dirty |= QnDirtyViewport;
    return D3D_OK;
}

HRESULT QnDevice::GetViewport(D3DVIEWPORT9* viewport) const {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return D3D_OK;
}

HRESULT QnDevice::SetRenderTarget(const QnDeviceTexture* target) {
    Record(QnDeviceCallKind::SetRenderTarget, {}, target);
    // Null is valid and means the device's own picture.
    if (target && !target->IsRenderTarget()) return D3DERR_INVALIDCALL;
    state_.renderTarget = target;
    // A new target resets the viewport to its full size, so a caller who wants a smaller one must
    // call SetViewport after this.
    state_.viewport = {0,    0,   target ? target->Width() : width_, target ? target->Height() : height_,
                       0.0f, 1.0f};
    state_.dirty |= QnDirtyTarget | QnDirtyViewport;
    return D3D_OK;
}

bool QnDevice::StreamReady() const {
    // A stride of 0 would make the length check in DrawPrimitive meaningless, and a locked buffer
    // may be half written.
    return state_.stream.buffer && state_.stream.stride > 0 && !state_.stream.buffer->IsLocked();
}

// Copies the bytes a draw reads into its log entry, since the buffers may change or go away later.
// For draws from buffers, the stream must be bound, and for indexed ones the index buffer too; the
// draw methods check that before coming here.
void QnDevice::RecordDrawData(QnDeviceCall& call, const QnDraw& draw) {
    auto copy = [](std::vector<uint8_t>& into, std::span<const uint8_t> bytes, uint64_t from,
                   uint64_t count) {
        // A range that starts past the end copies nothing, and one that runs over it is cut short.
        if (from >= bytes.size()) return;
        count = std::min<uint64_t>(count, bytes.size() - from);
        into.assign(bytes.begin() + static_cast<ptrdiff_t>(from),
                    bytes.begin() + static_cast<ptrdiff_t>(from + count));
    };
    if (!draw.userVertices.empty()) {
        call.vertices.assign(draw.userVertices.begin(), draw.userVertices.end());
        return;
    }
    const QnStream& stream = state_.stream;
    const uint64_t stride = stream.stride;
    if (!draw.indexed) {
        // With offset 0, stride 32, start 10 and 3 vertices, this copies bytes 320 to 415.
        copy(call.vertices, stream.buffer->Bytes(), stream.offset + stride * draw.start,
             stride * draw.vertexCount);
        return;
    }
    // The base may be negative: -10 with a lowest index of 4 would be vertex -6, and it is held at
    // 0.
    const uint64_t first =
        static_cast<uint64_t>(std::max<int64_t>(0, int64_t{draw.baseVertex} + draw.minIndex));
    copy(call.vertices, stream.buffer->Bytes(), stream.offset + stride * first, stride * draw.vertexCount);
    const uint64_t indexBytes = state_.indices->Format() == D3DFMT_INDEX32 ? 4 : 2;
    // Here start counts indices, and the count follows from the primitives: 12 triangles in a list
    // are 36 indices, or 72 bytes of 16 bits each.
    copy(call.indices, state_.indices->Bytes(), indexBytes * draw.start,
         indexBytes * QnPrimitiveVertexCount(draw.type, draw.primitiveCount));
}

// Notes the result in the log entry, if there is one, and passes it through, so that a draw's
// return and its logged result agree.
HRESULT QnDevice::Answer(QnDeviceCall* call, HRESULT result) {
    if (call) call->result = result;
    return result;
}

HRESULT QnDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    QnDeviceCall* call = Record(QnDeviceCallKind::DrawPrimitive, {type, startVertex, primitiveCount});
    QnDraw draw;
    draw.type = type;
    draw.start = startVertex;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = QnPrimitiveVertexCount(type, primitiveCount);
    if (draw.vertexCount == 0 || !StreamReady()) return Answer(call, D3DERR_INVALIDCALL);
    // The end is computed in 64 bits so that large arguments cannot wrap to a small number. With
    // stride 32, start 10 and 3 vertices it is 416, which may equal the buffer's length but not
    // pass it.
    const uint64_t end =
        state_.stream.offset + uint64_t{state_.stream.stride} * (uint64_t{startVertex} + draw.vertexCount);
    if (end > state_.stream.buffer->Length()) return Answer(call, D3DERR_INVALIDCALL);
    // The data is copied after the checks, so a refused draw is logged with its arguments and no
    // bytes.
    if (call) RecordDrawData(*call, draw);
    backEnd_->Draw(state_, draw);
    return Answer(call, D3D_OK);
}

HRESULT QnDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex,
                                       uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) {
    QnDeviceCall* call =
        Record(QnDeviceCallKind::DrawIndexedPrimitive,
               {type, static_cast<uint32_t>(baseVertex), minIndex, vertexCount, startIndex, primitiveCount});
    QnDraw draw;
    draw.type = type;
    draw.indexed = true;
    // In an indexed draw start is the first index; DrawPrimitive uses the same field for the first
    // vertex.
    draw.start = startIndex;
    draw.baseVertex = baseVertex;
    draw.minIndex = minIndex;
    draw.vertexCount = vertexCount;
    draw.primitiveCount = primitiveCount;
    const uint32_t indexCount = QnPrimitiveVertexCount(type, primitiveCount);
    if (indexCount == 0 || !StreamReady() || !state_.indices || state_.indices->IsLocked()) {
        return Answer(call, D3DERR_INVALIDCALL);
    }
    const uint64_t indexBytes = state_.indices->Format() == D3DFMT_INDEX32 ? 4 : 2;
    // With 16-bit indices, start 6 and 36 more need 2 * 42 = 84 bytes in the index buffer.
    if (indexBytes * (uint64_t{startIndex} + indexCount) > state_.indices->Length())
        return Answer(call, D3DERR_INVALIDCALL);
    if (call) RecordDrawData(*call, draw);
    backEnd_->Draw(state_, draw);
    return Answer(call, D3D_OK);
}

HRESULT QnDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices,
                                  uint32_t stride) {
    QnDeviceCall* call = Record(QnDeviceCallKind::DrawPrimitiveUP, {type, primitiveCount, stride});
    QnDraw draw;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = QnPrimitiveVertexCount(type, primitiveCount);
    if (draw.vertexCount == 0 || !vertices || stride == 0) return Answer(call, D3DERR_INVALIDCALL);
    // A view of the caller's memory, not a copy, so it is good only during this call; the log
    // takes its own copy.
    draw.userVertices = {static_cast<const uint8_t*>(vertices), size_t{stride} * draw.vertexCount};
    draw.userStride = stride;
    if (call) RecordDrawData(*call, draw);
    // As on the device it stands for, a draw from user memory leaves stream 0 unbound.
    state_.stream = {};
    backEnd_->Draw(state_, draw);
    // Marked after the draw, so the bit is set when the next draw finds the stream gone.
    state_.dirty |= QnDirtyVertices;
    return Answer(call, D3D_OK);
}

void QnDevice::ShowCursor(bool show) {
    Record(QnDeviceCallKind::ShowCursor, {show ? 1u : 0u});
    backEnd_->ShowCursor(show);
}

void QnDevice::SetCursorPosition(int32_t x, int32_t y, uint32_t flags) {
    Record(QnDeviceCallKind::SetCursorPosition, {static_cast<uint32_t>(x), static_cast<uint32_t>(y), flags});
    backEnd_->SetCursorPosition(x, y);
}

// The recording back end.

void QnRecordingBackEnd::Clear(QnDeviceState& state, uint32_t flags, D3DCOLOR colour, float,
                               const D3DRECT* rect) {
    const D3DVIEWPORT9& v = state.viewport;
    // The recording back end keeps one colour instead of pixels, so only a clear that covers the
    // whole picture can change it. Clears of a rectangle, of a smaller viewport or of a texture
    // target leave it alone.
    const bool whole = !rect && v.X == 0 && v.Y == 0 && v.Width == width && v.Height == height;
    if ((flags & D3DCLEAR_TARGET) && whole && !state.renderTarget) clearColour = colour;
}

bool QnRecordingBackEnd::Reset(uint32_t newWidth, uint32_t newHeight, bool) {
    // With resetSucceeds false the old size stays, which lets a caller play through a device that
    // refuses to reset.
    if (!resetSucceeds) return false;
    width = newWidth;
    height = newHeight;
    return true;
}

bool QnRecordingBackEnd::ReadPixels(const QnDeviceTexture* target, std::vector<uint32_t>& argb,
                                    uint32_t& outWidth, uint32_t& outHeight) {
    // There are no pixels for a texture target, so reading one fails and leaves the outputs
    // untouched.
    if (target) return false;
    outWidth = width;
    outHeight = height;
    // The picture is the last full clear's colour throughout; draws do not show in it.
    argb.assign(size_t{width} * height, clearColour);
    return true;
}
