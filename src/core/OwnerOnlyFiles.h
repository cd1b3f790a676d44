// Files and directories that only their owner may read or write (the stores keep private data).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace koikoi {

// Creates the missing directories of `dir`, each readable by its owner only. What went wrong ("cannot
// create the data directory ...: reason"), or nothing when the directory is there.
std::optional<std::string> CreateOwnerOnlyDirectories(const std::filesystem::path& dir);

// Creates an empty `file` readable and writable by its owner only, unless it exists (SQLite gives a
// database's journal files the permissions of the database). What went wrong ("cannot create ...:
// reason"), or nothing when the file is there.
std::optional<std::string> CreateOwnerOnlyFile(const std::filesystem::path& file);

}  // namespace koikoi
