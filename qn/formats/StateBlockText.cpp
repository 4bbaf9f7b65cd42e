/*
 * Turns state-block text into a list of device state settings and back, driven by the same
 * constant tables both ways. Parsing strips comments, cuts the text at each semicolon, finds the
 * state's table row from the left side, and lets that row's value kind decide how the right side
 * is read. Writing goes from state number to name and from value to word through the same rows.
 * There is no mutable shared state, so a row added to a table is readable and writable at once. A
 * single failed lookup ends parsing with nullopt and drops the settings gathered so far.
 */
#include "qn/formats/StateBlockText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>

#include "qn/formats/DeviceValues.h"
#include "qn/formats/TextValues.h"

namespace {

// Selects how a state's 32-bit value is spelled. Number, Colour and Float have no word list and
// are handled directly in ParseValue and WriteValue. TextureArg has its own branch there on top of
// its list, and the others go through NamesOf. A new kind with words needs a case in NamesOf,
// otherwise it gets the empty list and is read and written as a plain number.
enum class ValueKind : uint8_t {
    Bool,
    Number,
    Colour,
    Float,
    Blend,
    BlendOp,
    Compare,
    Cull,
    Fog,
    Fill,
    Shade,
    ColourSource,
    TextureOp,
    TextureArg,
    Address,
    Filter,
};

// The name is stored without its device prefix, because ParseNamed strips the prefix before
// comparing and WriteValue emits the name as it stands.
struct NamedValue {
    const char* name;
    uint32_t value;
};

// One row ties a state's bare name to its device number and to the kind that picks its value
// syntax.
struct StateName {
    const char* name;
    uint16_t state;
    ValueKind kind;
};

// A render state is known to the parser and the writer only through its row here, as a state's
// name has no numeric form. The kind decides what the text means: FOGSTART is a Float, so 100 is
// stored as the bits 0x42C80000, while ALPHAREF is a Number and stores 100 as 100.
constexpr StateName kRenderStates[] = {
    {"ZENABLE", D3DRS_ZENABLE, ValueKind::Bool},
    {"FILLMODE", D3DRS_FILLMODE, ValueKind::Fill},
    {"SHADEMODE", D3DRS_SHADEMODE, ValueKind::Shade},
    {"ZWRITEENABLE", D3DRS_ZWRITEENABLE, ValueKind::Bool},
    {"ALPHATESTENABLE", D3DRS_ALPHATESTENABLE, ValueKind::Bool},
    {"SRCBLEND", D3DRS_SRCBLEND, ValueKind::Blend},
    {"DESTBLEND", D3DRS_DESTBLEND, ValueKind::Blend},
    {"CULLMODE", D3DRS_CULLMODE, ValueKind::Cull},
    {"ZFUNC", D3DRS_ZFUNC, ValueKind::Compare},
    {"ALPHAREF", D3DRS_ALPHAREF, ValueKind::Number},
    {"ALPHAFUNC", D3DRS_ALPHAFUNC, ValueKind::Compare},
    {"DITHERENABLE", D3DRS_DITHERENABLE, ValueKind::Bool},
    {"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE, ValueKind::Bool},
    {"FOGENABLE", D3DRS_FOGENABLE, ValueKind::Bool},
    {"SPECULARENABLE", D3DRS_SPECULARENABLE, ValueKind::Bool},
    {"FOGCOLOR", D3DRS_FOGCOLOR, ValueKind::Colour},
    {"FOGTABLEMODE", D3DRS_FOGTABLEMODE, ValueKind::Fog},
    {"FOGSTART", D3DRS_FOGSTART, ValueKind::Float},
    {"FOGEND", D3DRS_FOGEND, ValueKind::Float},
    {"FOGDENSITY", D3DRS_FOGDENSITY, ValueKind::Float},
    {"RANGEFOGENABLE", D3DRS_RANGEFOGENABLE, ValueKind::Bool},
    {"STENCILENABLE", D3DRS_STENCILENABLE, ValueKind::Bool},
    {"TEXTUREFACTOR", D3DRS_TEXTUREFACTOR, ValueKind::Colour},
    {"CLIPPING", D3DRS_CLIPPING, ValueKind::Bool},
    {"LIGHTING", D3DRS_LIGHTING, ValueKind::Bool},
    {"AMBIENT", D3DRS_AMBIENT, ValueKind::Colour},
    {"FOGVERTEXMODE", D3DRS_FOGVERTEXMODE, ValueKind::Fog},
    {"COLORVERTEX", D3DRS_COLORVERTEX, ValueKind::Bool},
    {"LOCALVIEWER", D3DRS_LOCALVIEWER, ValueKind::Bool},
    {"NORMALIZENORMALS", D3DRS_NORMALIZENORMALS, ValueKind::Bool},
    {"DIFFUSEMATERIALSOURCE", D3DRS_DIFFUSEMATERIALSOURCE, ValueKind::ColourSource},
    {"SPECULARMATERIALSOURCE", D3DRS_SPECULARMATERIALSOURCE, ValueKind::ColourSource},
    {"AMBIENTMATERIALSOURCE", D3DRS_AMBIENTMATERIALSOURCE, ValueKind::ColourSource},
    {"EMISSIVEMATERIALSOURCE", D3DRS_EMISSIVEMATERIALSOURCE, ValueKind::ColourSource},
    {"POINTSIZE", D3DRS_POINTSIZE, ValueKind::Float},
    {"POINTSIZE_MIN", D3DRS_POINTSIZE_MIN, ValueKind::Float},
    {"POINTSPRITEENABLE", D3DRS_POINTSPRITEENABLE, ValueKind::Bool},
    {"POINTSCALEENABLE", D3DRS_POINTSCALEENABLE, ValueKind::Bool},
    {"POINTSCALE_A", D3DRS_POINTSCALE_A, ValueKind::Float},
    {"POINTSCALE_B", D3DRS_POINTSCALE_B, ValueKind::Float},
    {"POINTSCALE_C", D3DRS_POINTSCALE_C, ValueKind::Float},
    {"POINTSIZE_MAX", D3DRS_POINTSIZE_MAX, ValueKind::Float},
    {"COLORWRITEENABLE", D3DRS_COLORWRITEENABLE, ValueKind::Number},
    {"BLENDOP", D3DRS_BLENDOP, ValueKind::BlendOp},
};

// These names are found only behind a "STAGE" group, since a name without a dot is looked up in
// kRenderStates alone.
constexpr StateName kStageStates[] = {
    {"COLOROP", D3DTSS_COLOROP, ValueKind::TextureOp},
    {"COLORARG1", D3DTSS_COLORARG1, ValueKind::TextureArg},
    {"COLORARG2", D3DTSS_COLORARG2, ValueKind::TextureArg},
    {"ALPHAOP", D3DTSS_ALPHAOP, ValueKind::TextureOp},
    {"ALPHAARG1", D3DTSS_ALPHAARG1, ValueKind::TextureArg},
    {"ALPHAARG2", D3DTSS_ALPHAARG2, ValueKind::TextureArg},
    {"TEXCOORDINDEX", D3DTSS_TEXCOORDINDEX, ValueKind::Number},
    {"TEXTURETRANSFORMFLAGS", D3DTSS_TEXTURETRANSFORMFLAGS, ValueKind::Number},
    {"COLORARG0", D3DTSS_COLORARG0, ValueKind::TextureArg},
    {"ALPHAARG0", D3DTSS_ALPHAARG0, ValueKind::TextureArg},
    {"RESULTARG", D3DTSS_RESULTARG, ValueKind::TextureArg},
    {"CONSTANT", D3DTSS_CONSTANT, ValueKind::Colour},
};

constexpr StateName kSamplerStates[] = {
    {"ADDRESSU", D3DSAMP_ADDRESSU, ValueKind::Address},
    {"ADDRESSV", D3DSAMP_ADDRESSV, ValueKind::Address},
    {"ADDRESSW", D3DSAMP_ADDRESSW, ValueKind::Address},
    {"BORDERCOLOR", D3DSAMP_BORDERCOLOR, ValueKind::Colour},
    {"MAGFILTER", D3DSAMP_MAGFILTER, ValueKind::Filter},
    {"MINFILTER", D3DSAMP_MINFILTER, ValueKind::Filter},
    {"MIPFILTER", D3DSAMP_MIPFILTER, ValueKind::Filter},
};

// Other numbers still pass through the numeric fallback and come back as numbers: 2 is written as
// "2", not as TRUE.
constexpr NamedValue kBools[] = {{"FALSE", 0}, {"TRUE", 1}};
constexpr NamedValue kBlends[] = {
    {"ZERO", D3DBLEND_ZERO},
    {"ONE", D3DBLEND_ONE},
    {"SRCCOLOR", D3DBLEND_SRCCOLOR},
    {"INVSRCCOLOR", D3DBLEND_INVSRCCOLOR},
    {"SRCALPHA", D3DBLEND_SRCALPHA},
    {"INVSRCALPHA", D3DBLEND_INVSRCALPHA},
    {"DESTALPHA", D3DBLEND_DESTALPHA},
    {"INVDESTALPHA", D3DBLEND_INVDESTALPHA},
    {"DESTCOLOR", D3DBLEND_DESTCOLOR},
    {"INVDESTCOLOR", D3DBLEND_INVDESTCOLOR},
    {"SRCALPHASAT", D3DBLEND_SRCALPHASAT},
};
constexpr NamedValue kBlendOps[] = {
    {"ADD", D3DBLENDOP_ADD}, {"SUBTRACT", D3DBLENDOP_SUBTRACT}, {"REVSUBTRACT", D3DBLENDOP_REVSUBTRACT},
    {"MIN", D3DBLENDOP_MIN}, {"MAX", D3DBLENDOP_MAX},
};
constexpr NamedValue kCompares[] = {
    {"NEVER", D3DCMP_NEVER},
    {"LESS", D3DCMP_LESS},
    {"EQUAL", D3DCMP_EQUAL},
    {"LESSEQUAL", D3DCMP_LESSEQUAL},
    {"GREATER", D3DCMP_GREATER},
    {"NOTEQUAL", D3DCMP_NOTEQUAL},
    {"GREATEREQUAL", D3DCMP_GREATEREQUAL},
    {"ALWAYS", D3DCMP_ALWAYS},
};
constexpr NamedValue kCulls[] = {{"NONE", D3DCULL_NONE}, {"CW", D3DCULL_CW}, {"CCW", D3DCULL_CCW}};
constexpr NamedValue kFogs[] = {
    {"NONE", D3DFOG_NONE}, {"EXP", D3DFOG_EXP}, {"EXP2", D3DFOG_EXP2}, {"LINEAR", D3DFOG_LINEAR}};
constexpr NamedValue kFills[] = {
    {"POINT", D3DFILL_POINT}, {"WIREFRAME", D3DFILL_WIREFRAME}, {"SOLID", D3DFILL_SOLID}};
constexpr NamedValue kShades[] = {{"FLAT", 1}, {"GOURAUD", 2}, {"PHONG", 3}};
constexpr NamedValue kColourSources[] = {
    {"MATERIAL", D3DMCS_MATERIAL}, {"COLOR1", D3DMCS_COLOR1}, {"COLOR2", D3DMCS_COLOR2}};
constexpr NamedValue kTextureOps[] = {
    {"DISABLE", D3DTOP_DISABLE},
    {"SELECTARG1", D3DTOP_SELECTARG1},
    {"SELECTARG2", D3DTOP_SELECTARG2},
    {"MODULATE", D3DTOP_MODULATE},
    {"MODULATE2X", D3DTOP_MODULATE2X},
    {"MODULATE4X", D3DTOP_MODULATE4X},
    {"ADD", D3DTOP_ADD},
    {"ADDSIGNED", D3DTOP_ADDSIGNED},
    {"ADDSIGNED2X", D3DTOP_ADDSIGNED2X},
    {"SUBTRACT", D3DTOP_SUBTRACT},
    {"ADDSMOOTH", D3DTOP_ADDSMOOTH},
    {"BLENDDIFFUSEALPHA", D3DTOP_BLENDDIFFUSEALPHA},
    {"BLENDTEXTUREALPHA", D3DTOP_BLENDTEXTUREALPHA},
    {"BLENDFACTORALPHA", D3DTOP_BLENDFACTORALPHA},
    {"BLENDCURRENTALPHA", D3DTOP_BLENDCURRENTALPHA},
};
// DIFFUSE is zero, so a selector has to be compared as a whole under D3DTA_SELECTMASK and cannot
// be tested like a flag.
constexpr NamedValue kTextureArgs[] = {
    {"DIFFUSE", D3DTA_DIFFUSE}, {"CURRENT", D3DTA_CURRENT},   {"TEXTURE", D3DTA_TEXTURE},
    {"TFACTOR", D3DTA_TFACTOR}, {"SPECULAR", D3DTA_SPECULAR},
};
// Single bits outside the selector mask, so they can be or-ed onto any selector and tested one by
// one.
constexpr NamedValue kTextureArgModifiers[] = {{"COMPLEMENT", D3DTA_COMPLEMENT},
                                               {"ALPHAREPLICATE", D3DTA_ALPHAREPLICATE}};
constexpr NamedValue kAddresses[] = {{"WRAP", D3DTADDRESS_WRAP},
                                     {"MIRROR", D3DTADDRESS_MIRROR},
                                     {"CLAMP", D3DTADDRESS_CLAMP},
                                     {"BORDER", D3DTADDRESS_BORDER}};
constexpr NamedValue kFilters[] = {{"NONE", D3DTEXF_NONE},
                                   {"POINT", D3DTEXF_POINT},
                                   {"LINEAR", D3DTEXF_LINEAR},
                                   {"ANISOTROPIC", D3DTEXF_ANISOTROPIC}};

struct ValueNames {
    const char* prefix;
    std::span<const NamedValue> names;
};

// Pairs a kind's word list with the prefix its words may carry. The spans point at the constant
// arrays above, so the result can be returned by value and kept. Kinds without words get an empty
// list, which leaves ParseNamed with only its numeric fallback.
ValueNames NamesOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return {"", kBools};
        case ValueKind::Blend:
            return {"D3DBLEND_", kBlends};
        case ValueKind::BlendOp:
            return {"D3DBLENDOP_", kBlendOps};
        case ValueKind::Compare:
            return {"D3DCMP_", kCompares};
        case ValueKind::Cull:
            return {"D3DCULL_", kCulls};
        case ValueKind::Fog:
            return {"D3DFOG_", kFogs};
        case ValueKind::Fill:
            return {"D3DFILL_", kFills};
        case ValueKind::Shade:
            return {"D3DSHADE_", kShades};
        case ValueKind::ColourSource:
            return {"D3DMCS_", kColourSources};
        case ValueKind::TextureOp:
            return {"D3DTOP_", kTextureOps};
        case ValueKind::TextureArg:
            return {"D3DTA_", kTextureArgs};
        case ValueKind::Address:
            return {"D3DTADDRESS_", kAddresses};
        case ValueKind::Filter:
            return {"D3DTEXF_", kFilters};
        default:
            return {"", {}};
    }
}

