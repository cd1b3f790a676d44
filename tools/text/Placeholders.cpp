/*
 * Scans a format text from left to right and collects its numbered placeholders. ScanPlaceholders
 * steps over plain characters and doubled braces and hands each opening brace to ReadPlaceholder,
 * which returns where to go on or npos. The first error ends the scan, so a failed result holds
 * just what came before it.
 */
#include "Placeholders.h"

#include <cctype>

namespace koikoi::textcheck {

namespace {

bool IsDigit(char c) {
    // The cast matters because isdigit is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads one placeholder that starts at text[pos] == '{'; returns the position after its '}', or npos.
size_t ReadPlaceholder(std::string_view text, size_t pos, int& index) {
    size_t i = pos + 1;
    const size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // "{}" and "{1234}" are refused here. The limit of three digits also keeps stoi within int.
    if (i == digits || i - digits > 3) return std::string_view::npos;
    index = std::stoi(std::string(text.substr(digits, i - digits)));
    if (i < text.size() && text[i] == ',') {
        ++i;
        if (i < text.size() && text[i] == '-') ++i;
        const size_t width = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == width) return std::string_view::npos;
    }
    if (i < text.size() && text[i] == ':') {
        // Stopping at '{' as well makes "{0:a{1}" malformed instead of taking the second brace
        // into the format.
        ++i;
        while (i < text.size() && text[i] != '}' && text[i] != '{') ++i;
    }
    if (i >= text.size() || text[i] != '}') return std::string_view::npos;
    return i + 1;
}

}  // namespace

PlaceholderScan ScanPlaceholders(std::string_view text) {
    PlaceholderScan scan;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Must come before the single-brace tests: "{{0}}" then yields two literal braces and no
        // token.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            i += 2;  // escaped brace
            continue;
        }
        if (c == '}') {
            scan.error = "a lone '}' (write \"}}\" for a brace)";
            return scan;
        }
        if (c != '{') {
            ++i;
            continue;
        }
        int index = 0;
        const size_t end = ReadPlaceholder(text, i, index);
        if (end == std::string_view::npos) {
            scan.error = "a malformed placeholder at \"" + std::string(text.substr(i, 12)) + "\"";
            return scan;
        }
        scan.tokens.emplace_back(text.substr(i, end - i));
        scan.indices.insert(index);
        i = end;
    }
    return scan;
}

std::set<std::string> DistinctTokens(const PlaceholderScan& scan) {
    return {scan.tokens.begin(), scan.tokens.end()};
}

}  // namespace koikoi::textcheck
