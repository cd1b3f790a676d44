// The web build's float and double conversions against the standard library's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/CharConv.h"

namespace koikoi {
namespace {

// Runs charconv_compat beside std::to_chars and std::from_chars on the same inputs and expects
// equal results, so no expected text is written out. Standard and Compat turn a value into a
// string, with "error" for a failed conversion; the reading test compares the results directly.
template <typename T>
std::string Standard(T value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "error";
}

template <typename T>
std::string Compat(T value, int digits) {
    char text[64];
    const auto [end, ec] = charconv_compat::ToChars(text, text + sizeof text, value, digits);
    return ec == std::errc() ? std::string(text, end) : "error";
}

TEST(CharConv, ShortestTextIsTheStandardOne) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 1.5f, -2.75f, 1e-7f, 123456.7f, 3.4028235e38f,
                            1.17549435e-38f, 0.8f, 0.35f, 16777216.0f, 0.70000005f};
    // Nine significant digits are enough to tell any two floats apart, and seventeen any two
    // doubles, hence the 9 here and the 17 below.
    for (float v : floats) EXPECT_EQ(Compat(v, 9), Standard(v)) << v;
    const double doubles[] = {0.1, 1.0 / 3, 2.5, -1e300, 5e-324, 123456789.125, 0.3, 1e21, 1e-5};
    for (double v : doubles) EXPECT_EQ(Compat(v, 17), Standard(v)) << v;
}

TEST(CharConv, ReadsAsTheStandardDoes) {
    const struct {
        std::string_view text;
    } cases[] = {{"0.5"}, {"-2.25"}, {"1e3"}, {"12abc"}, {" 1"}, {"+1"}, {""}, {"abc"}, {"0x10"}, {"1e999"},
                 {".5"}, {"-"}, {"inf"}, {"3.4028236e38"}};
    for (const auto& c : cases) {
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        double standard = 7, compat = 7;
        const auto s = std::from_chars(first, last, standard);
        const auto k = charconv_compat::FromChars(first, last, compat);
        EXPECT_EQ(k.ec, s.ec) << c.text;
        // The end position counts too: for "12abc" both must stop after two characters.
        EXPECT_EQ(k.ptr - first, s.ptr - first) << c.text;
        // A failed read yields no number, so values are compared only on success.
        if (s.ec == std::errc()) {
            EXPECT_EQ(compat, standard) << c.text;
        }
        // Float has its own range: "3.4028236e38" fits a double but lies past the largest float.
        float standardF = 7, compatF = 7;
        const auto sf = std::from_chars(first, last, standardF);
        const auto kf = charconv_compat::FromChars(first, last, compatF);
        EXPECT_EQ(kf.ec, sf.ec) << c.text;
        if (sf.ec == std::errc()) {
            EXPECT_EQ(compatF, standardF) << c.text;
        }
    }
}

}  // namespace
}  // namespace koikoi
