// Whole-file reads and crash-safe whole-file writes for the file store.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "data/Bytes.h"

namespace koikoi::FileUtility {

// Replaces the file with `bytes` (owner-only permissions) so that a crash at any moment leaves either
// the old or the new content: a temporary file beside it is written, synced and renamed over it.
// Throws FileStoreError.
void WriteFileAtomically(const std::filesystem::path& file, ByteView bytes);

// The file's first `limit` bytes at most; nothing when it does not exist. Throws FileStoreError when it
// exists but cannot be read.
std::optional<Bytes> ReadFile(const std::filesystem::path& file, size_t limit);

// Replaces `to` with a copy of `from` in the same crash-safe way. Throws FileStoreError.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace koikoi::FileUtility
