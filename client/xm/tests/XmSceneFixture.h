#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/xm/XmObjectManager.h"
#include "client/xm/tests/XmFixture.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/AssetLibraryFiles.h"

namespace xmtest {

// A frame holding a square mesh of the material in its x-z plane (facing -y), its box the square's.
inline QnModelFrame SquareFrame(const std::string& name, int32_t parent, const std::string& material = "",
                                float half = 1.0f, tagQN_3DVECTOR at = {}) {
    QnModelFrame frame;
    frame.name = name;
    frame.parent = parent;
    frame.local[3] = at.x;
    frame.local[7] = at.y;
    frame.local[11] = at.z;
    frame.boxMin = {-half, -0.01f, -half};
    frame.boxMax = {half, 0.01f, half};
    if (material.empty()) return frame;
    QnModelMesh mesh;
    for (const auto& [x, z, u, v] : {std::array{-1.0f, -1.0f, 0.0f, 1.0f},
                                     {1.0f, -1.0f, 1.0f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 0.0f},
                                     {-1.0f, 1.0f, 0.0f, 0.0f}})
        mesh.vertices.push_back({{x * half, 0.0f, z * half}, {0, -1, 0}, 0xFFFFFFFF, {u, v}});
    mesh.indices = {0, 2, 1, 0, 3, 2};
    QnModelAttribute attribute;
    attribute.materialName = material;
    attribute.material.Diffuse = {1, 1, 1, 1};
    attribute.indexCount = 6;
    mesh.attributes.push_back(attribute);
    frame.meshes.push_back(mesh);
    return frame;
}

// A human of either sex whose skeleton holds one square of skin ("OBJECT/male/skel.DET"), written into the
// files and loaded by the object manager's human data; false when the data does not load.
inline bool LoadOneSquareHuman(QnMemoryFileSystem& files, CXmObjectManager& objects) {
    files.AddFile("OBJECT/male/skel.DET",
                  WriteModelFile({SquareFrame("skel", -1), SquareFrame("skin", 0, "metal")}));
    testsupport::HumanDataFixture data;
    data.structures = {{0, u"skel.DET", u"skel.DET"}};
    data.malePath = u"OBJECT/male";
    data.femalePath = u"OBJECT/male";
    files.AddFile("DATA/HumanData.XOHD", testsupport::WriteHumanDataFile(data));
    return objects.HumanDataManager()->LoadData(u"DATA/HumanData.XOHD", 1);
}

// The engine's graphics, hierarchy and a camera 100 before the origin looking along +y, with the asset
// library's object manager in the root.
class XmSceneTest : public XmFileTest {
  protected:
    explicit XmSceneTest(std::unique_ptr<QnDeviceBackEnd> backEnd = std::make_unique<QnRecordingBackEnd>(),
                         uint32_t width = 800, uint32_t height = 600)
        : graphics(std::make_unique<CQnGraphics>(std::move(backEnd), width, height)) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pGraphics = graphics.get();
        g.pHierarchy = &hierarchy;
        g.backBufferWidth = width;
        g.backBufferHeight = height;
        viewport = graphics->CreateViewport(u"camera", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        viewport->SetViewRH({0, -100, 0}, {0, 0, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics->SetCurrentViewport(viewport);
        CXmRootManager::Start();
        objects = CXmRootManager::GetInstance().GetObjectManager();
        objects->Initialize();
    }
    ~XmSceneTest() override { CXmRootManager::Destroy(); }

    void AddModel(const std::string& path, const std::vector<QnModelFrame>& frames) {
        files.AddFile(path, WriteModelFile(frames));
    }
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> names;
        for (const tagQNF_FRAME* frame : hierarchy.DrawList()) names.push_back(frame->name);
        return names;
    }

    std::unique_ptr<CQnGraphics> graphics;
    CQnfHierarchy hierarchy{*graphics};
    tagQN_VIEWPORT* viewport = nullptr;
    CXmObjectManager* objects = nullptr;
};

}  // namespace xmtest
