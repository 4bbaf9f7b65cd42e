/*
 * Turns text into token lists in one left-to-right pass over each line. ParseTextFile joins the
 * pieces it reads into whole lines, converts each to UTF-16 and hands it to ParseLine, which runs
 * a LineReader over it. The reader's helpers share one cursor: each starts at it and leaves it
 * just past what it took. A line whose tokens fail does not stop the file, because ParseTextFile
 * does not look at ParseLine's result. Lists add up over several calls until Clear.
 */
#include "client/xm/XmParser.h"

#include <optional>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"
#include "qn/string/QnCodePage.h"

namespace {

constexpr std::u16string_view kOperators = u"=-+*/(),;";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsOperator(char16_t c) { return kOperators.find(c) != std::u16string_view::npos; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The tokens of one line, or none when it fails.
class LineReader {
  public:
    explicit LineReader(std::u16string_view line) : line_(line) {}

    // Adds to depth without resetting it, so the caller starts it at 0. An empty vector is a
    // success (a blank or comment line), nullopt a failure.
    std::optional<std::vector<std::u16string>> Tokens(int32_t& depth) {
        std::vector<std::u16string> tokens;
        while (true) {
            SkipBlanks();
            // Once the line has a token, "#" no longer starts a comment and is read as part of a
            // name.
            if (at_ >= line_.size() || (tokens.empty() && line_[at_] == u'#')) break;
            const char16_t c = line_[at_];
            std::optional<std::u16string> token;
            if (IsOperator(c)) {
                // A sign touching a digit goes with the number: "a-1" gives "a" and "-1", while "a
                // - 1" gives "a", "-" and "1".
                if ((c == u'-' || c == u'+') && at_ + 1 < line_.size() && IsDigit(line_[at_ + 1])) {
                    token = Number();
                } else {
                    if (tokens.empty()) return std::nullopt;  // no line begins with an operator
                    token = std::u16string(1, c);
                    ++at_;
                    depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
                    SkipBlanks();
                    // Of the operators only a closing parenthesis may end a line: "f(1)" passes,
                    // "a =" fails.
                    if (at_ >= line_.size() && c != u')') return std::nullopt;
                }
            } else if (IsDigit(c)) {
                token = Number();
            } else if (c == u'"') {
                token = String();
            } else {
                token = Name();
            }
            if (!token) return std::nullopt;
            // An empty string "" leaves no token, so the tokens after it move up one place.
            if (!token->empty()) tokens.push_back(std::move(*token));
        }
        return tokens;
    }

  private:
    void SkipBlanks() {
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
    }
    std::optional<std::u16string> Number() {
        // The caller has checked the first character, a sign or a digit. "-1.5f" comes back whole,
        // "1.2.3" fails the line at its second point, and "12ab" stops after "12" and leaves "ab"
        // to Name.
        const size_t start = at_++;
        bool point = false;
        while (at_ < line_.size() && (IsDigit(line_[at_]) || line_[at_] == u'.')) {
            if (line_[at_] == u'.') {
                if (point) return std::nullopt;
                point = true;
            }
            ++at_;
        }
        if (at_ < line_.size() && line_[at_] == u'f') ++at_;
        return std::u16string(line_.substr(start, at_ - start));
    }
    std::optional<std::u16string> String() {
        const size_t close = line_.find(u'"', at_ + 1);
        if (close == std::u16string_view::npos || close - at_ - 1 > CXmParser::kMaxLine) return std::nullopt;
        std::u16string text(line_.substr(at_ + 1, close - at_ - 1));
        at_ = close + 1;
        return text;
    }
    // Takes at least one character, since Tokens sends neither a blank nor an operator here; this
    // keeps its loop moving. A quote inside a name does not end it.
    std::u16string Name() {
        const size_t start = at_;
        while (at_ < line_.size() && !IsBlank(line_[at_]) && !IsOperator(line_[at_])) ++at_;
        return std::u16string(line_.substr(start, at_ - start));
    }

    // Borrowed text: it must outlive the reader, while the tokens are copies.
    std::u16string_view line_;
    size_t at_ = 0;
};

}  // namespace

int32_t CXmTokenList::Add(std::u16string_view text) {
    if (text.empty()) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmTokenList::Add", u"Token = %s", {u""});
        return -1;
    }
    tokens_.emplace_back(text);
    return int32_t(tokens_.size() - 1);
}

bool CXmParser::ParseLine(std::u16string_view line) {
    if (line.empty()) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmParser::ParseLine", u"Line String = %s", {u""});
        return false;
    }
    int32_t depth = 0;
    const std::optional<std::vector<std::u16string>> tokens = LineReader(line).Tokens(depth);
    if (!tokens) return false;
    // Blank and comment lines succeed without a list, so an index into the lists is not a line
    // number of the file.
    if (!tokens->empty()) {
        auto list = std::make_unique<CXmTokenList>();
        for (const std::u16string& token : *tokens) list->Add(token);
        lines_.push_back(std::move(list));
    }
    return depth == 0;
}

bool CXmParser::ParseTextFile(const char16_t* path) {
    if (QnIsValidString(path) == 0) {
        XmLog().Report(xm_error::kInvalidPath, u"CXmParser::ParseTextFile", u"File Path = %s",
                       {path ? path : u""});
        return false;
    }
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file = files ? files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) {
        XmLog().Report(xm_error::kOpenFailed, u"CXmParser::ParseTextFile", u"File Path = %s", {path});
        return false;
    }
    // A line arrives in pieces of at most kMaxLine bytes and is parsed once its end is read; a line of
    // more than kMaxLine bytes before its line end is left out.
    char buffer[kMaxLine + 1];
    // Bytes are gathered up to the line end before conversion, so a two-byte character split
    // between pieces stays whole.
    std::string line;
    bool tooLong = false;
    for (uint32_t from = file->Tell(); file->fgets(buffer, sizeof buffer); from = file->Tell()) {
        // The piece read ends the line when its last byte is a line feed (a NUL before it ends the text).
        const uint32_t read = file->Tell() - from;
        const bool ended = read > 0 && buffer[read - 1] == '\n';
        if (!tooLong) line += buffer;
        // A line of 259 bytes with CR LF makes 261 and is kept; one of 260 makes 262 and is
        // dropped. With a bare LF, 260 bytes pass here and the size test after trimming drops
        // them.
        tooLong = tooLong || line.size() > kMaxLine + 2;  // more than the line and its CR LF
        // At the end of the file the last line is parsed even without a line feed.
        if (!ended && file->Tell() < file->GetSize()) continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!tooLong && !line.empty() && line.size() <= kMaxLine) ParseLine(QnMultiByteToWide(line));
        line.clear();
        tooLong = false;
    }
    files->DeleteFileObject(file);
    return true;
}
