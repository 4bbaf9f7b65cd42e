/*
 * Supplies Direct3D 9 numbers, structs and small constexpr helpers in portable C++ whose one
 * include is <cstdint>, so that code can name device values without the Windows headers. Plain
 * integers carry flags and results, enums carry the numbered states, and the structs carry lights,
 * materials, viewports, locked surfaces and vertex elements. Nothing here holds state or calls a
 * device. The numbers are a contract with every caller that passes them as bare integers, so a
 * changed value or struct layout alters meaning without any compile error.
 */
#pragma once

#include <cstdint>

// The values of the engine's device calls, shared with the engine's files that name them (state blocks,
// resource definers). Callers pass render states, transforms, vertex formats and the rest by number, with
// the meanings a Direct3D 9 device gives them; these are the numbers the client uses, under their
// customary names.

using HRESULT = int32_t;
constexpr HRESULT D3D_OK = 0;
// The top bit marks a failure. The cast turns 0x8876086C into a negative int32_t, which is what
// the sign tests below rely on.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
// Any non-negative result counts as success, so a code such as 1 passes here although it differs
// from D3D_OK.
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

using D3DCOLOR = uint32_t;
// Each channel is cut to its low 8 bits so that it cannot spill into its neighbour: (255, 0x12,
// 0x34, 0x56) gives 0xFF123456, while a channel of 256 wraps to 0 and is not clamped to 255.
constexpr D3DCOLOR D3DCOLOR_ARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Render states.
enum D3DRENDERSTATETYPE : uint32_t {
    // The numbering has gaps, so each value is written out; an enumerator added without one would
    // take the previous value plus 1.
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // Direct3D takes fog start, end and density as floats whose bits travel in the 32-bit state
    // value: 1.0f is passed as 0x3F800000, not as the integer 1. The point size and point scale
    // states work the same way.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_POINTSIZE = 154,
    D3DRS_POINTSIZE_MIN = 155,
    D3DRS_POINTSPRITEENABLE = 156,
    D3DRS_POINTSCALEENABLE = 157,
    D3DRS_POINTSCALE_A = 158,
    D3DRS_POINTSCALE_B = 159,
    D3DRS_POINTSCALE_C = 160,
    D3DRS_POINTSIZE_MAX = 166,
    // A bit mask: 1 red, 2 green, 4 blue, 8 alpha, so 0xF writes all four channels.
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
};
// One past the highest render-state number.
constexpr uint32_t kQnRenderStateCount = 256;

// Factors start at 1, so a zero-filled state block holds no valid factor. With SRCALPHA,
// INVSRCALPHA and the ADD operation, a source alpha of 0.25 gives 0.25 of the source plus 0.75 of
// the destination.
enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
};
enum D3DBLENDOP : uint32_t {
    D3DBLENDOP_ADD = 1,
    D3DBLENDOP_SUBTRACT = 2,
    D3DBLENDOP_REVSUBTRACT = 3,
    D3DBLENDOP_MIN = 4,
    D3DBLENDOP_MAX = 5,
};
// The new value stands on the left, the stored or reference value on the right. Each number less 1
// is a mask of less (1), equal (2) and greater (4): LESSEQUAL is 4, and 3 = 1 + 2.
enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};
// Names the winding that is thrown away, not the one that is kept.
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
// LINEAR works from fog start and end, the two EXP modes from the density. With start 100 and end
// 300, a distance of 150 keeps (300 - 150) / 200 = 0.75 of the object's colour.
enum D3DFOGMODE : uint32_t { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };
enum D3DFILLMODE : uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum D3DMATERIALCOLORSOURCE : uint32_t { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

// Texture-stage states, operations and arguments.
enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
};
// One past D3DTSS_CONSTANT (32), so an array of this length can be indexed by the state number
// itself, gaps included.
constexpr uint32_t kQnStageStateCount = 33;
// DISABLE as a stage's colour operation also ends the chain, so later stages have no effect.
// ADDSIGNED subtracts a half from the sum: 0.75 and 0.5 give 0.75.
enum D3DTEXTUREOP : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDCURRENTALPHA = 16,
};
constexpr uint32_t D3DTA_DIFFUSE = 0;
constexpr uint32_t D3DTA_CURRENT = 1;
constexpr uint32_t D3DTA_TEXTURE = 2;
constexpr uint32_t D3DTA_TFACTOR = 3;
constexpr uint32_t D3DTA_SPECULAR = 4;
// An argument is one source number in the low 4 bits with modifier bits added. 0x12 is the
// complement of the texture colour: masking with 0x0F leaves 2, D3DTA_TEXTURE. Compare sources
// only after masking.
constexpr uint32_t D3DTA_SELECTMASK = 0x0F;
constexpr uint32_t D3DTA_COMPLEMENT = 0x10;
constexpr uint32_t D3DTA_ALPHAREPLICATE = 0x20;

enum D3DSAMPLERSTATETYPE : uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};
// Direct3D 9 numbers its sampler states up to 13, beyond the ones named here, so 14 slots cover
// them all.
constexpr uint32_t kQnSamplerStateCount = 14;
enum D3DTEXTUREADDRESS : uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};
enum D3DTEXTUREFILTERTYPE : uint32_t {
    // As the mip filter, NONE turns mipmapping off and only the largest level in use is sampled.
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,
};

// Transforms: view, projection, the texture transforms of stages 0 to 7, and world matrix n at 256 + n.
enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE1 = 17,
    D3DTS_TEXTURE2 = 18,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
};