// Strips the prefix only when something follows it: "D3DBLEND_ONE" becomes "ONE", while
// "D3DBLEND_" alone stays whole and then matches no name. The result views the same characters as
// the input and lives no longer than they do.
std::string_view WithoutPrefix(std::string_view word, std::string_view prefix) {
    if (!prefix.empty() && word.size() > prefix.size() && QnSameWord(word.substr(0, prefix.size()), prefix)) {
        return word.substr(prefix.size());
    }
    return word;
}

// Line breaks count as space here, because a statement may run over several lines.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<uint32_t> ParseNamed(std::string_view word, const ValueNames& names) {
    word = Trim(word);
    const std::string_view bare = WithoutPrefix(word, names.prefix);
    for (const NamedValue& named : names.names) {
        if (QnSameWord(bare, named.name)) return named.value;
    }
    // The number is read from the word with its prefix still on, so "5" is accepted but
    // "D3DBLEND_5" is not. This fallback is also what reads back the values WriteValue had to
    // write as numbers.
    return QnParseNumber(word);
}

std::optional<uint32_t> ParseValue(std::string_view text, ValueKind kind) {
    switch (kind) {
        case ValueKind::Number:
        case ValueKind::Colour:
            return QnParseNumber(text);
        case ValueKind::Float: {
            const std::optional<float> value = QnParseFloat(text);
            if (!value) return std::nullopt;
            // The setting carries the float's bit pattern, not a converted integer: 1.0 becomes
            // 0x3F800000.
            return std::bit_cast<uint32_t>(*value);
        }
        case ValueKind::TextureArg: {
            // A selector with modifiers joined by "|".
            uint32_t value = 0;
            // Each pass takes the part before the next bar and ors it in. For "TEXTURE |
            // COMPLEMENT" the first pass gives 2, the second 0x10, and the result is 0x12. A
            // trailing or doubled bar leaves an empty part, which is neither a name nor a number,
            // so the value is refused.
            while (true) {
                const size_t bar = text.find('|');
                const std::string_view part = Trim(text.substr(0, bar));
                std::optional<uint32_t> one = ParseNamed(part, NamesOf(kind));
                // Only a word that is neither a selector nor a number gets here. The two lists
                // share no word, so trying selectors first hides no modifier.
                if (!one) one = ParseNamed(part, {"D3DTA_", kTextureArgModifiers});
                if (!one) return std::nullopt;
                value |= *one;
                if (bar == std::string_view::npos) break;
                text.remove_prefix(bar + 1);
            }
            return value;
        }
        default:
            return ParseNamed(text, NamesOf(kind));
    }
}

