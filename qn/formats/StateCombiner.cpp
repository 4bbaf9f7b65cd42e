/*
 * Reads and writes the list of pattern and file rules, and matches a name against a pattern.
 * Parsing goes line by line and returns all rules in text order or nullopt. The matcher sees one
 * pattern at a time, so walking the rules in order is up to its caller.
 */
#include "qn/formats/StateCombiner.h"

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

bool QnWildcardMatch(std::string_view pattern, std::string_view name) {
    // Greedy with one remembered star: linear in the lengths.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && Upper(pattern[p]) == Upper(name[n])) {
            ++p, ++n;
        } else if (star != std::string_view::npos) {
            // Lets the latest star take one more character and retries behind it: "*ab" on "aab"
            // fails at the second a, then matches from n = 1.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<QnStateCombiner> ParseStateCombiner(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    QnStateCombiner rules;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The comment is cut before trimming, so a line holding only a comment counts as blank.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view pattern = Trim(line.substr(0, equals)), file = Trim(line.substr(equals + 1));
        if (pattern.empty() || file.empty()) return std::nullopt;
        // Both sides are copied into strings, as the views point into the caller's text.
        rules.emplace_back(pattern, file);
    }
    return rules;
}

std::string WriteStateCombiner(const QnStateCombiner& rules) {
    std::string out;
    for (const auto& [pattern, file] : rules) out += pattern + " = " + file + "\n";
    return out;
}
