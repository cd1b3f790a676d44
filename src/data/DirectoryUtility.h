// Directory operations of the stores.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace koikoi {

class DirectoryUtility {
public:
    // Creates `path` when it does not exist and returns it; nothing when it existed. Throws
    // FileStoreError when it cannot be created.
    static std::optional<std::filesystem::path> SafeCreateDirectory(const std::filesystem::path& path);
    // Creates every missing directory on the way to the directory part of `path` ("a/b/c.txt" -> a, a/b).
    static void CreateFolderRecursively(const std::string& path);
};

}  // namespace koikoi
