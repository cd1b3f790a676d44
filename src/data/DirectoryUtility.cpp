#include "data/DirectoryUtility.h"

#include <system_error>
#include <vector>

#include "core/OwnerOnlyFiles.h"
#include "data/StorageError.h"

namespace koikoi {

namespace {

// Owner-only, as the rest of the data directory: the stores keep private data.
void CreateDirectory(const std::filesystem::path& dir) {
    if (auto error = CreateOwnerOnlyDirectories(dir)) throw FileStoreError(*error);
}

}  // namespace

std::optional<std::filesystem::path> DirectoryUtility::SafeCreateDirectory(
    const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return std::nullopt;
    CreateDirectory(path);
    return path;
}

void DirectoryUtility::CreateFolderRecursively(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;  // no directory part
    std::string dir = path.substr(0, slash + 1);
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return;
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = dir.find('/', start);
        parts.push_back(dir.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Each prefix of the parts is a directory; for an absolute path the first part is empty, so the first
    // directory made is the top-level one.
    std::string sub;
    for (size_t k = 0; k < parts.size(); ++k) {
        sub += (k == 0 ? "" : "/") + parts[k];
        if (!sub.empty() && !std::filesystem::is_directory(sub, ec)) CreateDirectory(sub);
    }
}

}  // namespace koikoi
