/*
 * Compares formatted strings with exact expected text, covering composite placeholders, custom
 * number patterns and input that cannot be formatted.
 */
#include <gtest/gtest.h>

#include "core/Format.h"

using koikoi::Format;

// The digits in D2 and D3 are a minimum and leave out the sign: 123 stays whole and -5 becomes
// -005. A value that rounds to zero loses its minus, so -0.04 gives 0.0.
TEST(Format, Placeholders) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{0}/{1}", 3, "x"), "3/x"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0:D}", 7), "7"},
        {Format("{0:D2}", 7), "07"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D3}", -5), "-005"},
        {Format("{0:f2}", 1.005), "1.00"},  // binary 1.005 is just below 1.005
        {Format("{0:F2}", 2.5), "2.50"},
        {Format("{0:f1}", -0.04), "0.0"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N1}", -1234.56), "-1,234.6"},
        {Format("{0}", 1.5), "1.5"},
        {Format("{0}", 2.0), "2"},
        {Format("{0,4}|{1,-3}|", 7, "a"), "   7|a  |"},
        {Format("{{0}} {0}", 1), "{0} 1"},
        {Format("hanga{0:D2}_{1:D2}", 3, 14), "hanga03_14"},
        {Format("{0:X}", 255), "FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The three sections serve positive, negative and zero values. The negative section writes its own
// minus, so -7 does not become --7; a pattern with a single section gets the minus added.
TEST(Format, SignedSectionsOfTheChangeBubble) {
    EXPECT_EQ(Format("{0:+#;-#;0}", 12), "+12");
    EXPECT_EQ(Format("{0:+#;-#;0}", -7), "-7");
    EXPECT_EQ(Format("{0:+#;-#;0}", 0), "0");
    EXPECT_EQ(Format("{0:#,0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:0.0}", 3.14159), "3.1");
    EXPECT_EQ(Format("{0:00}", 5), "05");
    EXPECT_EQ(Format("{0:#}", -3), "-3");
    EXPECT_EQ(Format("{0:'pts' 0}", 9), "pts 9");
}

TEST(Format, MalformedOrMissingPlaceholdersAreKeptAsWritten) {
    EXPECT_EQ(Format("{1}", 5), "{1}");
    EXPECT_EQ(Format("{x}", 5), "{x}");
    EXPECT_EQ(Format("open {0", 5), "open {0");
    // A number format has no effect on a string argument, which is inserted unchanged.
    EXPECT_EQ(Format("{0:D2}", "text"), "text");
}