// prefix is the device prefix that may precede the state's own name, while statementPrefix is the
// word that stands before the stage digit in the text. Render states have no such group, so theirs
// is empty.
struct StateTable {
    QnStateKind kind;
    const char* prefix;
    const char* statementPrefix;
    std::span<const StateName> states;
};

// The rows must stand in the order of QnStateKind, because TableOf uses the enum value as the
// index.
constexpr StateTable kTables[] = {
    {QnStateKind::Render, "D3DRS_", "", kRenderStates},
    {QnStateKind::Stage, "D3DTSS_", "STAGE", kStageStates},
    {QnStateKind::Sampler, "D3DSAMP_", "SAMPLER", kSamplerStates},
};

// The index is not range-checked, so kind has to be one of the declared enumerators.
const StateTable& TableOf(QnStateKind kind) { return kTables[static_cast<size_t>(kind)]; }

// The pointer returned leads into a constant array and stays valid for the whole run; null means
// the table has no such name.
const StateName* FindState(const StateTable& table, std::string_view name) {
    name = WithoutPrefix(name, table.prefix);
    for (const StateName& state : table.states) {
        if (QnSameWord(name, state.name)) return &state;
    }
    return nullptr;
}

// The writer's lookup. State numbers repeat between tables, so the caller has to pick the table by
// the setting's kind first.
const StateName* FindState(const StateTable& table, uint16_t number) {
    for (const StateName& state : table.states) {
        if (state.state == number) return &state;
    }
    return nullptr;
}

