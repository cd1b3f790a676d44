// The full name of a type as the compiler spells it ("koikoi::MessageManager"), for object names.
#pragma once

#include <string_view>

// Outside the game's namespace, so that the compiler spells the name in full.
namespace koikoi_type_name {

template <class T>
constexpr std::string_view Of() {
    // GCC: "... [with T = koikoi::X; ...]"; Clang: "... [T = koikoi::X]".
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = pretty.find(marker) + marker.size();
    constexpr size_t end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}

}  // namespace koikoi_type_name

namespace koikoi {

template <class T>
constexpr std::string_view TypeName() {
    return koikoi_type_name::Of<T>();
}

}  // namespace koikoi
