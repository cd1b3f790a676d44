/*
 * Loads message texts from memory and checks what lookups return, both after a full load and after
 * one that stopped early, then checks how a locale name leads to a language and its message file.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/MessageDictionary.h"
#include "core/SystemLanguage.h"

using namespace koikoi;

TEST(MessageDictionary, ReadsEntriesLineBreaksAndCrLf) {
    MessageDictionary d;
    // One input covers the lenient rules: the byte order mark and the CR are dropped, a written \n
    // becomes a line break, text after a second TAB is ignored, and the last line needs no line
    // feed.
    const auto r = d.Load("\xEF\xBB\xBFwin\tYou win\r\nmulti\tone\\ntwo\textra\nempty\t\nlast\tend");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(d.Get("win"), "You win");
    EXPECT_EQ(d.Get("multi"), "one\ntwo");
    EXPECT_EQ(d.Get("empty"), "");
    EXPECT_EQ(d.Get("last"), "end");
    EXPECT_EQ(d.Size(), 4u);
}

TEST(MessageDictionary, BadLineStopsLoadingAndKeepsEarlierKeys) {
    struct Case {
        const char* text;
        int failedLine;
        size_t kept;
    } cases[] = {
        {"a\t1\nno tab here\nb\t2\n", 2, 1},
        {"a\t1\nb\t2\na\t3\nc\t4\n", 3, 2},
        {"a\t1\n\nb\t2\n", 2, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        MessageDictionary d;
        const auto r = d.Load(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.failedLine, c.failedLine) << c.text;
        EXPECT_EQ(d.Size(), c.kept) << c.text;
        EXPECT_EQ(d.Get("a"), "1");
        EXPECT_TRUE(log.Contains("message file"));
    }
}

TEST(MessageDictionary, MissingKeyGivesNoneAndLogsIt) {
    LogCapture log;
    MessageDictionary d;
    // The marker differs from an empty string, which is a legal value for a key that exists.
    EXPECT_EQ(d.Get("nothing"), "<none>");
    EXPECT_TRUE(log.Contains("key:nothing"));
}

// An empty locale is Unknown, while a code that is not recognised is Other. Korean is recognised
// but reads the English file.
TEST(SystemLanguage, LocalesAndMessageFiles) {
    EXPECT_EQ(SystemLanguageFromLocale("ja_JP.UTF-8"), SystemLanguage::Japanese);
    EXPECT_EQ(SystemLanguageFromLocale("en-US"), SystemLanguage::English);
    EXPECT_EQ(SystemLanguageFromLocale("ko"), SystemLanguage::Korean);
    EXPECT_EQ(SystemLanguageFromLocale(""), SystemLanguage::Unknown);
    EXPECT_EQ(SystemLanguageFromLocale("xx"), SystemLanguage::Other);
    EXPECT_EQ(MessageFileFor(SystemLanguage::Japanese), "Text/string_ja");
    EXPECT_EQ(MessageFileFor(SystemLanguage::Korean), "Text/string_en");
}