// "LIGHTING", "STAGE1.COLOROP" or "SAMPLER0.MAGFILTER" into a setting without its value.
std::optional<std::pair<QnStateSetting, ValueKind>> ParseStateName(std::string_view name) {
    QnStateSetting setting;
    const StateTable* table = &TableOf(QnStateKind::Render);
    // Only the left side of a statement gets here, so the point in a value such as 100.0 cannot be
    // taken for this dot. Without a dot the table stays Render and the stage stays 0.
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        const std::string_view group = name.substr(0, dot);
        name.remove_prefix(dot + 1);
        table = nullptr;
        for (const StateTable& candidate : {TableOf(QnStateKind::Stage), TableOf(QnStateKind::Sampler)}) {
            const size_t length = std::strlen(candidate.statementPrefix);
            // Exactly one character may follow the group word. "STAGE1" has 6 characters against a
            // length of 5, and '1' - '0' gives stage 1; "STAGE10" has 7 and is refused. The size
            // test has to come first, as it keeps group[length] inside the view.
            if (group.size() == length + 1 &&
                QnSameWord(group.substr(0, length), candidate.statementPrefix) && group[length] >= '0' &&
                group[length] <= '7') {
                // candidate refers to a copy held by the braced list, which ends with the loop, so
                // the pointer is taken from kTables instead.
                table = &TableOf(candidate.kind);
                setting.stage = static_cast<uint8_t>(group[length] - '0');
            }
        }
        if (!table) return std::nullopt;
    }
    const StateName* state = FindState(*table, name);
    if (!state) return std::nullopt;
    setting.kind = table->kind;
    setting.state = state->state;
    return std::pair{setting, state->kind};
}

