/*
 * Stores set-aside record values under names built from the record key, a reason and a time, and
 * finds them again by taking those names apart. Keep writes the name and Parse reads it back, so a
 * change to the format has to be made in both. List sorts what Parse accepts, and Keep uses that
 * order to number a new value and to choose which ones to drop.
 */
#include "data/SetAsideValues.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace koikoi::SetAsideValues {

namespace {

// "<key>.<reason>.<time>[-<n>]" split into its parts; nothing for any other text.
struct KeptKey {
    std::string key;
    std::int64_t time = 0;
    int n = 1;
};

std::optional<KeptKey> Parse(std::string_view kept) {
    // Splits from the right, so the record key may itself hold dots: "a.b.damaged.5" gives key
    // "a.b" and time 5.
    const size_t last = kept.rfind('.');
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    const size_t middle = kept.rfind('.', last - 1);
    if (middle == std::string_view::npos || middle == 0) return std::nullopt;
    const std::string_view reason = kept.substr(middle + 1, last - middle - 1);
    if (reason != kDamaged && reason != kReplaced) return std::nullopt;
    KeptKey out;
    out.key = std::string(kept.substr(0, middle));
    std::string_view stamp = kept.substr(last + 1);
    const size_t dash = stamp.find('-');
    if (dash != std::string_view::npos) {
        // The whole rest must be a number; "5-" and "5-2x" are refused.
        const auto [p, ec] = std::from_chars(stamp.data() + dash + 1, stamp.data() + stamp.size(), out.n);
        if (ec != std::errc() || p != stamp.data() + stamp.size()) return std::nullopt;
        stamp = stamp.substr(0, dash);
    }
    const auto [p, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), out.time);
    if (ec != std::errc() || p != stamp.data() + stamp.size() || stamp.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> RecordKeyOf(std::string_view keptKey) {
    const auto parsed = Parse(keptKey);
    if (!parsed) return std::nullopt;
    return parsed->key;
}

std::vector<std::string> List(PreferencesStore& prefs, std::string_view key) {
    std::vector<std::pair<KeptKey, std::string>> kept;
    // The dot keeps "temp30" out of a search for "temp3"; comparing the parsed key below also
    // drops keys of a longer record such as "temp3.x".
    for (std::string& k : prefs.KeysWithPrefix(std::string(key) + ".")) {
        const auto parsed = Parse(k);
        if (parsed && parsed->key == key) kept.emplace_back(*parsed, std::move(k));
    }
    // Compares numbers, not text, so "-10" comes after "-2".
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.time, a.first.n) < std::tie(b.first.time, b.first.n);
    });
    std::vector<std::string> keys;
    for (auto& [parsed, k] : kept) keys.push_back(std::move(k));
    return keys;
}

std::string Keep(PreferencesStore& prefs, std::string_view key, std::string_view value,
                 std::string_view reason, std::int64_t now) {
    std::vector<std::string> kept = List(prefs, key);
    for (const std::string& k : kept)
        if (prefs.GetString(k) == value) return k;
    // A name that sorts after every kept one, also within one second.
    const std::string stem = std::string(key) + "." + std::string(reason) + "." + std::to_string(now);
    int n = 1;
    // Counts both reasons together: with n 1 and 2 already kept at this second, the new value gets
    // 3.
    for (const std::string& k : kept)
        if (const auto parsed = Parse(k); parsed && parsed->time == now) n = std::max(n, parsed->n + 1);
    std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
    while (prefs.HasKey(name)) name = stem + "-" + std::to_string(++n);
    prefs.SetString(name, value);
    kept.push_back(name);
    // The new name is last, so it survives: with four names and a limit of three, just index 0 is
    // deleted. Adding to i instead of subtracting from the size avoids unsigned wrap-around on
    // short lists.
    for (size_t i = 0; i + kKeptPerRecord < kept.size(); ++i) prefs.DeleteKey(kept[i]);
    prefs.Save();
    return name;
}

}  // namespace koikoi::SetAsideValues
