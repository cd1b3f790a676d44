// The message key of a text that shows a count, such as "{0} pts": the key with "_one" for a count
// of exactly one ("1 pt"), else the key itself. Every message file holds both keys; a language whose
// words do not change with the count gives both the same text.
#pragma once

#include <string>
#include <string_view>

namespace koikoi {

inline std::string CountKey(std::string_view key, long long count) {
    std::string out(key);
    if (count == 1) out += "_one";
    return out;
}

}  // namespace koikoi
