#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"

// The faces that show the logon's controls for what they are, each in a flat colour the tests know.
namespace testsupport {

// The account and password boxes: a nine-part frame one pixel wide round each, cut from
// "SPRITE/editframe.dds" (flat in the frame's colour), its inside left open so the text shows on the
// panel's white. Light enough that it is never taken for the ink of a text.
inline constexpr uint32_t kSampleEditFrameFace = 5012;
inline constexpr uint32_t kSampleEditFrameColour = 0xFF90A0C0;
inline constexpr char16_t kSampleEditFrameTexture[] = u"editframe.dds";
inline constexpr int16_t kSampleEditFrameWidth = 1;
// The frame's pieces for each state a box takes (enabled, focused, disabled, pressed).
std::vector<CUiFaceEntry> EditFrameFace();
// The focused box's caret: a bar two pixels wide and a line high just at the caret, in a blue that no text
// is drawn in ("SPRITE/caret.dds"), played by the boxes' caret animation.
inline constexpr uint32_t kSampleCaretColour = 0xFF2080F0;
inline constexpr int16_t kSampleCaretWidth = 2, kSampleCaretHeight = 16;
inline constexpr char16_t kSampleCaretTexture[] = u"caret.dds";

// The server-state gauge (authorisation control 203): one picture a step of its range 0 to 5, each flat
// in its own colour from "SPRITE/gauge_N.dds", so the state it shows can be told apart: 1 open, 2 and 3
// the busy states, 4 not known yet, 5 closed.
inline constexpr uint32_t kSampleGaugeFace = 5013;
inline constexpr uint32_t kSampleGaugeColours[] = {0xFF404040, 0xFF30C050, 0xFFE0D040,
                                                   0xFFE08030, 0xFFA0A0A0, 0xFFD03030};
inline constexpr uint32_t kSampleGaugeOpen = 1, kSampleGaugeUnknown = 4, kSampleGaugeClosed = 5;
std::vector<CUiFaceEntry> GaugeFace();
std::u16string SampleGaugeTexture(uint16_t step);

// The selection's radio buttons: a light square while unchecked, a dark one once checked, in each of a
// check button's six pictures ("SPRITE/radio_off.dds", "SPRITE/radio_on.dds").
inline constexpr uint32_t kSampleRadioFace = 5014;
inline constexpr uint32_t kSampleRadioOffColour = 0xFFC8D0E0;
inline constexpr uint32_t kSampleRadioOnColour = 0xFF2050A0;
inline constexpr char16_t kSampleRadioOffTexture[] = u"radio_off.dds",
                          kSampleRadioOnTexture[] = u"radio_on.dds";
std::vector<CUiFaceEntry> RadioFace();

// The welcome notice's check box: light in both states, so that its caption reads, a grey while unchecked
// and a green once checked ("SPRITE/check_off.dds", "SPRITE/check_on.dds").
inline constexpr uint32_t kSampleCheckBoxFace = 2901;
inline constexpr uint32_t kSampleCheckOffColour = 0xFFE0E0E0, kSampleCheckOnColour = 0xFFB0E8B0;
inline constexpr char16_t kSampleCheckOffTexture[] = u"check_off.dds",
                          kSampleCheckOnTexture[] = u"check_on.dds";
std::vector<CUiFaceEntry> CheckBoxFace();

// The travel windows' buttons: green while enabled and a dark grey once disabled (state 1), so a picture
// tells them apart ("SPRITE/travel_button.dds", "SPRITE/travel_button_off.dds"); the windows themselves
// are a dark red plate ("SPRITE/travel.dds") on which their white rows read with the ink they have on black
// (green and blue are 0).
inline constexpr uint32_t kSampleTravelFace = 2740, kSampleTravelButtonFace = 2741;
inline constexpr uint32_t kSampleTravelColour = 0xFF500000;
inline constexpr uint32_t kSampleTravelButtonColour = 0xFF40B060, kSampleTravelButtonOffColour = 0xFF505050;
inline constexpr char16_t kSampleTravelTexture[] = u"travel.dds",
                          kSampleTravelButtonTexture[] = u"travel_button.dds",
                          kSampleTravelButtonOffTexture[] = u"travel_button_off.dds";
std::vector<CUiFaceEntry> TravelButtonFace();

// The option pages' sliders: a dark blue track ("SPRITE/slider.dds") and a 16 x 16 yellow thumb
// ("SPRITE/slider_thumb.dds").
inline constexpr uint32_t kSampleSliderFace = 2010, kSampleSliderThumbFace = 2011;
inline constexpr uint32_t kSampleSliderColour = 0xFF203060, kSampleSliderThumbColour = 0xFFF0C020;
inline constexpr char16_t kSampleSliderTexture[] = u"slider.dds",
                          kSampleSliderThumbTexture[] = u"slider_thumb.dds";

}  // namespace testsupport
