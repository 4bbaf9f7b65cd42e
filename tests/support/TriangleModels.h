#pragma once

#include <cstdint>
#include <vector>

#include "qn/formats/ModelFile.h"

// The smallest drawable model data: one triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) in one attribute.
namespace testsupport {

inline QnModelMesh TriangleMesh(const QnModelAttribute& look = {}) {
    QnModelMesh mesh;
    mesh.vertices.resize(3);
    mesh.vertices[1].position = {1, 0, 0};
    mesh.vertices[2].position = {0, 1, 0};
    mesh.indices = {0, 1, 2};
    QnModelAttribute attribute = look;
    attribute.indexCount = 3;
    mesh.attributes.push_back(attribute);
    return mesh;
}

// A model file of one frame "root" holding the triangle.
inline std::vector<uint8_t> TriangleModelFile(const QnModelAttribute& look = {}) {
    QnModelFrame root;
    root.name = "root";
    root.meshes.push_back(TriangleMesh(look));
    return WriteModelFile({root});
}

}  // namespace testsupport
