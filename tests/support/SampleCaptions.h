#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "client/logon/LoginButton.h"
#include "qn/formats/DdsFile.h"

class QnFontFace;

// The logon's labelled plates: each button shows a plate of its own, the buttons' flat colour with the
// button's caption in the sample ink, so that a newcomer can tell which plate does what.
namespace testsupport {

// The size of a logon plate, drawn centred on the button's place.
inline constexpr int16_t kSamplePlateWidth = 64, kSamplePlateHeight = 32;
// The captions are drawn with the sample set's font: the system face at 16 pixels.
inline constexpr uint32_t kSampleCaptionPixels = 16;

struct SampleLogonPlate {
    LogonButtonName name;
    const char16_t* caption;
    // The plate's pattern in the logon's pattern file and its texture under "SPRITE/".
    const char16_t* pattern;
    const char16_t* texture;
};
inline constexpr SampleLogonPlate kSampleLogonPlates[] = {
    {LogonButtonName::Accept, u"Accept", u"sample_accept", u"plate_accept.dds"},
    {LogonButtonName::Back, u"Back", u"sample_back", u"plate_back.dds"},
    {LogonButtonName::Create, u"Create", u"sample_create", u"plate_create.dds"},
    {LogonButtonName::Delete, u"Delete", u"sample_delete", u"plate_delete.dds"},
    {LogonButtonName::Finish, u"Finish", u"sample_finish", u"plate_finish.dds"},
    {LogonButtonName::History, u"History", u"sample_history", u"plate_history.dds"},
    {LogonButtonName::Login, u"Login", u"sample_login", u"plate_login.dds"},
    {LogonButtonName::News, u"News", u"sample_news", u"plate_news.dds"},
    {LogonButtonName::Next, u"Next", u"sample_next", u"plate_next.dds"},
    {LogonButtonName::OK, u"OK", u"sample_ok", u"plate_ok.dds"},
    {LogonButtonName::Quit, u"Quit", u"sample_quit", u"plate_quit.dds"},
    {LogonButtonName::Start, u"Start", u"sample_start", u"plate_start.dds"},
    {LogonButtonName::Deny, u"Deny", u"sample_deny", u"plate_deny.dds"},
};

// The plate of the button whose sequence the animation library keeps under the id, if any.
std::optional<SampleLogonPlate> SampleLogonPlateOf(uint32_t sequenceId);

// An inactive button (the login while no login server is open) shows its caption on a grey plate of its
// own, so that it is told from the active one: the inactive states' pattern and texture.
inline constexpr uint32_t kSampleInactiveButtonColour = 0xFFA8A8A8;
std::u16string InactivePlatePattern(const SampleLogonPlate& plate);
std::u16string InactivePlateTexture(const SampleLogonPlate& plate);
// True for the sequences of the inactive states (default, frame out, frame in).
bool IsInactiveLogonSequence(uint32_t sequenceId);

// The sample set's font, read once for all the captions it draws.
class SampleCaptionFont {
  public:
    SampleCaptionFont();
    ~SampleCaptionFont();
    SampleCaptionFont(const SampleCaptionFont&) = delete;
    SampleCaptionFont& operator=(const SampleCaptionFont&) = delete;

    // A picture of the background's colour with the caption centred on it in the ink, in the font's
    // glyphs: a pixel is ink where the glyph covers it half or more, so the caption keeps its glyphs'
    // exact shape. Flat when the font cannot be read.
    QnImage Plate(std::u16string_view caption, uint32_t background, uint32_t ink, uint32_t width,
                  uint32_t height);
    // The pen advance of the text at the pixel size; 0 when the font cannot be read.
    int32_t Width(std::u16string_view text, uint32_t pixels);
    // The caption centred in the box of the picture, as Plate draws it.
    void Write(QnImage& image, std::u16string_view caption, int32_t left, int32_t top, int32_t width,
               int32_t height, uint32_t ink);

  private:
    std::unique_ptr<QnFontFace> face_;
};

}  // namespace testsupport
