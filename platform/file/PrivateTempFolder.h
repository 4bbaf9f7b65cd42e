#pragma once
// The calling user's own folder under the system's temporary folder, where the updater keeps its
// downloads and hands a new updater library to the start program: readable and writable by that user
// alone, so no other user can plant or swap a file in it.
#include <optional>
#include <string>
#include <string_view>

namespace platform::file {

// "<temporary folder>/kq-<user id>/" ($TMPDIR, else /tmp), made with mode 0700 when missing; no value
// when it cannot be made, is no folder of its own (a link, say), belongs to another user or is open to
// others. Given a name (one plain folder name), the folder of that name inside it, made and checked the
// same way: "<temporary folder>/kq-<user id>/<own>/".
std::optional<std::string> PrivateTempFolder(std::string_view own = {});

}  // namespace platform::file
