/*
 * Finds the assets folder and turns resource paths into files below it. A lookup first has to pass
 * IsSafePath, then joins the path to Root(), which searches for the folder on first use and keeps
 * it in the slot that SetRoot also writes. LoadText chains Resolve and ReadFile, and a refused
 * path or missing file comes back as an empty optional.
 */
#include "core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/Log.h"

namespace koikoi::Resources {

namespace {

std::optional<std::filesystem::path>& RootSlot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// The link names the running binary, so the result does not depend on the working directory. Empty
// when the link cannot be read.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsAssetsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path FindDefaultRoot() {
    // A non-empty variable wins without a check that the folder exists. The candidates after it
    // must be directories, and the last resort is "assets" relative to the working directory.
    if (const char* env = std::getenv("KOIKOI_ASSETS"); env && *env) return env;
    const auto exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        if (IsAssetsDir(exeDir / "assets")) return exeDir / "assets";
        if (IsAssetsDir(exeDir / "../share/koikoi/assets")) return (exeDir / "../share/koikoi/assets").lexically_normal();
    }
#ifdef KOIKOI_SOURCE_ASSETS
    if (IsAssetsDir(KOIKOI_SOURCE_ASSETS)) return KOIKOI_SOURCE_ASSETS;
#endif
    return "assets";
}

// The reference points into the slot, so a later SetRoot changes what an earlier caller sees
// through it.
const std::filesystem::path& Root() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto& slot = RootSlot();
    if (!slot) {
        slot = FindDefaultRoot();
        Log::Debug("assets root: " + slot->string());
    }
    return *slot;
}

void SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Checks the parts between slashes one by one. "Text/" passes: after "Text", start is 5, equal
    // to the size, and the empty last part has no slash behind it. In "a//b" the empty part does
    // have one, so it is refused.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (part.empty() && end != std::string_view::npos) return false;  // "a//b"
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        // The extension is appended as text, so a dot in the name survives: "a.b" with ".txt"
        // gives "a.b.txt", where replace_extension would give "a.txt".
        std::filesystem::path file = Root() / (std::string(path) + std::string(ext));
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ResolveExact(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    std::error_code ec;
    std::filesystem::path file = Root() / std::string(path);
    if (std::filesystem::exists(file, ec)) return file;
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return std::nullopt;  // it would read as empty
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it yields an empty string rather than
    // nothing.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Resolve(path, {".txt", ".json"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

}  // namespace koikoi::Resources
