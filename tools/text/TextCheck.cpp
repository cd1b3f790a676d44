/*
 * Compares parsed message files with the key manifest and with one another, and gathers what
 * differs as a list of problems. CheckTranslations runs three passes that append to one shared
 * vector: keys and placeholder numbers per file, placeholder spelling against the first file, then
 * the counted key groups. No pass stops at a problem, so one run reports the findings of all
 * three.
 */
#include "TextCheck.h"

#include <charconv>
#include <optional>

#include "Placeholders.h"

namespace koikoi::textcheck {

namespace {

std::string Join(const std::set<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out.empty() ? "none" : out;
}

std::string Join(const std::set<int>& indices) {
    std::string out;
    for (const int i : indices) out += (out.empty() ? "" : " ") + ("{" + std::to_string(i) + "}");
    return out.empty() ? "none" : out;
}

// Accepts the text only if from_chars consumes all of it. "12a" leaves a rest, " 3" and "+3" don't
// parse, a number too large for int sets the error, and "0" is below 1; each gives nullopt.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

bool ManifestHasPrefix(const KeyManifest& manifest, const std::string& prefix) {
    for (const auto& keyInfo : manifest.keys) {
        if (keyInfo.key.starts_with(prefix)) return true;
    }
    return false;
}

void CheckKeySets(const KeyManifest& manifest, const MessageFile& file, std::vector<Problem>& out) {
    for (const auto& keyInfo : manifest.keys) {
        if (!file.Find(keyInfo.key)) out.push_back({file.name, 0, "the key " + keyInfo.key + " is missing"});
    }
    for (const auto& entry : file.entries) {
        const KeySpec* keyInfo = manifest.Find(entry.key);
        if (!keyInfo) {
            out.push_back({file.name, entry.line, "the key " + entry.key + " is not in the key list"});
            continue;
        }
        // The numbers are compared only after a complete scan, since a failed one lists just the
        // placeholders before the error.
        const auto scan = ScanPlaceholders(entry.text);
        if (scan.ok() && scan.indices != keyInfo->placeholders) {
            out.push_back({file.name, entry.line,
                           "key " + entry.key + " uses placeholders " + Join(scan.indices) +
                               ", its caller passes " + Join(keyInfo->placeholders)});
        }
    }
}

void CheckAgreement(const KeyManifest& manifest, const std::vector<MessageFile>& files,
                    std::vector<Problem>& out) {
    // front() needs at least one file, which CheckTranslations ensures before calling.
    const MessageFile& reference = files.front();
    for (size_t f = 1; f < files.size(); ++f) {
        for (const auto& keyInfo : manifest.keys) {
            const auto* a = reference.Find(keyInfo.key);
            const auto* b = files[f].Find(keyInfo.key);
            // CheckKeySets has already reported a key that a file lacks.
            if (!a || !b) continue;
            // Sets ignore order and repeats, so "{0} {1}" agrees with "{1} {0} {0}". "{0:D2}"
            // against "{0}" is a mismatch, though both pass the number check in CheckKeySets.
            const auto ta = DistinctTokens(ScanPlaceholders(a->text));
            const auto tb = DistinctTokens(ScanPlaceholders(b->text));
            if (ta != tb) {
                out.push_back({files[f].name, b->line,
                               "key " + keyInfo.key + " writes placeholders " + Join(tb) + " but " +
                                   reference.name + " writes " + Join(ta)});
            }
        }
    }
}

void CheckCounts(const KeyManifest& manifest, const std::vector<MessageFile>& files,
                 std::vector<Problem>& out) {
    for (const auto& keyInfo : manifest.keys) {
        if (!keyInfo.key.ends_with("_count")) continue;
        // 6 is the length of "_count", so "tip_count" gives the stem "tip_".
        const std::string stem = keyInfo.key.substr(0, keyInfo.key.size() - 6) + "_";
        std::optional<int> agreed;
        for (const auto& file : files) {
            const auto* entry = file.Find(keyInfo.key);
            if (!entry) continue;
            const auto count = ParseCount(entry->text);
            if (!count) {
                out.push_back(
                    {file.name, entry->line, "key " + keyInfo.key + " must hold a whole number from 1"});
                continue;
            }
            if (agreed && *agreed != *count) {
                out.push_back({file.name, entry->line, "key " + keyInfo.key + " differs between the files"});
            }
            // Each valid count replaces the last, so a file is compared with the nearest earlier
            // one that had a valid count. Counts 3, 4, 4 give one problem, and the group check
            // below then uses 4.
            agreed = count;
        }
        if (!agreed) continue;
        for (int n = 1; n <= *agreed; ++n) {
            // The closing underscore keeps "tip_10_title" from passing as a key of group 1.
            if (!ManifestHasPrefix(manifest, stem + std::to_string(n) + "_")) {
                out.push_back({"key list", keyInfo.line,
                               keyInfo.key + " is " + std::to_string(*agreed) + " but no key starts with " +
                                   stem + std::to_string(n) + "_"});
            }
        }
        // Looks one group past the end: with a count of 3, a key starting with "tip_4_" is
        // reported.
        if (ManifestHasPrefix(manifest, stem + std::to_string(*agreed + 1) + "_")) {
            out.push_back({"key list", keyInfo.line,
                           keyInfo.key + " is " + std::to_string(*agreed) + " but keys " + stem +
                               std::to_string(*agreed + 1) + "_... exist and would never show"});
        }
    }
}

}  // namespace

std::vector<Problem> CheckTranslations(const KeyManifest& manifest, const std::vector<MessageFile>& files) {
    std::vector<Problem> out;
    // With no files there is nothing to compare, and CheckAgreement could not take its reference.
    if (files.empty()) return out;
    for (const auto& file : files) CheckKeySets(manifest, file, out);
    CheckAgreement(manifest, files, out);
    CheckCounts(manifest, files, out);
    return out;
}

}  // namespace koikoi::textcheck
