// Stored values kept aside in the preferences store. A record's value that cannot be read is not
// overwritten: it is copied, byte for byte, to "<key>.damaged.<unix time>" (temp3.damaged.1790000000),
// and the record starts from its defaults. A restored value's predecessor is kept the same way under
// "<key>.replaced.<unix time>". At most kKeptPerRecord values are kept per record; the oldest goes first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PreferencesStore.h"

namespace koikoi::SetAsideValues {

inline constexpr int kKeptPerRecord = 3;
inline constexpr std::string_view kDamaged = "damaged";
inline constexpr std::string_view kReplaced = "replaced";

// Keeps `value` of `key` aside (pending until the store's next Save) and drops the oldest kept values
// beyond kKeptPerRecord. A value already kept for the key is not kept twice. The key it is kept under.
std::string Keep(PreferencesStore& prefs, std::string_view key, std::string_view value,
                 std::string_view reason, std::int64_t now);

// The values kept aside for `key`, oldest first.
std::vector<std::string> List(PreferencesStore& prefs, std::string_view key);

// The record key of a kept value's key ("temp3" for "temp3.damaged.1790000000"); nothing for other keys.
std::optional<std::string> RecordKeyOf(std::string_view keptKey);

}  // namespace koikoi::SetAsideValues
