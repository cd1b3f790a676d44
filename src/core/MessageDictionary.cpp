/*
 * Builds a table of texts by key from message files and looks them up. Load adds to what is
 * already there, so several files can be loaded in turn as long as no key repeats; a lookup that
 * misses is logged and answered with a shared placeholder text.
 */
#include "core/MessageDictionary.h"

#include "core/Log.h"

namespace koikoi {

const std::string& MessageDictionary::NoneText() {
    static const std::string none = "<none>";
    return none;
}

MessageDictionary::LoadResult MessageDictionary::Load(std::string_view text) {
    LoadResult result;
    int lineNumber = 0;
    size_t pos = 0;
    // Left in place, the mark would become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // UTF-8 byte order mark
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // The last line needs no line break, and a final break does not count as one more, empty
        // line.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            result = {false, lineNumber, "line " + std::to_string(lineNumber) + " has no TAB"};
            break;
        }
        std::string key(line.substr(0, tab));
        std::string_view rest = line.substr(tab + 1);
        if (const size_t tab2 = rest.find('\t'); tab2 != std::string_view::npos) rest = rest.substr(0, tab2);
        std::string value;
        value.reserve(rest.size());
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += rest[i];
            }
        }
        // Tested first because emplace would silently keep the old text. Entries from earlier Load
        // calls count as well.
        if (_dictionary.contains(key)) {
            result = {false, lineNumber, "line " + std::to_string(lineNumber) + " repeats the key " + key};
            break;
        }
        _dictionary.emplace(std::move(key), std::move(value));
    }
    if (!result.ok) Log::Error("message file: " + result.error);
    return result;
}

// The reference survives later Load calls, since unordered_map does not move its elements when it
// grows, but Clear invalidates a found text.
const std::string& MessageDictionary::Get(std::string_view key) const {
    if (auto it = _dictionary.find(std::string(key)); it != _dictionary.end()) return it->second;
    Log::Info("key:" + std::string(key));
    return NoneText();
}

bool MessageDictionary::Contains(std::string_view key) const { return _dictionary.contains(std::string(key)); }

}  // namespace koikoi