// The counterpart of ParseValue. A value that no word stands for is written in decimal, which
// ParseNamed accepts, so it is not lost. The buffer has room to spare for the 10 decimal or 8
// hexadecimal digits of a 32-bit number.
std::string WriteValue(uint32_t value, ValueKind kind) {
    char buffer[32];
    switch (kind) {
        case ValueKind::Number: {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            return std::string(buffer, end);
        }
        case ValueKind::Colour: {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
            // to_chars writes no base prefix, and without the "0x" QnParseNumber would read the
            // digits as decimal. Leading zeros are not written: 255 becomes 0xff.
            return "0x" + std::string(buffer, end);
        }
        case ValueKind::Float:
            return QnFloatText(std::bit_cast<float>(value));
        case ValueKind::TextureArg: {
            // Bits no name stands for are kept by writing the whole value as a number.
            if (value & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) {
                return WriteValue(value, ValueKind::Number);
            }
            // Starts with the selector's number and replaces it where a name exists. 0x12 has
            // selector 2, giving "TEXTURE", and then gains " | COMPLEMENT". An unnamed selector
            // such as 5 stays a digit and reads back through the numeric fallback.
            std::string text = std::to_string(value & D3DTA_SELECTMASK);
            for (const NamedValue& named : kTextureArgs) {
                if (named.value == (value & D3DTA_SELECTMASK)) text = named.name;
            }
            for (const NamedValue& modifier : kTextureArgModifiers) {
                if (value & modifier.value) text += std::string(" | ") + modifier.name;
            }
            return text;
        }
        default:
            for (const NamedValue& named : NamesOf(kind).names) {
                if (named.value == value) return named.name;
            }
            return WriteValue(value, ValueKind::Number);
    }
}

}  // namespace

