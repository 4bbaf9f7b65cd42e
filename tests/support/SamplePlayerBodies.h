#pragma once

#include <cstdint>

#include "tests/support/SampleResources.h"

// The body a man on foot is drawn with: the human data file "resource/DATA/DAT_0004/HumanData.XOHD" names
// one male body structure, a standing box in its own colour (with the frames worn items hang on), and the
// human model file "Human_M.hmd" loads it with an empty motion table. Larger than life, so that it shows
// from the sample character's place, as the NPC figures do. The set has no woman's body: the sample
// characters, women, stand without one as before, their camera trailing them as a bodiless player's does.
namespace testsupport {

inline constexpr uint32_t kSampleHumanColour = 0xFFD02080;
// Across, deep and up, in metres.
inline constexpr float kSampleHumanWidth = 2.0f, kSampleHumanHeight = 8.0f;
inline constexpr char kSampleHumanDataFile[] = "resource/DATA/DAT_0004/HumanData.XOHD";
inline constexpr char kSampleMaleModelFile[] = "resource/OBJECT/OBJ_0001/Human_M.hmd";
// The structure's model in the men's folder.
inline constexpr char16_t kSampleHumanStructure[] = u"sample_body.DET";
inline constexpr char kSampleHumanStructureFile[] = "resource/OBJECT/OBJ_0001/sample_body.DET";

// The human data file, the structure's model, the human model file and its motion table, and the object
// data's link tables, without whom no model is made.
void AddPlayerBodies(SampleFiles& files);

}  // namespace testsupport
