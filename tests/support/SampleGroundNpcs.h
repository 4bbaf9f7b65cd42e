#pragma once

#include <cstdint>

#include "tests/support/SampleResources.h"

// The sample ground area's background NPCs and its one placed item, written to the NPC data files under
// "resource/DATA/DAT_0001/": the harbour master and a fisher on the grass 25 m ahead of the sample
// character, one left and one right of her way to the town, each on a schedule of the whole day that says
// their talk text, and a crate between them. Each NPC is drawn as a standing figure, a box a little taller
// than life in its own colour (its model under "resource/OBJECT/OBJ_0012/"), and the crate as a brown cube
// named by the model list "resource/OBJECT/obj_0012/ItemData.elt". Each stands on the ground at its place.
namespace testsupport {

struct SampleNpc {
    int32_t id;  // also its kind among the placed objects
    const char16_t* name;
    int32_t modelId;
    const char16_t* model;          // its model list entry's file
    const char16_t* talk;           // what it says to a player of its nation
    float eastMetres, northMetres;  // its place from the town's
    uint32_t colour;                // its figure's
};
inline constexpr SampleNpc kSampleNpcs[] = {
    {101, u"Harbour Master Oona", 1, u"npc_master.xm", u"Welcome to Sample Harbour, |%name|.", 175.0f, -12.0f,
     0xFF7030C0},
    {102, u"Fisher Tam", 2, u"npc_fisher.xm", u"The sea is calm today.", 175.0f, 12.0f, 0xFFF07010},
};
// A figure's size in metres, across, deep and up.
inline constexpr float kSampleNpcWidth = 1.5f, kSampleNpcHeight = 4.0f;
inline constexpr char kSampleNpcModelFolder[] = "resource/OBJECT/OBJ_0012/";
// The crate's kind (an item template, so at or above the NPC ids' 10000) and place from the town's.
inline constexpr uint32_t kSampleWorldItem = 10001;
inline constexpr float kSampleWorldItemEast = 178.0f, kSampleWorldItemNorth = -4.0f;
// The crate's model: the model list's entry names the frame "CRATE" of "crate.DET", whose one child is the
// cube.
inline constexpr float kSampleCrateSize = 1.5f;
inline constexpr uint32_t kSampleCrateColour = 0xFF806030;
inline constexpr char16_t kSampleCrateFrame[] = u"CRATE", kSampleCrateModel[] = u"crate.DET";
inline constexpr char kSampleItemModelFolder[] = "resource/OBJECT/obj_0012/";
// The area's record in "BackNPCData.ADF", naming the group file and the placement file.
inline constexpr uint32_t kSampleNpcRecordOffset = 0;
inline constexpr char16_t kSampleNpcGroupFile[] = u"SAMPLE_NPC.dat",
                          kSampleNpcPlacementFile[] = u"SAMPLE.lst";
inline constexpr char kSampleNpcFolder[] = "resource/DATA/DAT_0001/";

// The action, quest, schedule and model lists, the group file, the area's record and the placement file.
void AddGroundNpcs(SampleFiles& files);

}  // namespace testsupport
