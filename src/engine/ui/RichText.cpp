/*
 * Splits tagged text into runs of one look, and measures UTF-8 text in visible characters.
 * ParseRichText walks the text once; at a colour or bold tag it closes the current run, changes a
 * colour stack or a bold depth, and starts the next run from that state. CountCharacters and
 * BytesOfCharacters step with NextCodePoint and attach joining code points by the same rule, so a
 * count from one is a valid cut for the other.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace koikoi::engine {

// The caller must pass pos below s.size(), because the first byte is read without a check. The
// lead byte gives the top bits and each following byte adds six: E3 81 82 goes 0x3, 0xC1, 0x3042.
std::uint32_t NextCodePoint(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        // A continuation byte or 0xF8 and above cannot start a sequence. Stepping over it keeps
        // the callers' loops moving.
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
            // Skips only the bytes accepted so far, so the one that broke the sequence is read
            // again as a new start: E3 81 41 gives U+FFFD and then 'A'.
            pos += i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

bool IsJoiningCodePoint(std::uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x3099 || cp == 0x309A || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           cp == 0x200D || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

int CountCharacters(std::string_view plain) {
    int n = 0;
    size_t pos = 0;
    while (pos < plain.size()) {
        const std::uint32_t cp = NextCodePoint(plain, pos);
        // A joining code point counts only when nothing precedes it, so 'e' plus U+0301 is one
        // character and a lone U+0301 is one too.
        if (!IsJoiningCodePoint(cp) || n == 0) ++n;
    }
    return n;
}

size_t BytesOfCharacters(std::string_view plain, int count) {
    if (count <= 0) return 0;
    int n = 0;
    size_t pos = 0;
    while (pos < plain.size()) {
        size_t next = pos;
        const std::uint32_t cp = NextCodePoint(plain, next);
        if (!IsJoiningCodePoint(cp) || n == 0) {
            // The cut waits for the start of the next character, so marks after the last wanted
            // one stay with it: 'e', U+0301, 'x' with count 1 gives 3 bytes.
            if (n == count) return pos;
            ++n;
        }
        pos = next;
    }
    return plain.size();
}

bool ParseColor(std::string_view s, Color& out) {
    // A lone quote is both front and back, so the size test leaves it alone.
    if (!s.empty() && s.front() == '"' && s.back() == '"' && s.size() >= 2) s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        const std::string hex(s.substr(1));
        // The length and digit tests come before strtoul because it would also accept signs,
        // spaces and a 0x prefix. A failed parse leaves out untouched.
        if (hex.size() != 6 && hex.size() != 8) return false;
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
        if (hex.size() == 6)
            out = Color::FromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
        else
            out = Color::FromBytes((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"white", Color::White()},           {"black", Color::Black()},
        {"red", {1, 0, 0, 1}},               {"green", Color::FromBytes(0, 128, 0)},
        {"blue", {0, 0, 1, 1}},              {"yellow", Color::FromBytes(255, 235, 4)},
        {"orange", Color::FromBytes(255, 165, 0)}, {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},           {"lime", {0, 1, 0, 1}},
    };
    for (const Named& n : names)
        if (n.name == s) {
            out = n.color;
            return true;
        }
    return false;
}

RichParse ParseRichText(std::string_view text, bool rich) {
    RichParse result;
    std::vector<Color> colors;
    int boldDepth = 0;
    RichSegment current;
    // Runs on both sides of a state change. The first call stores the text under the old look; the
    // second finds no text, adds no segment and only copies the new state into current. With an
    // empty stack the old colour value stays, so hasColor decides whether it counts.
    const auto flush = [&] {
        if (!current.text.empty()) result.segments.push_back(current);
        current.text.clear();
        current.hasColor = !colors.empty();
        if (current.hasColor) current.color = colors.back();
        current.bold = boldDepth > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        flush();
                        colors.push_back(c);
                        flush();
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A closing tag without an opening one is dropped from the text and changes
                    // nothing; the bold depth is guarded the same way.
                    if (!colors.empty()) colors.pop_back();
                    flush();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                    flush();
                } else if (tag == "/b") {
                    flush();
                    if (boldDepth > 0) --boldDepth;
                    flush();
                } else if (tag.rfind("speed=", 0) == 0) {
                    // Text that is not a number gives 0 here, which differs from the -1 of an
                    // absent tag.
                    result.speed = std::strtof(std::string(tag.substr(6)).c_str(), nullptr);
                } else if (tag.rfind("size=", 0) == 0 || tag == "/size" || tag == "i" || tag == "/i") {
                    // recognised, no effect on the look
                } else {
                    // Only the '<' is then copied and the scan goes on right behind it, so in "a <
                    // b <b>" the real tag is still found although the first search reached its
                    // '>'.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current.text += text[i];
        ++i;
    }
    // Stores the text after the last tag; empty input yields no segments.
    flush();
    return result;
}

}  // namespace koikoi::engine
