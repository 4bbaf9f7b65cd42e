/*
 * Turns resource-definer text into light, fog and particle-set definitions, and writes such
 * definitions back as text. ParseResourceDefiner reads a kind word, a quoted name and "{", then
 * hands its one token cursor to ReadBlock, which gathers a statement's values and passes them with
 * the key to the handler for that kind of block. A handler returns false for what it cannot take,
 * and that false travels up until the parse gives nullopt, so a caller gets the complete set or
 * nothing. Tokens and values are views into the script, which must stay alive during the parse;
 * the definitions keep string copies.
 */
#include "qn/formats/ResourceDefiner.h"

#include "qn/formats/TextValues.h"

#include <algorithm>
#include <cstdio>

namespace {

// Counted without the quotes, in bytes rather than characters, so a two-byte character of code
// page 932 uses two of them.
constexpr size_t kMaxNameBytes = 255;

// A default token is End, which is how Next reports the end of the text. A Name's text leaves out
// its quotes, so only the kind tells a quoted "{" from the symbol.
struct Token {
    enum class Kind { Word, Name, Symbol, End } kind = Kind::End;
    std::string_view text;
};

// A forward-only cursor with no way to put a token back. It is passed by reference everywhere,
// because a nested block must leave the outer reader standing just after the inner "}"; a copy
// would make the outer one read the same text again.
class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next token; nullopt for an unreadable one (an unclosed name).
    std::optional<Token> Next() {
        // Runs before the end test, so a script that finishes in blanks or a comment still ends
        // with End rather than an empty word.
        SkipSpaceAndComments();
        if (at_ >= text_.size()) return Token{};
        const char c = text_[at_];
        if (c == '{' || c == '}' || c == '=' || c == ';')
            return Token{Token::Kind::Symbol, text_.substr(at_++, 1)};
        // There is no escape character: the next quote closes the name, and a "#" or ";" before it
        // belongs to the name. For "LIT_SPACE" with its opening quote at 0, close is 10, the name
        // is the 9 bytes from 1, and reading goes on at 11.
        if (c == '"') {
            const size_t close = text_.find('"', at_ + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view name = text_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            // Refusing a line break catches a forgotten closing quote, which would otherwise pair
            // up with the opening quote of a name further down.
            if (name.empty() || name.size() > kMaxNameBytes || name.find('\n') != std::string_view::npos) {
                return std::nullopt;
            }
            return Token{Token::Kind::Name, name};
        }
        // A word runs up to a blank or a character that starts another token, so "RANGE=1000;"
        // needs no spaces and splits into RANGE, =, 1000 and ;. It holds at least one character,
        // since the cases above have dealt with everything that would stop it at once.
        const size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_]) &&
               std::string_view("{}=;\"#").find(text_[at_]) == std::string_view::npos) {
            ++at_;
        }
        return Token{Token::Kind::Word, text_.substr(start, at_ - start)};
    }

  private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // Loops because blanks and comments can follow one another in any number. The comment branch
    // stops on the line break and leaves it to the blank branch.
    void SkipSpaceAndComments() {
        while (at_ < text_.size()) {
            if (IsSpace(text_[at_])) {
                ++at_;
            } else if (text_[at_] == '#') {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else {
                break;
            }
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

// Looks a word up in a small table and gives the value beside it, or nullopt when it is not there,
// which the callers turn into a refused statement.
std::optional<uint32_t> Choice(std::string_view word,
                               std::initializer_list<std::pair<const char*, uint32_t>> words) {
    for (const auto& [name, value] : words) {
        if (QnSameWord(word, name)) return value;
    }
    return std::nullopt;
}

// Takes TRUE, FALSE, 1 and 0 only; a word such as YES, or a number such as 2, is nullopt and not
// false.
std::optional<bool> Bool(std::string_view word) {
    const std::optional<uint32_t> value = Choice(word, {{"TRUE", 1}, {"FALSE", 0}, {"1", 1}, {"0", 0}});
    if (!value) return std::nullopt;
    return *value != 0;
}

// The words of one statement's value, after "KEY =", up to ";".
using Values = std::vector<std::string_view>;

// The count must match exactly, so both a missing and a surplus number refuse the statement.
// Targets are filled as the numbers are read, so after a failure the first ones may already have
// changed; that does no harm while the caller drops the whole definition on false.
bool Floats(const Values& values, std::initializer_list<float*> into) {
    if (values.size() != into.size()) return false;
    size_t i = 0;
    for (float* target : into) {
        const std::optional<float> value = QnParseFloat(values[i++]);
        if (!value) return false;
        *target = *value;
    }
    return true;
}

// All four parts are required; alpha has no default when left out.
bool Colour(const Values& values, D3DCOLORVALUE& colour) {
    return Floats(values, {&colour.r, &colour.g, &colour.b, &colour.a});
}

// Applies one statement to the light. False means an unknown key or values that do not fit. A key
// given twice is no error: the later statement overwrites the earlier one.
bool LightStatement(std::string_view key, const Values& values, QnLightDefinition& def) {
    D3DLIGHT9& light = def.light;
    if (QnSameWord(key, "TYPE")) {
        const auto type = values.size() == 1 ? Choice(values[0], {{"POINT", D3DLIGHT_POINT},
                                                                  {"SPOT", D3DLIGHT_SPOT},
                                                                  {"DIRECTIONAL", D3DLIGHT_DIRECTIONAL}})
                                             : std::nullopt;
        if (type) light.Type = *type;
        return type.has_value();
    }
    if (QnSameWord(key, "DIFFUSE")) return Colour(values, light.Diffuse);
    if (QnSameWord(key, "SPECULAR")) return Colour(values, light.Specular);
    if (QnSameWord(key, "AMBIENT")) return Colour(values, light.Ambient);
    if (QnSameWord(key, "POSITION"))
        return Floats(values, {&light.Position.x, &light.Position.y, &light.Position.z});
    if (QnSameWord(key, "DIRECTION"))
        return Floats(values, {&light.Direction.x, &light.Direction.y, &light.Direction.z});
    if (QnSameWord(key, "RANGE")) return Floats(values, {&light.Range});
    if (QnSameWord(key, "FALLOFF")) return Floats(values, {&light.Falloff});
    if (QnSameWord(key, "ATTENUATION"))
        return Floats(values, {&light.Attenuation0, &light.Attenuation1, &light.Attenuation2});
    if (QnSameWord(key, "THETA")) return Floats(values, {&light.Theta});
    if (QnSameWord(key, "PHI")) return Floats(values, {&light.Phi});
    // The slot is the single digit after COLOR: COLOR3 has six characters and '3' - '0' gives slot
    // 3. The digit test keeps the index inside the eight slots, so COLOR8 and a bare COLOR fall
    // through to the refusal.
    if (key.size() == 6 && QnSameWord(key.substr(0, 5), "COLOR") && key[5] >= '0' && key[5] <= '7') {
        return Colour(values, def.colours[key[5] - '0']);
    }
    return false;
}

// Applies one statement to the fog. The switches and the mode share one flag word, so each
// statement changes only its own bits and the statements may come in any order.
bool FogStatement(std::string_view key, const Values& values, QnFogDefinition& def) {
    auto flag = [&](uint32_t bit) {
        const std::optional<bool> on = values.size() == 1 ? Bool(values[0]) : std::nullopt;
        // FALSE clears the bit rather than leaving it alone, so a later statement can undo an
        // earlier TRUE.
        if (on) def.flags = *on ? def.flags | bit : def.flags & ~bit;
        return on.has_value();
    };
    if (QnSameWord(key, "ENABLE")) return flag(kQnFogOn);
    if (QnSameWord(key, "VERTEX")) return flag(kQnFogVertex);
    // A switch here, unlike the RANGE of a light, which is a distance.
    if (QnSameWord(key, "RANGE")) return flag(kQnFogRange);
    if (QnSameWord(key, "MODE")) {
        const auto mode = values.size() == 1 ? Choice(values[0], {{"NONE", D3DFOG_NONE},
                                                                  {"EXP", D3DFOG_EXP},
                                                                  {"EXP2", D3DFOG_EXP2},
                                                                  {"LINEAR", D3DFOG_LINEAR}})
                                             : std::nullopt;
        // The old mode must be cleared first, or two MODE statements would mix: EXP (1) and then
        // EXP2 (2) would leave 3, which is LINEAR. With fog on, LINEAR turns 0x01 into 0x31.
        if (mode) def.flags = (def.flags & ~0xF0u) | *mode << 4;
        return mode.has_value();
    }
    if (QnSameWord(key, "COLOR")) {
        // Fog colour is one packed number, not the four floats used by lights and emitters.
        const std::optional<uint32_t> colour = values.size() == 1 ? QnParseNumber(values[0]) : std::nullopt;
        if (colour) def.colour = *colour;
        return colour.has_value();
    }
    if (QnSameWord(key, "START")) return Floats(values, {&def.start});
    if (QnSameWord(key, "END")) return Floats(values, {&def.end});
    if (QnSameWord(key, "DENSITY")) return Floats(values, {&def.density});
    return false;
}

// The statements of a block after its "{", through its "}".
// The statements of a block after its "{", through its "}". A key followed by "{" opens a block inside,
// which nested reads (a block that has none refuses it).
template <typename Statement, typename Nested>
bool ReadBlock(Tokens& tokens, Statement statement, Nested nested, int depth = 0) {
    if (depth > 4) return false;
    while (true) {
        const std::optional<Token> key = tokens.Next();
        if (!key) return false;
        // An empty block is valid and leaves the defaults in place. The end of the text is not a
        // word, so a block that is never closed fails on the next test.
        if (key->kind == Token::Kind::Symbol && key->text == "}") return true;
        if (key->kind != Token::Kind::Word) return false;
        const std::optional<Token> equals = tokens.Next();
        if (equals && equals->kind == Token::Kind::Symbol && equals->text == "{") {
            // The "{" has been read by now, so nested has to read through the matching "}" before
            // it returns true; this loop then carries on with the next key of the outer block.
            if (!nested(key->text, tokens)) return false;
            continue;
        }
        if (!equals || equals->kind != Token::Kind::Symbol || equals->text != "=") return false;
        Values values;
        while (true) {
            const std::optional<Token> value = tokens.Next();
            if (!value) return false;
            if (value->kind == Token::Kind::Symbol && value->text == ";") break;
            // Four values are the most a statement takes, as for a colour; a fifth is refused
            // here. A "}" or the end of the text before ";" is refused too. Words and quoted names
            // are both kept, and from here on nothing tells them apart.
            if (value->kind == Token::Kind::Symbol || value->kind == Token::Kind::End || values.size() >= 4) {
                return false;
            }
            values.push_back(value->text);
        }
        // "KEY = ;" gets this far with no values and is refused by the handlers, since each key
        // needs at least one.
        if (!statement(key->text, values)) return false;
    }
}

template <typename Statement>
bool ReadBlock(Tokens& tokens, Statement statement) {
    // For blocks that hold statements only: refusing each inner block makes "KEY {" an error
    // there.
    return ReadBlock(tokens, statement, [](std::string_view, Tokens&) { return false; });
}

// The whole-number counterpart of Floats, with the same exact count and the same partly filled
// targets on failure.
bool Numbers(const Values& values, std::initializer_list<uint32_t*> into) {
    if (values.size() != into.size()) return false;
    size_t i = 0;
    for (uint32_t* target : into) {
        const std::optional<uint32_t> value = QnParseNumber(values[i++]);
        if (!value) return false;
        *target = *value;
    }
    return true;
}

// Applies one statement to an emitter. START and END are colours here, while in a fog they are
// single distances.
bool EmitterStatement(std::string_view key, const Values& values, QnEmitterDefinition& e) {
    auto name = [&](std::string& into) {
        if (values.size() != 1) return false;
        into = values[0];
        return true;
    };
    // The number is stored before its range is tested, so a refused count is left in e; the false
    // return discards the whole script along with it. Zero is refused here but allowed for the
    // COUNT of a set.
    if (QnSameWord(key, "COUNT")) return Numbers(values, {&e.count}) && e.count >= 1 && e.count <= 100000;
    if (QnSameWord(key, "TEXTURE")) return name(e.texture);
    if (QnSameWord(key, "STATE")) return name(e.stateBlock);
    if (QnSameWord(key, "EXTENT")) return Floats(values, {&e.extent[0], &e.extent[1], &e.extent[2]});
    if (QnSameWord(key, "DIRECTION"))
        return Floats(values, {&e.direction[0], &e.direction[1], &e.direction[2]});
    if (QnSameWord(key, "SPEED")) return Floats(values, {&e.speed});
    if (QnSameWord(key, "SPREAD")) return Floats(values, {&e.speedSpread});
    if (QnSameWord(key, "ACCELERATION")) {
        return Floats(values, {&e.acceleration[0], &e.acceleration[1], &e.acceleration[2]});
    }
    if (QnSameWord(key, "SHEET")) return Numbers(values, {&e.sheet[0], &e.sheet[1]});
    if (QnSameWord(key, "CELL")) return Numbers(values, {&e.cell[0], &e.cell[1]});
    if (QnSameWord(key, "FRAMES")) return Numbers(values, {&e.frames});
    if (QnSameWord(key, "GRID")) return Numbers(values, {&e.grid[0], &e.grid[1]});
    if (QnSameWord(key, "TEXEL")) return Floats(values, {&e.texel[0], &e.texel[1]});
    if (QnSameWord(key, "A")) return Floats(values, {&e.settingA});
    if (QnSameWord(key, "B")) return Numbers(values, {&e.settingB});
    if (QnSameWord(key, "C")) return Floats(values, {&e.settingC});
    if (QnSameWord(key, "D")) return Floats(values, {&e.settingD});
    if (QnSameWord(key, "E")) return Floats(values, {&e.settingE});
    if (QnSameWord(key, "SIZE")) return Floats(values, {&e.size});
    if (QnSameWord(key, "LIFE")) return Floats(values, {&e.life});
    if (QnSameWord(key, "START")) return Colour(values, e.startColour);
    if (QnSameWord(key, "END")) return Colour(values, e.endColour);
    if (QnSameWord(key, "FLAGS")) return Numbers(values, {&e.flags});
    if (QnSameWord(key, "WORD")) return Numbers(values, {&e.word});
    return false;
}

bool ParticleSetStatement(std::string_view key, const Values& values, QnParticleSetDefinition& set) {
    if (QnSameWord(key, "FLAGS")) return Numbers(values, {&set.flags});
    if (QnSameWord(key, "COUNT")) return Numbers(values, {&set.count}) && set.count <= 100000;
    // STATE with no value or several skips this branch and ends at the refusal below.
    if (QnSameWord(key, "STATE") && values.size() == 1) {
        set.stateBlock = values[0];
        return true;
    }
    return false;
}

// Reads the set, its groups and their emitters as three nested ReadBlock calls on the same cursor,
// each level accepting only its own kind of inner block. GROUP and EMITTER are followed directly
// by "{", with no name.
bool ReadParticleSet(Tokens& tokens, QnParticleSetDefinition& set) {
    return ReadBlock(
        tokens, [&](std::string_view key, const Values& v) { return ParticleSetStatement(key, v, set); },
        [&](std::string_view group, Tokens& inner) {
            if (!QnSameWord(group, "GROUP") || set.groups.size() >= 256) return false;
            // The reference stays valid while the group is read, because only this callback adds
            // groups and a GROUP inside a GROUP is refused. The same holds for e below, as an
            // emitter takes no inner block. A change that lets these vectors grow during the read
            // would leave the references dangling.
            auto& emitters = set.groups.emplace_back();
            // A group has no statements of its own, so "GROUP { COUNT = 1; }" is refused.
            return ReadBlock(
                inner, [](std::string_view, const Values&) { return false; },
                [&](std::string_view emitter, Tokens& innermost) {
                    if (!QnSameWord(emitter, "EMITTER") || emitters.size() >= 256) return false;
                    QnEmitterDefinition& e = emitters.emplace_back();
                    return ReadBlock(innermost, [&](std::string_view key, const Values& v) {
                        return EmitterStatement(key, v, e);
                    });
                },
                1);
        });
}

// Writes the four parts in the order Colour reads them; the two must change together.
std::string Text(const D3DCOLORVALUE& c) {
    return QnFloatText(c.r) + " " + QnFloatText(c.g) + " " + QnFloatText(c.b) + " " + QnFloatText(c.a);
}

}  // namespace

// ParseResourceDefiner starts each LIGHT from this, so a key the script leaves out keeps the value
// set here.
QnLightDefinition QnDefaultLightDefinition() {
    QnLightDefinition def;
    def.light.Type = D3DLIGHT_DIRECTIONAL;
    def.light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    def.light.Direction = {0.0f, 0.0f, 1.0f};
    return def;
}

std::optional<QnResourceDefinitions> ParseResourceDefiner(std::string_view text) {
    // With this test done first, no name or word taken from the text can contain a zero byte.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    QnResourceDefinitions definitions;
    Tokens tokens(text);
    while (true) {
        const std::optional<Token> kind = tokens.Next();
        if (!kind) return std::nullopt;
        // The one successful way out: the text may end only between definitions. An empty script
        // therefore gives empty lists, not nullopt.
        if (kind->kind == Token::Kind::End) return definitions;
        // Both tokens are read before either is checked. That is harmless at the end of the text,
        // where Next keeps returning End and the test below refuses it.
        const std::optional<Token> name = tokens.Next();
        const std::optional<Token> open = tokens.Next();
        if (kind->kind != Token::Kind::Word || !name || name->kind != Token::Kind::Name || !open ||
            open->kind != Token::Kind::Symbol || open->text != "{") {
            return std::nullopt;
        }
        if (QnSameWord(kind->text, "LIGHT")) {
            QnLightDefinition def = QnDefaultLightDefinition();
            def.name = name->text;
            if (!ReadBlock(tokens, [&](std::string_view key, const Values& v) {
                    return LightStatement(key, v, def);
                })) {
                return std::nullopt;
            }
            // Added only once its block has been read in full. Definitions with the same name are
            // all kept, in script order, so that whoever applies them can let the later one win.
            definitions.lights.push_back(std::move(def));
        } else if (QnSameWord(kind->text, "PARTICLESET")) {
            QnParticleSetDefinition set;
            set.name = name->text;
            if (!ReadParticleSet(tokens, set)) return std::nullopt;
            definitions.particleSets.push_back(std::move(set));
        } else if (QnSameWord(kind->text, "FOG")) {
            QnFogDefinition def;
            def.name = name->text;
            if (!ReadBlock(tokens, [&](std::string_view key, const Values& v) {
                    return FogStatement(key, v, def);
                })) {
                return std::nullopt;
            }
            definitions.fogs.push_back(std::move(def));
        } else {
            return std::nullopt;
        }
    }
}

// Writes lights, then fogs, then particle sets, whatever order the script had them in; the order
// within each kind is kept. Number fields are written even at their defaults, so the text does not
// depend on what the defaults are.
std::string WriteResourceDefiner(const QnResourceDefinitions& definitions) {
    // Indexed by the D3DLIGHTTYPE value, which starts at 1, hence the empty first entry. The fog
    // table below is indexed by D3DFOGMODE, which starts at 0.
    static constexpr const char* kLightTypes[] = {"", "POINT", "SPOT", "DIRECTIONAL"};
    static constexpr const char* kFogModes[] = {"NONE", "EXP", "EXP2", "LINEAR"};
    std::string out;
    for (const QnLightDefinition& def : definitions.lights) {
        const D3DLIGHT9& l = def.light;
        out += "LIGHT \"" + def.name + "\" {\n";
        if (l.Type >= 1 && l.Type <= 3) out += std::string("    TYPE = ") + kLightTypes[l.Type] + ";\n";
        out += "    DIFFUSE = " + Text(l.Diffuse) + ";\n";
        out += "    SPECULAR = " + Text(l.Specular) + ";\n";
        out += "    AMBIENT = " + Text(l.Ambient) + ";\n";
        out += "    POSITION = " + QnFloatText(l.Position.x) + " " + QnFloatText(l.Position.y) + " " +
               QnFloatText(l.Position.z) + ";\n";
        out += "    DIRECTION = " + QnFloatText(l.Direction.x) + " " + QnFloatText(l.Direction.y) + " " +
               QnFloatText(l.Direction.z) + ";\n";
        out += "    RANGE = " + QnFloatText(l.Range) + ";\n    FALLOFF = " + QnFloatText(l.Falloff) + ";\n";
        out += "    ATTENUATION = " + QnFloatText(l.Attenuation0) + " " + QnFloatText(l.Attenuation1) + " " +
               QnFloatText(l.Attenuation2) + ";\n";
        out += "    THETA = " + QnFloatText(l.Theta) + ";\n    PHI = " + QnFloatText(l.Phi) + ";\n";
        for (size_t slot = 0; slot < def.colours.size(); ++slot) {
            out += "    COLOR" + std::to_string(slot) + " = " + Text(def.colours[slot]) + ";\n";
        }
        out += "}\n";
    }
    for (const QnFogDefinition& def : definitions.fogs) {
        // Room for "0x", eight digits and the closing zero, 11 bytes in all. The digits are
        // padded, so 0x102040 is written as 0x00102040.
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%08X", def.colour);
        out += "FOG \"" + def.name + "\" {\n";
        out += std::string("    ENABLE = ") + (def.flags & kQnFogOn ? "TRUE" : "FALSE") + ";\n";
        out += std::string("    VERTEX = ") + (def.flags & kQnFogVertex ? "TRUE" : "FALSE") + ";\n";
        out += std::string("    RANGE = ") + (def.flags & kQnFogRange ? "TRUE" : "FALSE") + ";\n";
        // The mode field has four bits and can hold up to 15, so the test keeps the index inside
        // the four names.
        if (QnFogMode(def.flags) <= 3)
            out += std::string("    MODE = ") + kFogModes[QnFogMode(def.flags)] + ";\n";
        out += std::string("    COLOR = ") + colour + ";\n";
        out += "    START = " + QnFloatText(def.start) + ";\n    END = " + QnFloatText(def.end) + ";\n";
        out += "    DENSITY = " + QnFloatText(def.density) + ";\n}\n";
    }
    // Joins the numbers with single blanks and none in front, as in "5 5 0".
    auto floats = [](std::initializer_list<float> values) {
        std::string text;
        for (const float v : values) text += (text.empty() ? "" : " ") + QnFloatText(v);
        return text;
    };
    for (const QnParticleSetDefinition& set : definitions.particleSets) {
        out += "PARTICLESET \"" + set.name + "\" {\n";
        out += "    FLAGS = " + std::to_string(set.flags) + ";\n    COUNT = " + std::to_string(set.count) +
               ";\n";
        // An empty name must be left out, because the reader refuses "" and would reject the whole
        // script. Leaving it out reads back as empty, the field's default. The emitter's TEXTURE
        // and STATE follow the same rule.
        if (!set.stateBlock.empty()) out += "    STATE = \"" + set.stateBlock + "\";\n";
        for (const auto& group : set.groups) {
            out += "    GROUP {\n";
            for (const QnEmitterDefinition& e : group) {
                out += "        EMITTER {\n";
                out += "            COUNT = " + std::to_string(e.count) + ";\n";
                if (!e.texture.empty()) out += "            TEXTURE = \"" + e.texture + "\";\n";
                if (!e.stateBlock.empty()) out += "            STATE = \"" + e.stateBlock + "\";\n";
                out += "            EXTENT = " + floats({e.extent[0], e.extent[1], e.extent[2]}) + ";\n";
                out += "            DIRECTION = " + floats({e.direction[0], e.direction[1], e.direction[2]}) +
                       ";\n";
                out += "            SPEED = " + floats({e.speed}) +
                       ";\n            SPREAD = " + floats({e.speedSpread}) + ";\n";
                out += "            ACCELERATION = " +
                       floats({e.acceleration[0], e.acceleration[1], e.acceleration[2]}) + ";\n";
                out += "            SHEET = " + std::to_string(e.sheet[0]) + " " +
                       std::to_string(e.sheet[1]) + ";\n";
                out += "            CELL = " + std::to_string(e.cell[0]) + " " + std::to_string(e.cell[1]) +
                       ";\n";
                out += "            FRAMES = " + std::to_string(e.frames) + ";\n";
                out += "            GRID = " + std::to_string(e.grid[0]) + " " + std::to_string(e.grid[1]) +
                       ";\n";
                out += "            TEXEL = " + floats({e.texel[0], e.texel[1]}) + ";\n";
                out += "            A = " + floats({e.settingA}) +
                       ";\n            B = " + std::to_string(e.settingB) + ";\n";
                out += "            C = " + floats({e.settingC}) +
                       ";\n            D = " + floats({e.settingD}) + ";\n";
                out += "            E = " + floats({e.settingE}) +
                       ";\n            SIZE = " + floats({e.size}) + ";\n";
                out += "            LIFE = " + floats({e.life}) + ";\n";
                out += "            START = " + Text(e.startColour) +
                       ";\n            END = " + Text(e.endColour) + ";\n";
                // Flags come out in decimal even if the script had them in hexadecimal: 0x10000000
                // is written as 268435456.
                out += "            FLAGS = " + std::to_string(e.flags) +
                       ";\n            WORD = " + std::to_string(e.word) + ";\n";
                out += "        }\n";
            }
            out += "    }\n";
        }
        out += "}\n";
    }
    return out;
}