// Empty or comment-only text gives an empty list, which is not the same as nullopt. A state set
// twice yields two settings, in text order.
std::optional<std::vector<QnStateSetting>> ParseStateBlockText(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    bool comment = false;
    for (const char c : text) {
        if (c == '#') comment = true;
        // The flag is cleared before the character is appended, so the newline is kept and still
        // separates the words around a comment.
        if (c == '\n') comment = false;
        // A zero byte refuses the text even inside a comment.
        if (c == '\0') return std::nullopt;
        if (!comment) clean += c;
    }
    std::vector<QnStateSetting> settings;
    // Comments are gone by now, so a semicolon or equals sign inside one cannot split a statement.
    // The views cut from rest point into clean, which must stay unchanged until the loop is done.
    std::string_view rest = clean;
    while (true) {
        const size_t end = rest.find(';');
        if (end == std::string_view::npos) break;
        const std::string_view statement = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const size_t equals = statement.find('=');
        // An empty statement, as in ";;", is refused here too.
        if (equals == std::string_view::npos) return std::nullopt;
        const auto named = ParseStateName(Trim(statement.substr(0, equals)));
        if (!named) return std::nullopt;
        // The kind found with the name has to be known before the value can be read, since the
        // same word may differ by kind: ADD is both a blend operation and a texture operation.
        const std::optional<uint32_t> value = ParseValue(Trim(statement.substr(equals + 1)), named->second);
        if (!value) return std::nullopt;
        QnStateSetting setting = named->first;
        setting.value = *value;
        settings.push_back(setting);
    }
    // Anything but space after the last semicolon is a statement that was never closed.
    if (!Trim(rest).empty()) return std::nullopt;
    return settings;
}

std::string WriteStateBlockText(const std::vector<QnStateSetting>& settings) {
    std::string text;
    for (const QnStateSetting& setting : settings) {
        const StateTable& table = TableOf(setting.kind);
        const StateName* state = FindState(table, setting.state);
        // A line cannot be formed without a name, so a setting whose number is not in its table
        // adds nothing to the text.
        if (!state) continue;
        // Only stage and sampler settings carry the group and its digit: stage 1 with COLOROP
        // gives "STAGE1.COLOROP".
        if (setting.kind != QnStateKind::Render) {
            text += table.statementPrefix + std::to_string(setting.stage) + ".";
        }
        text += state->name;
        text += " = " + WriteValue(setting.value, state->kind) + ";\n";
    }
    return text;
}
