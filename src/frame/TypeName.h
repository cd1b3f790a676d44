// The full name of a type as the compiler spells it ("koikoi::MessageManager"), for object names.
#pragma once

#include <string_view>

namespace koikoi {

template <class T>
constexpr std::string_view TypeName() {
    // GCC: "... [with T = koikoi::X; ...]"; Clang: "... [T = koikoi::X]".
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = pretty.find(marker) + marker.size();
    constexpr size_t end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}

}  // namespace koikoi
