/*
 * Reads and writes a model as a flat list of frames, each with its transform, box, attributes and
 * meshes. ReadModelFile checks the header, then reads frame by frame and leaves each mesh to
 * ReadMesh; bone references to frames are checked last, when all frames are known. A failure
 * anywhere drops the whole model. The format has no field tags, so WriteModelFile must emit
 * exactly the order the reader takes, and a change to one side needs the same change to the other.
 */
#include "qn/formats/ModelFile.h"

#include "qn/formats/ByteStream.h"

namespace {

constexpr uint32_t kMagic = 0x54454451;  // "QDET"
// 65536 vertices is as many as a 16-bit index can address, and 64 bones fit the single byte an
// influence uses for each bone.
constexpr uint32_t kMaxFrames = 4096, kMaxAttributes = 64, kMaxMeshes = 64, kMaxVertices = 65536;
constexpr uint32_t kMaxIndices = 1u << 20, kMaxTextures = 8, kMaxBones = 64;
constexpr size_t kMaxName = 255;

// Reads into a temporary first, so c changes only when all four values are finite.
bool Colour(QnByteReader& in, D3DCOLORVALUE& c) {
    std::array<float, 4> v;
    if (!in.FiniteFloats(v)) return false;
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// On failure the mesh may be left half filled; the caller then discards it with the rest of the
// model.
bool ReadMesh(QnByteReader& in, QnModelMesh& mesh) {
    mesh.flags = in.U32();
    const uint32_t vertexCount = in.U32();
    // A stored vertex is eight floats (position, normal, uv) and a 32-bit colour: 8 * 4 + 4 = 36
    // bytes. The count is checked before it sizes the vector.
    if (vertexCount > kMaxVertices || !in.Fits(vertexCount, 36)) return false;
    mesh.vertices.resize(vertexCount);
    for (QnModelVertex& v : mesh.vertices) {
        if (!in.FiniteFloats(v.position) || !in.FiniteFloats(v.normal)) return false;
        v.colour = in.U32();
        if (!in.FiniteFloats(v.uv)) return false;
    }
    const uint32_t indexCount = in.U32();
    // The indices form a triangle list, hence the multiple of 3.
    if (indexCount > kMaxIndices || indexCount % 3 != 0 || !in.Fits(indexCount, 2)) return false;
    mesh.indices.resize(indexCount);
    for (uint16_t& index : mesh.indices) {
        index = in.U16();
        // Users of the mesh can thus index vertices directly. A mesh without vertices can hold no
        // indices either.
        if (index >= vertexCount) return false;
    }
    const uint32_t attributeCount = in.U32();
    // Attributes vary in length because of their strings, so the cap alone limits the resize here.
    if (attributeCount > kMaxAttributes) return false;
    mesh.attributes.resize(attributeCount);
    for (QnModelAttribute& a : mesh.attributes) {
        a.materialName = in.String(kMaxName);
        D3DMATERIAL9& m = a.material;
        if (!Colour(in, m.Diffuse) || !Colour(in, m.Ambient) || !Colour(in, m.Specular) ||
            !Colour(in, m.Emissive)) {
            return false;
        }
        if (!in.FiniteFloat(m.Power)) return false;
        const uint32_t textures = in.U32();
        if (textures > kMaxTextures) return false;
        for (uint32_t t = 0; t < textures; ++t) a.textures.push_back(in.String(kMaxName));
        a.materialIndex = in.I32();
        a.flagByte = in.U8();
        a.firstIndex = in.U32();
        a.indexCount = in.U32();
        // The sum is made in 64 bits: firstIndex 0xFFFFFFFF with indexCount 2 would wrap to 1 in
        // 32 bits and pass. A range that ends exactly at indexCount is allowed.
        if (uint64_t{a.firstIndex} + a.indexCount > indexCount) return false;
    }
    const uint32_t bones = in.U32();
    // A stored bone is a 4-byte frame number and a matrix of 16 floats, 68 bytes.
    if (bones > kMaxBones || !in.Fits(bones, 68)) return false;
    mesh.bones.resize(bones);
    for (QnModelBone& bone : mesh.bones) {
        // Not checked here, since the frame count is unknown to this function; ReadModelFile does
        // it after the last frame.
        bone.frame = in.U32();
        if (!in.FiniteFloats(bone.offset)) return false;
    }
    if (bones > 0) {
        // Influences have no count of their own: there is one for each vertex, and only if the
        // mesh has bones. Each takes 4 bone bytes and 4 float weights, 20 bytes.
        if (!in.Fits(vertexCount, 20)) return false;
        mesh.influences.resize(vertexCount);
        for (QnModelInfluence& influence : mesh.influences) {
            for (uint8_t& bone : influence.bones) {
                bone = in.U8();
                // The byte indexes this mesh's bones, not the model's frames. All four must name a
                // bone, even where the weight is 0.
                if (bone >= bones) return false;
            }
            if (!in.FiniteFloats(influence.weights)) return false;
        }
    }
    return in.Ok();
}

void WriteColour(QnByteWriter& out, const D3DCOLORVALUE& c) {
    for (const float v : {c.r, c.g, c.b, c.a}) out.F32(v);
}

}  // namespace

std::optional<std::vector<QnModelFrame>> ReadModelFile(std::span<const uint8_t> bytes) {
    QnByteReader in(bytes);
    // The || operators evaluate left to right, which keeps the reads in file order: magic, then
    // the two 16-bit numbers 1 and 0.
    if (in.U32() != kMagic || in.U16() != 1 || in.U16() != 0) return std::nullopt;
    const uint32_t count = in.U32();
    if (count == 0 || count > kMaxFrames) return std::nullopt;
    std::vector<QnModelFrame> frames(count);
    for (uint32_t i = 0; i < count; ++i) {
        QnModelFrame& f = frames[i];
        f.name = in.String(kMaxName);
        f.id = in.U32();
        f.flags = in.U32();
        f.attributeFlags = in.U32();
        // With parents placed earlier, the links cannot form a cycle, and one forward pass meets
        // each parent before its children. Frame 3, for example, may name 0, 1 or 2.
        f.parent = in.I32();
        // The root first; every other frame's parent comes before it.
        if ((i == 0) != (f.parent == -1) || f.parent >= int32_t(i) || f.parent < -1) return std::nullopt;
        const uint32_t attributes = in.U32();
        if (attributes > kMaxAttributes || !in.Fits(attributes, 8)) return std::nullopt;
        for (uint32_t a = 0; a < attributes; ++a) {
            // The type gets its own statement because C++ leaves the evaluation order of function
            // arguments open; two reads inside the call could swap type and value.
            const int32_t type = in.I32();
            f.attributes.emplace_back(type, in.I32());
        }
        if (!in.FiniteFloats(f.local) || !in.FiniteFloats(f.boxMin) || !in.FiniteFloats(f.boxMax))
            return std::nullopt;
        const uint32_t meshes = in.U32();
        if (meshes > kMaxMeshes) return std::nullopt;
        f.meshes.resize(meshes);
        for (QnModelMesh& mesh : f.meshes) {
            if (!ReadMesh(in, mesh)) return std::nullopt;
        }
        if (!in.Ok()) return std::nullopt;
    }
    if (!in.AtEnd()) return std::nullopt;
    // Bones may name frames that come later in the file.
    for (const QnModelFrame& frame : frames) {
        for (const QnModelMesh& mesh : frame.meshes) {
            for (const QnModelBone& bone : mesh.bones) {
                if (bone.frame >= count) return std::nullopt;
            }
        }
    }
    return frames;
}

// Writes what it is given without applying the limits above, so a caller who wants the file to be
// readable again has to keep to them.
std::vector<uint8_t> WriteModelFile(const std::vector<QnModelFrame>& frames) {
    QnByteWriter out;
    out.U32(kMagic);
    out.U16(1);
    out.U16(0);
    out.U32(uint32_t(frames.size()));
    for (const QnModelFrame& f : frames) {
        out.String(f.name);
        out.U32(f.id);
        out.U32(f.flags);
        out.U32(f.attributeFlags);
        out.I32(f.parent);
        out.U32(uint32_t(f.attributes.size()));
        for (const auto& [type, value] : f.attributes) {
            out.I32(type);
            out.I32(value);
        }
        for (const float v : f.local) out.F32(v);
        for (const float v : f.boxMin) out.F32(v);
        for (const float v : f.boxMax) out.F32(v);
        out.U32(uint32_t(f.meshes.size()));
        for (const QnModelMesh& mesh : f.meshes) {
            out.U32(mesh.flags);
            out.U32(uint32_t(mesh.vertices.size()));
            for (const QnModelVertex& v : mesh.vertices) {
                for (const float p : v.position) out.F32(p);
                for (const float n : v.normal) out.F32(n);
                out.U32(v.colour);
                for (const float t : v.uv) out.F32(t);
            }
            out.U32(uint32_t(mesh.indices.size()));
            for (const uint16_t index : mesh.indices) out.U16(index);
            out.U32(uint32_t(mesh.attributes.size()));
            for (const QnModelAttribute& a : mesh.attributes) {
                out.String(a.materialName);
                WriteColour(out, a.material.Diffuse);
                WriteColour(out, a.material.Ambient);
                WriteColour(out, a.material.Specular);
                WriteColour(out, a.material.Emissive);
                out.F32(a.material.Power);
                out.U32(uint32_t(a.textures.size()));
                for (const std::string& texture : a.textures) out.String(texture);
                out.I32(a.materialIndex);
                out.U8(a.flagByte);
                out.U32(a.firstIndex);
                out.U32(a.indexCount);
            }
            out.U32(uint32_t(mesh.bones.size()));
            for (const QnModelBone& bone : mesh.bones) {
                out.U32(bone.frame);
                for (const float v : bone.offset) out.F32(v);
            }
            // Mirrors the condition in ReadMesh: without bones no influence bytes may be written,
            // or the next field would be misread.
            if (!mesh.bones.empty()) {
                for (size_t v = 0; v < mesh.vertices.size(); ++v) {
                    // The reader expects exactly one influence for each vertex, so missing ones
                    // are filled with a default and surplus ones are left out.
                    const QnModelInfluence influence =
                        v < mesh.influences.size() ? mesh.influences[v] : QnModelInfluence{};
                    for (const uint8_t bone : influence.bones) out.U8(bone);
                    for (const float w : influence.weights) out.F32(w);
                }
            }
        }
    }
    return out.Take();
}
