/*
 * Creates directories and files with the owner-only mode given in the creating call itself, so a
 * wider mode does not apply even briefly. Both functions return nothing on success and a message
 * on failure, and what already exists keeps its mode.
 */
#include "core/OwnerOnlyFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace koikoi {

std::optional<std::string> CreateOwnerOnlyDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return std::nullopt;
    const auto parent = dir.parent_path();
    // Parents come first because mkdir makes a single level; the root is its own parent, which
    // ends the recursion.
    if (!parent.empty() && parent != dir)
        if (auto error = CreateOwnerOnlyDirectories(parent)) return error;
    if (::mkdir(dir.c_str(), 0700) == 0) return std::nullopt;
    const int error = errno;
    if (error == EEXIST && std::filesystem::is_directory(dir, ec)) return std::nullopt;  // made meanwhile
    return "cannot create the data directory " + dir.string() + ": " + std::strerror(error);
}

std::optional<std::string> CreateOwnerOnlyFile(const std::filesystem::path& file) {
    // O_EXCL turns an existing file into EEXIST, accepted below as success.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        return "cannot create " + file.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

}  // namespace koikoi
