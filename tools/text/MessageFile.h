// Strict reading of a message file ("key<TAB>text" per line, "\n" written for a line break), reporting
// every fault that the game's loader would trip over or that would show wrong on screen.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace koikoi::textcheck {

struct Problem {
    std::string file;
    int line = 0;  // 0 when the problem concerns the whole file
    std::string message;
};

std::string ToString(const Problem& problem);

struct MessageEntry {
    std::string key;
    std::string text;  // as written, escapes not expanded
    int line = 0;
};

struct MessageFile {
    std::string name;
    std::vector<MessageEntry> entries;
    std::map<std::string, size_t, std::less<>> index;  // key -> position in entries

    const MessageEntry* Find(std::string_view key) const;
};

// A key is lower-case ASCII letters, digits and underscores.
bool IsValidKey(std::string_view key);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

MessageFile ParseMessageFile(std::string_view name, std::string_view bytes, std::vector<Problem>& problems);

}  // namespace koikoi::textcheck
