/*
 * Feeds small in-memory texts to the placeholder scanner, the message file parser, the key
 * manifest parser and the check that compares translations. The parsers append to a list of
 * problems owned by the caller, and parsing can go on after a fault, so one input may yield
 * several entries. The tests therefore join the list and search it for a telling fragment instead
 * of comparing whole messages. Comparing translations comes last in the chain: it takes a manifest
 * and files that have already parsed without problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyManifest.h"
#include "MessageFile.h"
#include "Placeholders.h"
#include "TextCheck.h"

using namespace koikoi::textcheck;

namespace {

// One problem per line, used both as the text to search and as the output of a failed expectation.
std::string AllMessages(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += ToString(p) + "\n";
    return out;
}

}  // namespace

// Indices are a set, so order and repeats do not matter: "{1:D2}/{0}" gives {0, 1} and two uses of
// {0} give {0}. Doubled braces are literal text and count as no placeholder, while a lone closing
// brace is a fault.
TEST(Placeholders, ReadsCompositeForms) {
    struct Case {
        const char* text;
        std::set<int> indices;
        bool ok;
    } cases[] = {
        {"Total {0} pts", {0}, true},
        {"{1:D2}/{0}", {0, 1}, true},
        {"{0,4} {0:+#;-#;0}", {0}, true},
        {"{{0}} literal", {}, true},
        {"{0:f2}文", {0}, true},
        {"{a}", {}, false},
        {"{0", {}, false},
        {"{0:D2", {}, false},
        {"a } b", {}, false},
        {"{}", {}, false},
    };
    for (const auto& c : cases) {
        const auto scan = ScanPlaceholders(c.text);
        EXPECT_EQ(scan.ok(), c.ok) << c.text << " " << scan.error;
        // The indices of a malformed text are left unchecked; only the fault itself is expected
        // there.
        if (c.ok) {
            EXPECT_EQ(scan.indices, c.indices) << c.text;
        }
    }
}

TEST(MessageFile, ReportsEveryFormatFault) {
    struct Case {
        // The byte order mark case is written as two adjacent literals because a hex escape takes
        // in every hex digit that follows, and the "a" of the key is one.
        std::string bytes;
        // The four UTF-8 cases differ in kind: a lead byte without its continuation byte, an
        // overlong form of "/", an encoded surrogate (U+D800) and a sequence cut short by the end
        // of the line.
        const char* expected;
    } cases[] = {
        {"a\t1\nno tab\n", "no TAB"},
        {"a\t1\n\nb\t2\n", "empty line"},
        {"a\t1\r\n", "CR LF"},
        {"a\t1\textra\n", "second TAB"},
        {"a\t1\na\t2\n", "repeats line 1"},
        {"\xEF\xBB\xBF"
         "a\t1\n",
         "byte order mark"},
        {"a\t\xC3\x28\n", "not valid UTF-8"},
        {"a\t\xC0\xAF\n", "not valid UTF-8"},
        {"a\t\xED\xA0\x80\n", "not valid UTF-8"},
        {"a\tend\xE3\x81\n", "not valid UTF-8"},
        {"a\tone\\ttwo\n", "backslash"},
        {"a\t1", "no line feed"},
        {"Bad-Key\t1\n", "not snake_case"},
        {"a\ttrailing \n", "ends with a blank"},
        {"a\tbroken {0\n", "malformed placeholder"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        std::vector<Problem> problems;
        ParseMessageFile("f", c.bytes, problems);
        EXPECT_NE(AllMessages(problems).find(c.expected), std::string::npos)
            << "input: " << c.bytes << "\nproblems:\n"
            << AllMessages(problems);
    }
}

// The counterpart to the faults above: a written \n escape, a leading blank and an empty value are
// all accepted, though a trailing blank or another escape is not.
TEST(MessageFile, GoodFileHasNoProblems) {
    std::vector<Problem> problems;
    const auto file = ParseMessageFile("f", "win\t勝ち\nmulti\tone\\ntwo\nmon\t pts\ntimes\t\n", problems);
    EXPECT_TRUE(problems.empty()) << AllMessages(problems);
    ASSERT_EQ(file.entries.size(), 4u);
    // Must be fatal, as the next line dereferences the result.
    ASSERT_NE(file.Find("multi"), nullptr);
    EXPECT_EQ(file.Find("multi")->line, 2);
}

class TranslationsTest : public ::testing::Test {
protected:
    // Its source has three TAB-separated columns: key, placeholders the caller passes ("-" for
    // none) and a description. A "##" line opens a section.
    KeyManifest manifest;
    void SetUp() override {
        std::vector<Problem> problems;
        manifest = ParseKeyManifest("keys",
                                    "## Game\n"
                                    "total\t{0}\tround total\n"
                                    "win\t-\toutcome\n"
                                    "page_count\t-\tpages\n"
                                    "page_1_title\t-\tpage 1\n"
                                    "page_2_title\t-\tpage 2\n",
                                    problems);
        // A fatal failure in SetUp keeps the test body from running against a broken manifest.
        ASSERT_TRUE(problems.empty()) << AllMessages(problems);
    }
    // Parses both texts and returns only what the comparison finds. A parse problem fails the test
    // here, so a slip in a case's own text cannot pass for the expected fault.
    std::vector<Problem> Check(const std::string& ja, const std::string& en) {
        std::vector<Problem> problems;
        std::vector<MessageFile> files{ParseMessageFile("ja", ja, problems),
                                       ParseMessageFile("en", en, problems)};
        EXPECT_TRUE(problems.empty()) << AllMessages(problems);
        return CheckTranslations(manifest, files);
    }
};

// The wording around a placeholder may differ between languages. The page count of 2 agrees with
// the page_1_ and page_2_ keys.
TEST_F(TranslationsTest, AgreeingFilesPass) {
    const std::string base = "win\tW\npage_count\t2\npage_1_title\tA\npage_2_title\tB\n";
    EXPECT_TRUE(Check("total\t合計{0:N0}文\n" + base, "total\tTotal {0:N0}\n" + base).empty());
}

// Each case spoils one thing in otherwise agreeing files. With titles for pages 1 and 2, a count
// of 1 leaves page 2 unreachable, a count of 3 asks for a page without keys, and 2 against 1 makes
// the files disagree. Format specifiers are compared as well as indices, so {0:f2} against {0} is
// reported.
TEST_F(TranslationsTest, ReportsKeyPlaceholderAndCountFaults) {
    const std::string pages = "page_1_title\tA\npage_2_title\tB\n";
    struct Case {
        std::string ja, en;
        const char* expected;
    } cases[] = {
        {"total\t{0}\npage_count\t2\n" + pages, "total\t{0}\nwin\tW\npage_count\t2\n" + pages,
         "win is missing"},
        {"total\t{0}\nwin\tW\nextra\tX\npage_count\t2\n" + pages,
         "total\t{0}\nwin\tW\npage_count\t2\n" + pages, "extra is not in the key list"},
        {"total\t{1}\nwin\tW\npage_count\t2\n" + pages, "total\t{0}\nwin\tW\npage_count\t2\n" + pages,
         "caller passes {0}"},
        {"total\tnone\nwin\tW\npage_count\t2\n" + pages, "total\t{0}\nwin\tW\npage_count\t2\n" + pages,
         "uses placeholders none"},
        {"total\t{0:f2}\nwin\tW\npage_count\t2\n" + pages, "total\t{0}\nwin\tW\npage_count\t2\n" + pages,
         "but ja writes {0:f2}"},
        {"total\t{0}\nwin\tW\npage_count\t2\n" + pages, "total\t{0}\nwin\tW\npage_count\t1\n" + pages,
         "differs between the files"},
        {"total\t{0}\nwin\tW\npage_count\t1\n" + pages, "total\t{0}\nwin\tW\npage_count\t1\n" + pages,
         "would never show"},
        {"total\t{0}\nwin\tW\npage_count\t3\n" + pages, "total\t{0}\nwin\tW\npage_count\t3\n" + pages,
         "no key starts with page_3_"},
        {"total\t{0}\nwin\tW\npage_count\tnine\n" + pages, "total\t{0}\nwin\tW\npage_count\t2\n" + pages,
         "whole number"},
    };
    for (const auto& c : cases) {
        const auto problems = Check(c.ja, c.en);
        EXPECT_NE(AllMessages(problems).find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\nproblems:\n"
            << AllMessages(problems);
    }
}

// The repeated key and the line without columns are both reported from one parse, and the manifest
// still renders. The row with the first description must survive, and the "-" of the placeholder
// column becomes an empty cell.
TEST(KeyManifest, RejectsBadListsAndRendersSections) {
    std::vector<Problem> problems;
    const auto manifest =
        ParseKeyManifest("keys", "## Title\ntitle_start\t-\tstart\ntitle_start\t-\tagain\nbad\n", problems);
    const auto all = AllMessages(problems);
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("expected key"), std::string::npos) << all;
    const auto md = RenderMarkdown(manifest);
    EXPECT_NE(md.find("#### Title"), std::string::npos) << md;
    EXPECT_NE(md.find("| `title_start` |  | start |"), std::string::npos) << md;
}
