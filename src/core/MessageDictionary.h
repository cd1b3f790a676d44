// The texts of one language, keyed by string, read from a message file: one "key<TAB>text" entry per
// line (LF or CR LF); a written backslash-n in the text is a line break; text after a second TAB is
// ignored. A line without a TAB or a repeated key stops the loading at that line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace koikoi {

class MessageDictionary {
public:
    struct LoadResult {
        bool ok = true;
        int failedLine = 0;  // 1-based line that stopped the loading, 0 when ok
        std::string error;
    };

    // Adds the entries of a message file; the entries read before a bad line stay.
    LoadResult Load(std::string_view text);

    // The text of the key, or "<none>" (and the log line "key:" + key) when it is unknown.
    const std::string& Get(std::string_view key) const;
    bool Contains(std::string_view key) const;
    size_t Size() const { return _dictionary.size(); }
    void Clear() { _dictionary.clear(); }
    const std::unordered_map<std::string, std::string>& Entries() const { return _dictionary; }

    static const std::string& NoneText();

private:
    std::unordered_map<std::string, std::string> _dictionary;
};

}  // namespace koikoi