// Flexible vertex formats: which parts a vertex has, in this order in memory.
constexpr uint32_t D3DFVF_XYZ = 0x002;
// Positions already in screen space with the reciprocal of w; the device skips transforms and
// lighting for them.
constexpr uint32_t D3DFVF_XYZRHW = 0x004;
constexpr uint32_t D3DFVF_XYZW = 0x4002;
// Compare the masked value for equality instead of testing single bits: XYZW (0x4002) contains the
// XYZ bit (0x002), so a plain bit test takes one for the other.
constexpr uint32_t D3DFVF_POSITION_MASK = 0x400E;
constexpr uint32_t D3DFVF_NORMAL = 0x010;
constexpr uint32_t D3DFVF_PSIZE = 0x020;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_SPECULAR = 0x080;
constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
// The count is a number in bits 8 to 11, not a set of flags, so TEX1 | TEX2 means three sets. XYZ
// | NORMAL | DIFFUSE | TEX1 is 0x152, a vertex of 12 + 12 + 4 + 8 = 36 bytes.
constexpr uint32_t D3DFVF_TEX1 = 0x100;
constexpr uint32_t D3DFVF_TEX2 = 0x200;
// Texture coordinate set i has 2 floats unless bits 16 + 2i say otherwise: 1 three, 2 four, 3 one.
constexpr uint32_t D3DFVF_TEXCOORDSIZE3(uint32_t i) { return 1u << (16 + 2 * i); }
// Four floats in set 1 give 2 << 18 = 0x80000. The set number must stay within 0 to 7 for the two
// bits to fit.
constexpr uint32_t D3DFVF_TEXCOORDSIZE4(uint32_t i) { return 2u << (16 + 2 * i); }
constexpr uint32_t D3DFVF_TEXCOORDSIZE1(uint32_t i) { return 3u << (16 + 2 * i); }

// Six vertices make 2 triangles as a list but 4 as a strip or fan, since there each vertex after
// the second adds one.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 2;
constexpr uint32_t D3DCLEAR_STENCIL = 4;

constexpr uint32_t D3DLOCK_READONLY = 0x10;
constexpr uint32_t D3DLOCK_NOSYSLOCK = 0x800;
// NOOVERWRITE promises to leave data alone that pending draws may still read; DISCARD gives up the
// whole old content instead. Both are meant for dynamic buffers.
constexpr uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
constexpr uint32_t D3DLOCK_DISCARD = 0x2000;

constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1;
constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr uint32_t D3DUSAGE_POINTS = 0x40;
constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;

// DEFAULT resources have to be released before a device reset and made again after it; MANAGED
// ones are restored by the runtime.
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_A8 = 28,
    D3DFMT_L8 = 50,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
};
// Bits per pixel of a colour format; 0 for one the device does not know.
constexpr uint32_t QnFormatBitsPerPixel(uint32_t format) {
    // The unused X bits count towards the size. D16, the index formats and any unlisted number
    // give 0, so test the result before dividing by it. A row of 640 R5G6B5 pixels takes 640 * 16
    // / 8 = 1280 bytes.
    switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            return 32;
        case D3DFMT_R8G8B8:
            return 24;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        case D3DFMT_A4R4G4B4:
            return 16;
        case D3DFMT_A8:
        case D3DFMT_L8:
            return 8;
        default:
            return 0;
    }
}

enum D3DLIGHTTYPE : uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

struct D3DCOLORVALUE {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const D3DCOLORVALUE&) const = default;
};

struct D3DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const D3DVECTOR&) const = default;
};

struct D3DLIGHT9 {
    uint32_t Type = D3DLIGHT_DIRECTIONAL;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range = 0.0f;
    float Falloff = 0.0f;
    // Point and spot lights fade by 1 / (A0 + A1 * d + A2 * d * d): with A0 = 1, A1 = 0.5 and A2 =
    // 0, a distance of 2 halves the light. At least one factor must be above zero for these types;
    // directional lights ignore them.
    float Attenuation0 = 0.0f;
    float Attenuation1 = 0.0f;
    float Attenuation2 = 0.0f;
    float Theta = 0.0f;
    float Phi = 0.0f;
    bool operator==(const D3DLIGHT9&) const = default;
};
// 4 bytes of type, 3 colours of 16, 2 vectors of 12 and 7 floats make 4 + 48 + 24 + 28 = 104, with
// no padding.
static_assert(sizeof(D3DLIGHT9) == 104);

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power = 0.0f;
    bool operator==(const D3DMATERIAL9&) const = default;
};
static_assert(sizeof(D3DMATERIAL9) == 68);

struct D3DVIEWPORT9 {
    uint32_t X = 0;
    uint32_t Y = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
    bool operator==(const D3DVIEWPORT9&) const = default;
};

struct D3DRECT {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

// Pitch is the distance in bytes from one row to the next and may exceed the pixel bytes of a row,
// so step by Pitch and not by width. pBits is good only until the unlock.
struct D3DLOCKED_RECT {
    int32_t Pitch = 0;
    void* pBits = nullptr;
};

// Vertex declarations: one element per input of stream data, ended by D3DDECL_END.
enum D3DDECLTYPE : uint8_t {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UNUSED = 17,
};
enum D3DDECLUSAGE : uint8_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
};
// Offset counts bytes from the start of the vertex within its stream. A position, normal, colour
// and texture coordinate packed in that order sit at 0, 12, 24 and 28.
struct D3DVERTEXELEMENT9 {
    uint16_t Stream = 0;
    uint16_t Offset = 0;
    uint8_t Type = D3DDECLTYPE_FLOAT3;
    uint8_t Method = 0;
    uint8_t Usage = D3DDECLUSAGE_POSITION;
    uint8_t UsageIndex = 0;
    bool operator==(const D3DVERTEXELEMENT9&) const = default;
};
// A declaration carries no length, so code that walks one stops at this element; leaving it out
// lets the walk run past the array.
constexpr D3DVERTEXELEMENT9 D3DDECL_END{0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
