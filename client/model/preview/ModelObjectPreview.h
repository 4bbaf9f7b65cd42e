#pragma once

#include <memory>
#include <string>

#include "client/model/preview/SpriteHolder.h"

class CXm3DObject;

// A preview of an asset-library 3D object that it loads itself (and releases) or is lent (and leaves
// alone).
class ModelObjectPreview : public SpriteHolder {
  public:
    ModelObjectPreview() = default;
    ~ModelObjectPreview() override;

    // Loads the model set (with its second file) and snaps it to the animation's first pose (an animation
    // that does not load leaves the file's pose), hidden and turned half about z: 1, or 0 when the model
    // does not load.
    int SetModel(const char16_t* path, const char16_t* secondPath, const char16_t* animationPath);
    // Shows the caller's model, which the preview never releases; null leaves it empty.
    void SetModelObject(CXm3DObject* model);
    void ReleaseModel();
    int Release() override;
    // -3.837 x the square root of the model's radius; 0.0 without a model.
    float GetAutoDistance() const;

    CXm3DObject* Model() const { return model_; }
    bool IsBorrowed() const { return borrowed_; }
    const std::u16string& ModelPath() const { return modelPath_; }

  protected:
    Pass PassSettings() const override { return {1.0f, 0x40F9, false}; }
    float AutoDistance() const override { return GetAutoDistance(); }
    void DrawPass() override { DrawContent(); }
    // The model updated and drawn.
    virtual void DrawContent();

  private:
    CXm3DObject* model_ = nullptr;
    std::unique_ptr<CXm3DObject> owned_;
    bool borrowed_ = false;
    std::u16string modelPath_, secondPath_, animationPath_;
};
