#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "client/model/preview/SpriteHolder.h"

// The item pictures of the windows: 64 x 64 previews of item templates, each rendered once when it is
// built and kept, most recently used first, up to 1000. Vehicles show their id link's preview files, wear
// its wear frame (the variant colouring its cloth), other items their model list frame, falling back to
// the id link. All money shares the picture of 500003.
class ModelPreviewCache {
  public:
    static constexpr uint32_t kLimit = 1000;
    static constexpr int16_t kPictureSize = 64;
    static constexpr uint32_t kMoneyTemplate = 500003;

    ModelPreviewCache() = default;
    ModelPreviewCache(const ModelPreviewCache&) = delete;
    ModelPreviewCache& operator=(const ModelPreviewCache&) = delete;

    // The picture's sprite handle; -1 for template -1 or a picture that cannot be made.
    int32_t GetPreview(uint32_t templateId, int32_t variant);
    // Every picture released and deleted.
    void Clear();
    uint32_t Count() const { return uint32_t(entries_.size()); }

  private:
    struct Entry {
        uint32_t templateId;
        int32_t variant;
        std::unique_ptr<SpriteHolder> preview;
    };

    int32_t Build(uint32_t templateId, int32_t variant);
    std::unique_ptr<SpriteHolder> BuildFromModelName(uint32_t templateId, tagQN_3DVECTOR& orbit) const;
    std::unique_ptr<SpriteHolder> BuildWearPreview(uint32_t templateId, int32_t variant,
                                                   tagQN_3DVECTOR& orbit) const;
    std::unique_ptr<SpriteHolder> BuildFromIdLink(uint32_t templateId, tagQN_3DVECTOR& orbit) const;

    std::list<Entry> entries_;
};
