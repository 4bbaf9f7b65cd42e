#pragma once
// Names that lists and servers supply, checked before any of them reaches the disk.
#include <string>
#include <string_view>

// A path of one or more names separated by backslashes (or slashes), each name neither empty nor "." nor
// "..", with no ":" and no control character: nothing that could name a place outside the folder it is
// taken in (no root, no drive, no step up, no stream).
bool IsPlainRelativeName(std::u16string_view path);

// root, a backslash unless root already ends in one, and relative; false, out unchanged, when relative is
// no plain relative name, with or without a root (an empty root gives relative itself).
bool JoinUnderRoot(std::u16string_view root, std::u16string_view relative, std::u16string& out);
