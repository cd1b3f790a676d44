/*
 * Splits a message file into key and text entries and collects every fault on the way as a
 * Problem. Each line passes through the same order of checks: encoding, line end, tab, key, text,
 * repetition. Some faults drop the line and others only report it, so the returned file can hold
 * entries that also have problems. The entries and the index are filled together and must stay in
 * step, because Find goes through the index to reach an entry.
 */
#include "MessageFile.h"

#include "Placeholders.h"

namespace koikoi::textcheck {

// Gives "a.tsv:12: message", or "a.tsv: message" when the line is 0.
std::string ToString(const Problem& problem) {
    std::string out = problem.file;
    if (problem.line > 0) out += ":" + std::to_string(problem.line);
    return out + ": " + problem.message;
}

// The index stores positions because pointers would break when the entries vector grows. The
// pointer returned here has that same limit: it holds until the next entry is added.
const MessageEntry* MessageFile::Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second];
}

bool IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// The lead byte tells how many bytes follow and gives the top bits; each following byte adds six
// more. For C3 A9 one byte follows: 3 shifted by six is 192, plus 0x29 makes 0xE9.
bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // Neither ASCII nor a lead byte: a continuation byte on its own, or F8 and above.
            return false;
        }
        // The last byte of the sequence is at i + extra, so one cut off by the end of the text is
        // refused before it is read.
        if (i + extra >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest value that needs each length, indexed by the number of following bytes. C0
        // 80 decodes to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// Problems of one entry's text: control characters, stray backslashes, trailing blanks, placeholders.
void CheckText(std::string_view text, std::vector<std::string>& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass, as they belong to UTF-8 sequences the caller has already
        // checked. The first control character or stray backslash ends the whole check, so the
        // later tests are not reached.
        if (c < 0x20 || c == 0x7F) {
            out.push_back("a control character in the text");
            return;
        }
        if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == 'n') {
                ++i;
            } else {
                out.push_back("a backslash that is not part of \"\\n\"");
                return;
            }
        }
    }
    // Escapes are not expanded, so a final line break is the two characters backslash and n.
    if (!text.empty() && (text.back() == ' ' || text.ends_with("\\n"))) {
        out.push_back("the text ends with a blank or a line break");
    }
    if (const auto scan = ScanPlaceholders(text); !scan.ok()) out.push_back(scan.error);
}

}  // namespace

MessageFile ParseMessageFile(std::string_view name, std::string_view bytes, std::vector<Problem>& problems) {
    MessageFile file;
    file.name = std::string(name);
    auto report = [&](int line, std::string message) {
        problems.push_back({file.name, line, std::move(message)});
    };
    // Returning here keeps an empty file from also being reported for its missing line feed.
    if (bytes.empty()) {
        report(0, "the file is empty");
        return file;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) report(1, "a byte order mark; save as UTF-8 without it");
    if (!bytes.ends_with('\n')) report(0, "the last line has no line feed");

    int lineNumber = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        ++lineNumber;
        // The mark has been reported above; removing it keeps the first key from being refused
        // because of it.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (!IsValidUtf8(line)) {
            report(lineNumber, "not valid UTF-8");
            continue;
        }
        // Removing the CR keeps CheckText from reporting it again as a control character, and
        // makes a line holding nothing else count as empty.
        if (line.ends_with('\r')) {
            report(lineNumber, "a CR LF line end; use LF");
            line.remove_suffix(1);
        }
        if (line.empty()) {
            report(lineNumber, "an empty line (the game stops reading at it)");
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            report(lineNumber, "no TAB between key and text (the game stops reading at it)");
            continue;
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view text = line.substr(tab + 1);
        if (!IsValidKey(key))
            report(lineNumber, "the key \"" + std::string(key) + "\" is not snake_case ASCII");
        // The entry is kept with the tab in its text. CheckText counts a tab as a control
        // character, so the line gets a second problem.
        if (text.find('\t') != std::string_view::npos) {
            report(lineNumber, "a second TAB (the text after it is lost)");
        }
        std::vector<std::string> textProblems;
        CheckText(text, textProblems);
        for (auto& message : textProblems) report(lineNumber, "key " + std::string(key) + ": " + message);
        // The first entry with a key wins. The pointer is used before anything is added, while it
        // is still valid.
        if (const auto* previous = file.Find(key)) {
            report(lineNumber, "the key " + std::string(key) + " repeats line " +
                                   std::to_string(previous->line) + " (the game stops reading at it)");
            continue;
        }
        // The index must be filled before the entry is added: the size at this moment is the
        // position that the new entry will take.
        file.index.emplace(std::string(key), file.entries.size());
        file.entries.push_back({std::string(key), std::string(text), lineNumber});
    }
    return file;
}

}  // namespace koikoi::textcheck
