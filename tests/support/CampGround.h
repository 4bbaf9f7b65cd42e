#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/model/pool/ModelNameTable.h"
#include "client/world/GroundHeight.h"

namespace testsupport {

// Ground a camp may be set up on while it lives: flat and dry everywhere, with nothing standing on it, and
// the camp templates in the model list (their model missing, so each stands on the unit box).
class CampGround {
  public:
    static constexpr float kHeight = 10.0f;

    explicit CampGround(const std::vector<std::uint32_t>& camps) {
        SetGroundHeightSource([](float, float) { return std::optional<float>(kHeight); });
        for (std::uint32_t camp : camps)
            ModelNameTable::Instance().Insert({camp, u"camp", u"CAMP", u"missing.DET", u"missing.DET"});
    }
    ~CampGround() {
        SetGroundHeightSource(nullptr);
        ModelNameTable::Instance().Clear();
    }
    CampGround(const CampGround&) = delete;
    CampGround& operator=(const CampGround&) = delete;
};

}  // namespace testsupport
