#pragma once

#include <cstdint>

#include "tests/support/SampleResources.h"

// The bodies of a man and a woman on foot: the human data file "resource/DATA/DAT_0004/HumanData.XOHD"
// names one body structure, "sample_body.DET" in the men's folder and in the women's, each a standing box
// in its own colour with the frames worn items hang on, and the human model files "Human_M.hmd" and
// "Human_F.hmd" load them with an empty motion table. The man's is larger than life, so that he shows from
// afar, as the NPC figures do; the woman's is of a woman's size, as the sample characters, women, are seen
// from their camera a few metres behind them, their head below its eye.
namespace testsupport {

struct SampleBody {
    uint16_t sex;  // the human model file's: 0 a man, 1 a woman
    uint32_t colour;
    // Across, deep and up, in metres.
    float width, height;
    const char* modelFile;      // the human model file
    const char* structureFile;  // the structure's model
};
inline constexpr SampleBody kSampleManBody = {0,
                                              0xFFD02080,
                                              2.0f,
                                              8.0f,
                                              "resource/OBJECT/OBJ_0001/Human_M.hmd",
                                              "resource/OBJECT/OBJ_0001/sample_body.DET"};
inline constexpr SampleBody kSampleWomanBody = {1,
                                                0xFF30D0A0,
                                                0.5f,
                                                1.5f,
                                                "resource/OBJECT/OBJ_0002/Human_F.hmd",
                                                "resource/OBJECT/OBJ_0002/sample_body.DET"};
inline constexpr SampleBody kSampleBodies[] = {kSampleManBody, kSampleWomanBody};
inline constexpr char kSampleHumanDataFile[] = "resource/DATA/DAT_0004/HumanData.XOHD";

// The machine a player drives: the object link table names its model set "resource/OBJECT/sample_machine.set"
// for its template, a ground vehicle's, whose model is a long low box in its own colour with its attach
// points on the box's root, the box's foot.
inline constexpr uint32_t kSampleMachineTemplate = 410001;
inline constexpr uint32_t kSampleMachineColour = 0xFFE0C020;
// Across, along and up, in metres.
inline constexpr float kSampleMachineWidth = 6.0f, kSampleMachineLength = 10.0f, kSampleMachineHeight = 4.0f;
inline constexpr char16_t kSampleMachineModelSet[] = u"resource/OBJECT/sample_machine.set";

// The human data file, the structures' models, the human model files and their motion table, the object
// data's link tables (without whom no model is made) and the machine's model set with its files.
void AddPlayerBodies(SampleFiles& files);

}  // namespace testsupport
