/*
 * Turns the tab-separated key list into records and writes those records out again as Markdown.
 * Parsing goes on after a fault: each one is added to the caller's problem list with its line, so
 * one run shows them all. A manifest comes back either way, and only the problem list tells
 * whether the input was good. Records keep the order of the input, on which the grouping into
 * tables depends.
 */
#include "KeyManifest.h"

#include "Placeholders.h"

namespace koikoi::textcheck {

// Searches from the front. The pointer refers into keys, so it is valid only while that vector is
// unchanged; an unknown key gives null.
const KeySpec* KeyManifest::Find(std::string_view key) const {
    for (const auto& keyInfo : keys) {
        if (keyInfo.key == key) return &keyInfo;
    }
    return nullptr;
}

KeyManifest ParseKeyManifest(std::string_view name, std::string_view bytes, std::vector<Problem>& problems) {
    KeyManifest manifest;
    std::set<std::string, std::less<>> seen;
    std::string section;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        ++lineNumber;
        auto report = [&](std::string message) {
            problems.push_back({std::string(name), lineNumber, std::move(message)});
        };
        // Headings must be tested before comments, since they start with '#' too. "## Shop" sets
        // the section to "Shop", while "##Shop" is skipped as a comment.
        if (line.starts_with("## ")) {
            section = std::string(line.substr(3));
            continue;
        }
        if (line.empty() || line.starts_with('#')) continue;
        const size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the one check below covers both tabs.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) {
            report("expected key<TAB>placeholders<TAB>description");
            continue;
        }
        KeySpec keyInfo;
        keyInfo.key = std::string(line.substr(0, tab1));
        const std::string_view holders = line.substr(tab1 + 1, tab2 - tab1 - 1);
        keyInfo.description = std::string(line.substr(tab2 + 1));
        keyInfo.section = section;
        keyInfo.line = lineNumber;
        // A bad key or placeholder list is reported, but the record is still kept; only a missing
        // tab or a repeated key drops the line.
        if (!IsValidKey(keyInfo.key)) report("the key \"" + keyInfo.key + "\" is not snake_case ASCII");
        if (holders != "-") {
            const auto scan = ScanPlaceholders(holders);
            if (!scan.ok() || scan.indices.empty()) report("placeholders must be \"-\" or like \"{0} {1}\"");
            keyInfo.placeholders = scan.indices;
        }
        if (!seen.insert(keyInfo.key).second) {
            report("the key " + keyInfo.key + " is listed twice");
            continue;
        }
        manifest.keys.push_back(std::move(keyInfo));
    }
    return manifest;
}

std::string RenderMarkdown(const KeyManifest& manifest) {
    std::string out;
    // Lines are split at line feeds, so no section can equal this, and even keys before the first
    // heading start a table.
    std::string section = "\n";  // never a real section name
    for (const auto& keyInfo : manifest.keys) {
        // Compares with the previous key only, so a section that comes back later gets a second
        // heading and table.
        if (keyInfo.section != section) {
            section = keyInfo.section;
            out += "\n#### " + (section.empty() ? std::string("Other") : section) + "\n\n";
            out += "| key | placeholders | shown as |\n|---|---|---|\n";
        }
        std::string holders;
        // The set is sorted, so "{1} {0}" in the list is written as "{0} {1}".
        for (const int i : keyInfo.placeholders)
            holders += (holders.empty() ? "" : " ") + ("{" + std::to_string(i) + "}");
        out += "| `" + keyInfo.key + "` | " + (holders.empty() ? "" : "`" + holders + "`") + " | " +
               keyInfo.description + " |\n";
    }
    return out;
}

}  // namespace koikoi::textcheck
