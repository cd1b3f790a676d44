// Composite formatting with numbered placeholders: "{0}", "{1:D2}", "{0:f2}", "{0:N0}", "{0,4}",
// custom numeric sections such as "{0:+#;-#;0}", and "{{" / "}}" for literal braces.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace koikoi {

using FormatArg = std::variant<std::int64_t, double, std::string>;

// Formats one value with a format string such as "D2", "F1", "N0", "X" or "+#;-#;0".
std::string FormatValue(const FormatArg& value, std::string_view fmt);

// A placeholder whose index has no argument, or a malformed placeholder, is copied as written.
std::string FormatArgs(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(value);
    } else {
        return std::string(std::string_view(value));
    }
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatArgs(pattern, {ToFormatArg(args)...});
}

}  // namespace koikoi
