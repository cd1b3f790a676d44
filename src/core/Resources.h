// Where the packaged assets live, and loading of text resources by extension-less resource path:
// "Text/string_ja" -> <root>/Text/string_ja.txt (or .json), "Master/HangaMaster" -> ....json.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace koikoi::Resources {

// The assets root. Until SetRoot is called it is found once, in this order: the KOIKOI_ASSETS
// environment variable; "assets" next to the executable; "../share/koikoi/assets" from the executable
// (an installed game); the source tree's assets folder.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path FindDefaultRoot();

// A resource path is relative, uses '/', and never leaves the root ("..", absolute and empty parts
// are refused).
bool IsSafePath(std::string_view path);

// The first existing file of path + extension, in the order given; nothing for an unsafe path.
std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions);

// Absolute file for a resource path that already carries its extension (or names a folder).
std::optional<std::filesystem::path> ResolveExact(std::string_view path);

// The text of a text resource (.txt first, then .json); nothing when missing or unreadable.
std::optional<std::string> LoadText(std::string_view path);

// Whole file as bytes; nothing when it cannot be read (a directory included).
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace koikoi::Resources
