/*
 * Checks and converts JSON values for the save records, turning bad input into a
 * RecordFormatError. Text passes the depth check and then the parser; the FromValue overloads read
 * single values from the result. Each checks type and range before it casts, and hands a mismatch
 * to WrongType, which does not return.
 */
#include "data/SaveJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CharConv.h"

namespace koikoi::SaveJson {

// A number is shown by its value, as in "must be a 32-bit integer, not 3.5"; anything else only by
// its type name, so long stored content stays out of the message.
void WrongType(std::string_view key, std::string_view expected, const Json& value) {
    throw RecordFormatError("member '" + std::string(key) + "' must be " + std::string(expected) + ", not " +
                            (value.is_number() ? value.dump() : std::string(value.type_name())));
}

namespace {

// The deepest nesting of arrays and objects in `text`, outside of strings (malformed text is left to
// the parser).
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside a string do not count, and an escaped quote does not end it: {"a":["]"]}
        // has depth 2.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Json Parse(std::string_view text) {
    if (NestingDepth(text) > kMaxDepth)
        throw RecordFormatError("not valid for a record: nested deeper than " + std::to_string(kMaxDepth) +
                                " levels");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw RecordFormatError(std::string("not valid JSON: ") + e.what());
    }
}

void RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object())
        throw RecordFormatError(std::string(what) + " must be a JSON object, not " + json.type_name());
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Widening 0.8f directly would give 0.800000011920929. Printing it as a float gives "0.8", and
    // reading that as a double gives the value that is written as 0.8. If the printing fails, the
    // widened value is used.
    double shortest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return Json(shortest);
}

void FromValue(const Json& value, std::string_view key, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Must come before is_number_integer(), which is also true for unsigned values. The parser
    // stores 3000000000 as unsigned; it exceeds 2147483647 and falls through to WrongType.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<int>(v);
            return;
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= kMin && v <= kMax) {
            out = static_cast<int>(v);
            return;
        }
    } else if (value.is_number_float()) {
        // Integral values written as decimals ("3.0") are accepted.
        const double v = value.get<double>();
        // The range is tested before the cast, because converting a double that does not fit an
        // int is undefined.
        if (std::isfinite(v) && v == std::trunc(v) && v >= kMin && v <= kMax) {
            out = static_cast<int>(v);
            return;
        }
    }
    WrongType(key, "a 32-bit integer", value);
}

void FromValue(const Json& value, std::string_view key, bool& out) {
    if (!value.is_boolean()) WrongType(key, "true or false", value);
    out = value.get<bool>();
}

void FromValue(const Json& value, std::string_view key, float& out) {
    if (!value.is_number()) WrongType(key, "a number", value);
    const double v = value.get<double>();
    // A double such as 1e39 is finite but beyond the float range, so it is refused here and not
    // cast.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        WrongType(key, "a float", value);
    out = static_cast<float>(v);
}

// vector<bool> hands out proxies, not bool references, so the general vector template cannot fill
// it; each element is read into a local first.
void FromValue(const Json& value, std::string_view key, std::vector<bool>& out) {
    if (!value.is_array()) WrongType(key, "an array", value);
    out.assign(value.size(), false);
    for (size_t i = 0; i < value.size(); ++i) {
        bool v = false;
        FromValue(value[i], key, v);
        out[i] = v;
    }
}

}  // namespace koikoi::SaveJson
