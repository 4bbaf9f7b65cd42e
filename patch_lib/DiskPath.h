#pragma once
// The one place where a path of the lists (UTF-16, backslashes) becomes a name on the disk.
#include <string>
#include <string_view>

// The path in UTF-8 with "/" for every backslash. When no file of that exact name exists, each name of
// the path is looked for in its folder ignoring case as PathEqualsNoCase does (the lists were made on a
// file system that ignores case), so a list that spells a name otherwise still finds its file. Names
// that are found nowhere keep the path's own spelling: a file made there takes the list's name. An empty
// path is the current folder.
std::string DiskPath(std::u16string_view path);

// The names of relative, a path below root, as DiskPath finds them under DiskPath(root): '/'-separated and
// relative to that folder.
std::string DiskPathBelow(std::u16string_view root, std::u16string_view relative);
