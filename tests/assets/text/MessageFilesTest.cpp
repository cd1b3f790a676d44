// The shipped message files, read by the game's own loader: they load whole, and every key the game
// forms by number is there in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CountKey.h"
#include "core/Format.h"
#include "core/MessageDictionary.h"
#include "core/Resources.h"

using namespace koikoi;

namespace {

// Checks the Japanese and English texts in three ways: keys built from a number are present,
// formatting with sample arguments gives an exact result, and point units agree with their count.
// The tests get their dictionaries from LoadShipped, which reports trouble through EXPECT and
// returns a dictionary even so, so a test runs on after a bad load. No state is shared; each test
// loads the files anew.
MessageDictionary LoadShipped(const char* path) {
    MessageDictionary dictionary;
    const auto text = Resources::LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    if (!text) return dictionary;
    const auto result = dictionary.Load(*text);
    EXPECT_TRUE(result.ok) << path << ": " << result.error;
    // Expects as many entries as newline characters, so the last entry must end in a newline too.
    EXPECT_EQ(static_cast<long>(dictionary.Size()), std::count(text->begin(), text->end(), '\n')) << path;
    return dictionary;
}

// Both bounds are included: "hikari_" with 0 and 3 gives the four keys hikari_0 to hikari_3.
std::vector<std::string> NumberedKeys(const std::string& stem, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i) keys.push_back(stem + std::to_string(i));
    return keys;
}

}  // namespace

TEST(ShippedTexts, LoadWholeWithEveryFormedKey) {
    std::vector<std::string> formed;
    for (const auto& group : {NumberedKeys("achieve_kind_", 0, 18), NumberedKeys("hikari_", 0, 3),
                              NumberedKeys("yaku_", 0, 10)}) {
        formed.insert(formed.end(), group.begin(), group.end());
    }
    for (const char* path : {"Text/string_ja", "Text/string_en"}) {
        const auto dictionary = LoadShipped(path);
        for (const auto& key : formed) EXPECT_TRUE(dictionary.Contains(key)) << path << " lacks " << key;

        // A text that does not start with a number makes stoi throw, which fails the test. Pages
        // count from 1.
        const int pages = std::stoi(dictionary.Get("help_page_count"));
        EXPECT_GE(pages, 5) << path;
        for (int page = 1; page <= pages; ++page) {
            const auto prefix = "help_page_" + std::to_string(page);
            EXPECT_TRUE(dictionary.Contains(prefix + "_title")) << path << " " << prefix;
            // Wants a real newline character in the loaded text, so a body of a single line fails.
            EXPECT_NE(dictionary.Get(prefix + "_body").find('\n'), std::string::npos)
                << path << " " << prefix;
        }
    }
}

TEST(ShippedTexts, FormatsWithTheCallersArguments) {
    struct Case {
        const char* key;
        // The call sits in a lambda because argument count and types differ by key: one int, three
        // ints, or the double 22.0 / 3.0, which must read 7.33.
        std::function<std::string(const std::string&)> format;
        std::string ja, en;
    } cases[] = {
        {"total", [](const std::string& t) { return Format(t, 28); }, "合計 28文", "Total 28 pts"},
        {"f2_point", [](const std::string& t) { return Format(t, 22.0 / 3.0); }, "7.33文", "7.33 pts"},
        {"score_ns_format", [](const std::string& t) { return Format(t, 60, 119); }, "60〜119文",
         "60–119 pts"},
        {"leaderboard_date_format", [](const std::string& t) { return Format(t, 2024, 3, 9); }, "2024/03/09",
         "2024-03-09"},
    };
    const auto ja = LoadShipped("Text/string_ja");
    const auto en = LoadShipped("Text/string_en");
    for (const auto& c : cases) {
        EXPECT_EQ(c.format(ja.Get(c.key)), c.ja);
        EXPECT_EQ(c.format(en.Get(c.key)), c.en);
    }
}

// Every text that shows points reads "1 pt" for one point and "2 pts" for two in English; Japanese
// has one form for both.
TEST(ShippedTexts, PointTextsAgreeWithTheirCount) {
    const auto ja = LoadShipped("Text/string_ja");
    const auto en = LoadShipped("Text/string_en");
    for (const char* key : {"total", "point_format", "game_score_format", "earned_point", "achieve_pts", "mon"}) {
        // "mon" is a unit after the number; the others are formats.
        auto shown = [key](const MessageDictionary& texts, int n) {
            // For "mon" the number is put in front here, so its English text has to bring its own
            // space to give "1 pt".
            const std::string& text = texts.Get(CountKey(key, n));
            return std::string_view(key) == "mon" ? std::to_string(n) + text : Format(text, n);
        };
        EXPECT_NE(shown(en, 1).find("1 pt"), std::string::npos) << key << ": " << shown(en, 1);
        // "1 pt" is also the start of "1 pts", so the check above would accept a wrong plural
        // without this one.
        EXPECT_EQ(shown(en, 1).find("1 pts"), std::string::npos) << key << ": " << shown(en, 1);
        EXPECT_NE(shown(en, 2).find("2 pts"), std::string::npos) << key << ": " << shown(en, 2);
        // Compares the texts, not the keys.
        EXPECT_EQ(ja.Get(CountKey(key, 1)), ja.Get(key)) << key;
    }
}
