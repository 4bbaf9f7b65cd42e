#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// State combiners (".rsb" handed to a draw element): which state block each mesh attribute draws with,
// by its material name. One rule a line, the first that matches wins:
//
//   # a comment runs to the end of the line
//   *_GLASS* = 3DFX_glass.rss
//   hull*    = fog.rss
//
// "*" stands for any run of characters; names are compared without regard to ASCII case. A line without
// "=", or with an empty side, makes the whole file unreadable.
using QnStateCombiner = std::vector<std::pair<std::string, std::string>>;

std::optional<QnStateCombiner> ParseStateCombiner(std::string_view text);
std::string WriteStateCombiner(const QnStateCombiner& rules);
// Whether the name matches the pattern ("*" any run).
bool QnWildcardMatch(std::string_view pattern, std::string_view name);
