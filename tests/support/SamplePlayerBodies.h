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

// The machine a player drives: the object link table names its model set "resource/OBJECT/sample_machine.set"
// for its template, a ground vehicle's, whose model is a long low box in its own colour with its attach
// points on the box's root, the box's foot.
inline constexpr uint32_t kSampleMachineTemplate = 410001;
inline constexpr uint32_t kSampleMachineColour = 0xFFE0C020;
// Across, along and up, in metres.
inline constexpr float kSampleMachineWidth = 6.0f, kSampleMachineLength = 10.0f, kSampleMachineHeight = 4.0f;
inline constexpr char16_t kSampleMachineModelSet[] = u"resource/OBJECT/sample_machine.set";

// The human data file, the structure's model, the human model file and its motion table, the object
// data's link tables (without whom no model is made) and the machine's model set with its files.
void AddPlayerBodies(SampleFiles& files);

}  // namespace testsupport
