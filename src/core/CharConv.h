// <charconv> with the floating-point conversions. The libc++ of Debian's Emscripten has to_chars and
// from_chars for integers only; there the float and double overloads are added here, with the same
// results: to_chars writes the shortest text that reads back to the same value, from_chars reads what
// it reads (no leading spaces or '+', no hexadecimal prefix) in the "C" locale. The replacements are
// compiled everywhere, so that the tests hold them to the standard library's results.
#pragma once

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace koikoi::charconv_compat {

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool digit = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' ||
                                     *p == 'n' || *p == 'N');
    const bool hex = p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!digit) return {first, std::errc::invalid_argument};
    const std::string text(first, hex ? p + 1 : last);  // "0x..." reads as the 0 before the x
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    const T result = static_cast<T>(read);
    if (errno == ERANGE || (std::isinf(result) && !std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = result;
    return {stop, std::errc()};
}

}  // namespace koikoi::charconv_compat

#ifdef __EMSCRIPTEN__
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return koikoi::charconv_compat::ToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return koikoi::charconv_compat::ToChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return koikoi::charconv_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return koikoi::charconv_compat::FromChars(first, last, value);
}
}  // namespace std
#endif
