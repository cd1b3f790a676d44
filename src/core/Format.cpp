/*
 * Fills numbered placeholders in a pattern and renders each value by its format string. FormatArgs
 * walks the pattern, cuts a placeholder into index, width and format, and hands the argument to
 * FormatValue. FormatValue returns strings untouched, handles short letter formats in its own
 * switch, and passes other formats to CustomNumeric as a double. Fixed-point digits come from
 * FixedParts, which drops the sign, so its callers decide about the minus themselves.
 */
#include "core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace koikoi {

namespace {

bool IsInteger(const FormatArg& v) { return std::holds_alternative<std::int64_t>(v); }

// A string would give 0, but FormatValue returns strings before it gets here.
double AsDouble(const FormatArg& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    return 0.0;
}

// Shortest round-trip-like text for a double, without a trailing ".0" ("1.5", "2", "0.1").
std::string GeneralDouble(double d) {
    // NaN equals nothing, itself included, so the read-back test in the loop below could not
    // succeed for it.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Tries ever more significant digits and stops at the first text that reads back as the same
    // double: 0.1 stops at one digit, 1.5 at two. 17 digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        // A comma follows a digit when the count of digits still to come is a multiple of three:
        // in "1234567" after the 1 (6 left) and the 4 (3 left), giving "1,234,567". The input must
        // be bare digits, as a sign would be counted too.
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Fixed-point text of |value| with the given decimals, split into integer and fraction digits.
void FixedParts(double value, int decimals, std::string& integer, std::string& fraction) {
    // The largest double has 309 integer digits; with the point and the 99 decimals that
    // ParsePrecision allows, that makes 409 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
    std::string s = buf;
    const auto dot = s.find('.');
    integer = s.substr(0, dot);
    // With 0 decimals printf writes no point, and the fraction is then empty.
    fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
}

// The number after the format letter: "D2" gives 2, and a lone "F" gives the fallback. -1 means
// "not a letter format" and makes FormatValue take the custom route, as for "0.0".
int ParsePrecision(std::string_view fmt, int fallback) {
    if (fmt.size() <= 1) return fallback;
    int n = 0;
    for (char c : fmt.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        // Tested inside the loop, so a long run of digits cannot overflow n.
        if (n > 99) return -1;
    }
    return n;
}

// Custom numeric format: up to three ';'-separated sections (positive; negative; zero), '0' and '#'
// digit placeholders, '.' for the decimal point, ',' for grouping, quoted or escaped literals.
std::string CustomNumeric(double value, std::string_view fmt) {
    std::vector<std::string_view> sections;
    {
        // Cuts at semicolons outside quotes and escapes. The quotes and backslashes stay in the
        // sections, because the scan below needs them to tell literals from placeholders.
        size_t start = 0;
        char quote = 0;
        for (size_t i = 0; i < fmt.size(); ++i) {
            const char c = fmt[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\\') {
                ++i;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                sections.push_back(fmt.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(fmt.substr(start));
    }
    std::string_view section = sections[0];
    // The automatic minus belongs to the first section only. With "+#;-#;0", -5 takes "-#", which
    // writes its own sign, so a second minus must not be added. An empty negative section falls
    // back to the first one, minus included.
    bool prefixMinus = value < 0;
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        prefixMinus = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }

    // Literals met before the first digit placeholder collect in prefix, later ones in suffix.
    std::string prefix, suffix;
    int minInteger = 0, decimals = 0, minDecimals = 0;
    bool seenPlaceholder = false, afterDot = false, grouping = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (afterDot) {
                ++decimals;
                // The last '0' after the point fixes how many decimals must stay: "0.0#" gives
                // decimals 2 and minDecimals 1, so 1.5 is printed as "1.50" and then trimmed to
                // "1.5".
                if (c == '0') minDecimals = decimals;
            } else if (c == '0') {
                ++minInteger;
            }
            continue;
        }
        if (c == '.' && !afterDot) {
            afterDot = true;
            continue;
        }
        // A comma means grouping only between the first placeholder and the point; elsewhere it is
        // a literal.
        if (c == ',' && seenPlaceholder && !afterDot) {
            grouping = true;
            continue;
        }
        if (c == '\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == '\'' || c == '"') {
            const size_t end = section.find(c, i + 1);
            // A quote without a partner takes the rest of the section as literal text.
            literal = std::string(section.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
            i = end == std::string_view::npos ? section.size() : end;
        } else {
            literal = c;
        }
        (seenPlaceholder ? suffix : prefix) += literal;
    }
    // A section of literals only replaces the number: with "+#;-#;none" a zero becomes "none".
    if (!seenPlaceholder) return prefix + suffix;

    std::string integer, fraction;
    FixedParts(value, decimals, integer, fraction);
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Without a '0' before the point a lone zero is hidden: 0.5 with "#.0" gives ".5".
    if (integer == "0" && minInteger == 0) integer.clear();
    while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
    // Must follow the zero padding, so that the added zeros are grouped too: 5 with "0,000"
    // becomes "0005", then "0,005".
    if (grouping) integer = GroupThousands(integer);
    // Judged on the rounded digits, not on the value: -0.4 with "0" prints "0", not "-0".
    const bool isZero = integer.find_first_not_of("0,") == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    std::string out = prefix;
    if (prefixMinus && !isZero) out = "-" + out;
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out + suffix;
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view fmt) {
    if (auto s = std::get_if<std::string>(&value)) return *s;
    if (fmt.empty()) {
        if (IsInteger(value)) return std::to_string(std::get<std::int64_t>(value));
        return GeneralDouble(std::get<double>(value));
    }
    const char kind = fmt[0];
    // At most two digits may follow the letter, which must be in the list. "00" has a valid
    // precision but no such letter, so it goes to CustomNumeric.
    const bool standard = fmt.size() <= 3 && ParsePrecision(fmt, 0) >= 0 &&
                          std::string_view("DdFfNnXxPpGg").find(kind) != std::string_view::npos;
    if (!standard) return CustomNumeric(AsDouble(value), fmt);

    const double d = AsDouble(value);
    switch (kind) {
        case 'D':
        case 'd': {
            if (!IsInteger(value)) return GeneralDouble(d);
            const std::int64_t i = std::get<std::int64_t>(value);
            // Negating the smallest 64-bit integer directly would overflow. Adding 1 first keeps
            // the negation in range, and the unsigned 1 added afterwards restores the magnitude.
            std::string digits = std::to_string(i < 0 ? -(i + 1) + 1ull : static_cast<unsigned long long>(i));
            // The width counts digits only, as the minus is added after the padding: -5 with "D3"
            // gives "-005".
            const int width = ParsePrecision(fmt, 0);
            while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
            return (i < 0 ? "-" : "") + digits;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const int decimals = ParsePrecision(fmt, 2);
            std::string integer, fraction;
            FixedParts(d, decimals, integer, fraction);
            if (kind == 'N' || kind == 'n') integer = GroupThousands(integer);
            // The minus appears only if a nonzero digit survives rounding: -0.001 with "F2" gives
            // "0.00".
            const bool negative = d < 0 && (integer.find_first_not_of("0,") != std::string::npos ||
                                            fraction.find_first_not_of('0') != std::string::npos);
            return (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
        }
        case 'X':
        case 'x': {
            if (!IsInteger(value)) return GeneralDouble(d);
            char buf[32];
            // The cast shows a negative number as its 64-bit two's complement, so -1 becomes
            // sixteen F digits.
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(std::get<std::int64_t>(value)));
            std::string digits = buf;
            const int width = ParsePrecision(fmt, 0);
            while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'P':
        case 'p':
            // Goes back through the F branch with the value scaled by 100: 0.256 with "P0" gives
            // "26 %".
            return FormatValue(d * 100.0, "F" + std::to_string(ParsePrecision(fmt, 2))) + " %";
        default:
            return IsInteger(value) ? std::to_string(std::get<std::int64_t>(value)) : GeneralDouble(d);
    }
}

std::string FormatArgs(std::string_view pattern, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> list(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            // A pair of closing braces becomes one; a single one outside a placeholder is copied
            // as it is.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the placeholder, so a format cannot contain one. Without
        // any, the rest of the pattern is copied and the loop ends.
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        size_t pos = 0;
        int index = 0;
        bool ok = pos < body.size() && body[pos] >= '0' && body[pos] <= '9';
        while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') index = index * 10 + (body[pos++] - '0');
        // The sign carries the side: "{0,4}" pads on the left and "{0,-4}" on the right.
        int align = 0;
        if (ok && pos < body.size() && body[pos] == ',') {
            ++pos;
            const bool left = pos < body.size() && body[pos] == '-';
            if (left) ++pos;
            while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') align = align * 10 + (body[pos++] - '0');
            if (left) align = -align;
        }
        std::string_view fmt;
        if (ok && pos < body.size()) {
            if (body[pos] == ':')
                fmt = body.substr(pos + 1);
            else
                ok = false;
        }
        if (!ok || index >= static_cast<int>(list.size())) {
            out += pattern.substr(i, close - i + 1);
        } else {
            std::string text = FormatValue(list[index], fmt);
            // The width is a minimum: longer text gives a pad of zero or less and is not cut.
            const int pad = std::abs(align) - static_cast<int>(text.size());
            if (pad > 0) text = align > 0 ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
            out += text;
        }
        i = close;
    }
    return out;
}

}  // namespace koikoi
