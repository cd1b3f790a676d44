/*
 * Reads, replaces and copies whole files through POSIX descriptors. A replacement depends on the
 * order of its steps: the temporary file is written, synced and closed before the rename, so the
 * target's name never points at half-written data. The directory is synced last, for the rename
 * itself. A copy is a bounded read followed by such a replacement.
 */
#include "data/FileUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "data/StorageError.h"

namespace koikoi::FileUtility {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw FileStoreError("cannot " + what + " " + file.string() + ": " + std::strerror(errno));
}

// Owns one descriptor and closes it on every way out of a scope, exceptions included. A negative
// value stands for a failed open and is not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// A single write may accept fewer bytes than offered, so the loop goes on from the offset reached:
// if 4096 of 10000 bytes are taken, the next call offers the remaining 5904. A call interrupted by
// a signal is repeated.
void WriteAll(int fd, ByteView bytes, const std::filesystem::path& file) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", file);
        }
        done += static_cast<size_t>(n);
    }
}

void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    Descriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, ByteView bytes) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // The process id and the counter keep concurrent writers, in other processes or threads, off
    // each other's temporary file.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) Fail("create", temp);
    try {
        WriteAll(fd.Get(), bytes, temp);
        if (::fsync(fd.Get()) != 0) Fail("sync", temp);
        // Closed by hand because close can report an error that the destructor would drop; Release
        // first, so that the number is not closed twice.
        if (::close(fd.Release()) != 0) Fail("close", temp);
        if (::rename(temp.c_str(), file.c_str()) != 0) Fail("replace", file);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncDirectory(file.parent_path());
}

std::optional<Bytes> ReadFile(const std::filesystem::path& file, size_t limit) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("open", file);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("read", file);
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (!S_ISREG(info.st_mode)) throw FileStoreError(file.string() + " is not a regular file");
    Bytes bytes;
    bytes.reserve(std::min(limit, static_cast<size_t>(info.st_size)));
    std::uint8_t buffer[4096];
    // The size from fstat only sizes the reservation; the loop itself stops at end of file or at
    // the limit.
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd.Get(), buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", file);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    constexpr size_t kMaxCopy = size_t{256} << 20;
    // Asking for one byte more than the cap tells a file of exactly 256 MiB, which is copied, from
    // a larger one, which would otherwise be cut short unnoticed.
    const std::optional<Bytes> bytes = ReadFile(from, kMaxCopy + 1);
    if (!bytes) throw FileStoreError("cannot copy " + from.string() + ": it does not exist");
    if (bytes->size() > kMaxCopy) throw FileStoreError("cannot copy " + from.string() + ": it is too large");
    WriteFileAtomically(to, *bytes);
}

}  // namespace koikoi::FileUtility
