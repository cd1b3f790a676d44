// koikoi-text-check: checks the message files against the key list and against each other.
//   koikoi-text-check [--keys LIST] [FILE...]   (default: the repository's key list and both languages)
//   koikoi-text-check --markdown [--keys LIST]  prints the key list as Markdown tables
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KeyManifest.h"
#include "MessageFile.h"
#include "TextCheck.h"

using namespace koikoi::textcheck;

namespace {

// Returns nullopt when the file can't be opened; an empty file gives an empty string. Binary mode
// hands the bytes over without newline translation, so a parser sees the line ends as they are on
// disk.
std::optional<std::string> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Exit code 2 marks a wrong command line, as opposed to 1 for problems found or an unreadable key
// list.
int Usage() {
    std::cerr << "usage: koikoi-text-check [--markdown] [--keys LIST] [MESSAGE_FILE...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = KOIKOI_TEXT_CHECK_ROOT;
    std::string keysPath = root + "/tools/text/message_keys.tsv";
    std::vector<std::string> filePaths;
    bool markdown = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--markdown") {
            markdown = true;
        } else if (arg == "--keys" && i + 1 < argc) {
            // Takes the next argument as the path and skips it in the loop. A "--keys" in last
            // place fails the bound test and falls through to the usage message.
            keysPath = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            filePaths.push_back(arg);
        }
    }
    // Order matters: CheckAgreement measures the other files against the first, which is the
    // Japanese one by default.
    if (filePaths.empty()) {
        filePaths = {root + "/assets/Text/string_ja.txt", root + "/assets/Text/string_en.txt"};
    }

    std::vector<Problem> problems;
    const auto keysText = ReadAll(keysPath);
    if (!keysText) {
        std::cerr << keysPath << ": cannot be read\n";
        return 1;
    }
    const KeyManifest manifest = ParseKeyManifest(keysPath, *keysText, problems);
    if (markdown) {
        std::cout << RenderMarkdown(manifest);
        return problems.empty() ? 0 : 1;
    }

    std::vector<MessageFile> files;
    for (const auto& path : filePaths) {
        const auto bytes = ReadAll(path);
        if (!bytes) {
            problems.push_back({path, 0, "cannot be read"});
            // The remaining files are still checked, and the recorded problem makes the run end
            // with 1. If the first file is unreadable, the next readable one becomes the
            // reference.
            continue;
        }
        files.push_back(ParseMessageFile(path, *bytes, problems));
    }
    // The non-const reference lets each problem be moved out of the temporary vector, which lives
    // until the loop ends.
    for (auto& p : CheckTranslations(manifest, files)) problems.push_back(std::move(p));

    for (const auto& p : problems) std::cerr << ToString(p) << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s)\n";
        return 1;
    }
    std::cout << "text check: " << manifest.keys.size() << " keys, " << files.size()
              << " files, no problems\n";
    return 0;
}
