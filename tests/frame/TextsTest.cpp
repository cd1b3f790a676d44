/*
 * Checks the path from message files to text on screen: the lookup of keys by language, the
 * components that apply a language to a node, and the squeezing of texts that are too wide. The
 * message tests write small files into a temporary resource root, and set the language on the
 * runtime, from which the message manager picks it up at the next lookup. Components are checked
 * through the node they sit on, since they do their work when they wake. The resize tests first
 * check the arithmetic alone and then a real text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FrameFixture.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/Localization.h"
#include "frame/MessageManager.h"
#include "frame/TextResize.h"

namespace koikoi {
namespace {

// Message files of a test's own in a temporary resource root.
class MessageTest : public ::testing::Test, public test::FrameFixture {
protected:
    // Saved before the constructor body changes the root. The root belongs to the whole process,
    // so the destructor has to put it back for later tests.
    std::filesystem::path savedRoot = Resources::Root();
    MessageTest() {
        std::filesystem::create_directories(dir / "assets/Text");
        // The doubled backslash writes a backslash and an n into the file, which the reader must
        // turn into a line break. The value ends at a second tab.
        Write("string_en", "hello\tHello\nlines\tone\\ntwo\tignored after a second tab\ncount\t{0} pts\n");
        Write("string_ja", "hello\tこんにちは\ncount\t{0}点\n");
        Resources::SetRoot(dir / "assets");
        // Files cached from the previous root must not answer for the new one.
        ResourceManager::CacheClear();
    }
    ~MessageTest() override {
        Resources::SetRoot(savedRoot);
        ResourceManager::CacheClear();
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as written, and the temporary stream closes the file at the
        // end of the statement.
        std::ofstream(dir / "assets/Text" / (name + ".txt"), std::ios::binary) << text;
    }
    MessageManager& messages = MessageManager::Instance();
};

TEST_F(MessageTest, EveryLanguageButJapaneseReadsTheEnglishFileAndAChangeTakesEffectAtTheNextLookup) {
    // The Japanese case stands between languages that use the English file, so the texts have to
    // be swapped in both directions.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Korean, "Hello"},
        {SystemLanguage::Japanese, "こんにちは"},
        {SystemLanguage::Unknown, "Hello"},
        {SystemLanguage::French, "Hello"},
    };
    for (const auto& [language, text] : cases) {
        rt.SetLanguage(language);
        EXPECT_EQ(messages.Get("hello"), text) << SystemLanguageName(language);
        // The language asked for is recorded, not the one whose file was read: Korean stays
        // Korean.
        EXPECT_EQ(messages.GetLanguage(), language);
    }
}

TEST_F(MessageTest, LineBreaksAreRealAndAnUnknownKeyShowsNoneAndIsLogged) {
    rt.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(messages.Get("lines"), "one\ntwo");
    LogCapture log;
    EXPECT_EQ(messages.Get("missing"), "<none>");
    EXPECT_TRUE(log.Contains("key:missing"));
}

TEST_F(MessageTest, AMalformedFileKeepsTheKeysBeforeTheBadLineAndItsRetryLoadsNothingMore) {
    Write("string_en", "first\tFirst\nno tab here\nlater\tLater\n");
    rt.SetLanguage(SystemLanguage::English);
    LogCapture log;
    // The first line is stored before the second one throws, so the manager is left with part of
    // the file.
    EXPECT_THROW(messages.Initialize(), std::exception);
    EXPECT_TRUE(log.Contains("line 2"));
    EXPECT_NO_THROW(messages.Initialize()) << "the language is recorded: nothing to do";
    EXPECT_EQ(messages.Get("first"), "First");
    // Lines after the bad one stay unknown, because the second Initialize() did not read the file
    // again.
    EXPECT_EQ(messages.Get("later"), "<none>");
}

TEST_F(MessageTest, LocalisationComponentsActOnceWhenCreated) {
    rt.SetLanguage(SystemLanguage::Japanese);
    engine::Scene& scene = rt.Scenes().CreateEmpty("screen");
    engine::Node& a = scene.CreateNode("a");
    auto& text = a.AddComponent<engine::Text>();
    a.AddComponent<LocalizedString>("hello");
    EXPECT_EQ(text.GetText(), "こんにちは");

    engine::Node& b = scene.CreateNode("b");
    auto& number = b.AddComponent<engine::Text>();
    auto& values = b.AddComponent<LocalizedValues>("count", 3);
    EXPECT_EQ(number.GetText(), "3点");
    // The pattern is filled in again from the file's text, so 12 replaces the 3 instead of being
    // added to it.
    values.SetNumber(12);
    EXPECT_EQ(number.GetText(), "12点");

    engine::Node& c = scene.CreateNode("c");
    c.SetLocalScale({2, 3, 5});
    c.SetLocalPosition({10, 0, 0});
    auto& scale = c.AddComponent<LocalizedScale>();  // wakes with the defaults: x1
    (void)scale;
    engine::Node& d = scene.CreateNode("d");
    d.SetLocalScale({2, 3, 5});
    d.SetLocalPosition({10, 0, 0});
    // An inactive node holds back the waking of its components, which leaves time to set the
    // fields. On the active node c they would have come too late.
    d.SetActive(false);
    auto& scaleBoth = d.AddComponent<LocalizedScale>();
    scaleBoth.japaneseScale = 0.5f;
    scaleBoth.englishScale = 4;
    scaleBoth.type = LocalizedScale::Type::Both;
    scaleBoth.japaneseOffset = -6;
    d.SetActive(true);  // created (woken) now
    // With a factor of 1, x and y stay as they are but z is set to 1, whatever it was.
    EXPECT_EQ(c.LocalScale(), (engine::Vec3{2, 3, 1}));
    // Japanese is active, so 2 and 3 are multiplied by 0.5 and the English 4 is not used. The
    // offset moves x from 10 to 4.
    EXPECT_EQ(d.LocalScale(), (engine::Vec3{1, 1.5f, 1}));
    EXPECT_EQ(d.LocalPosition(), (engine::Vec3{4, 0, 0}));

    engine::Node& e = scene.CreateNode("e");
    auto& image = e.AddComponent<engine::Image>();
    engine::Sprite ja, en;
    ja.name = "ja";
    en.name = "en";
    e.AddComponent<LocalizedImage>(ja, en);
    EXPECT_EQ(image.sprite.name, "ja");
}

TEST(TextResizeTest, ATextIsSqueezedToFitButNeverStretchedBeyondItsHeight) {
    struct Case {
        float width, scaleY, maxWidth, expectX;
    };
    const Case cases[] = {
        {300, 1, 200, 200.0f / 300},  // too wide: squeezed
        {150, 1, 200, 1},             // fits: the vertical scale
        {150, 2, 200, 200.0f / 150},  // fits unscaled, not at its vertical scale
        {100, 0.5f, 200, 0.5f},
    };
    for (const Case& c : cases) {
        // The horizontal scale is the smaller of scaleY and maxWidth / width. For a width of 150
        // and a scaleY of 2 that is 200 / 150, since 300 units would not fit.
        const engine::Vec3 s = TextResize::FitScale(c.width, c.scaleY, c.maxWidth);
        EXPECT_FLOAT_EQ(s.x, c.expectX) << c.width << " " << c.scaleY;
        EXPECT_FLOAT_EQ(s.y, c.scaleY);
        EXPECT_FLOAT_EQ(s.z, 0);
    }
    EXPECT_NEAR(TextResize::FitScale(300, 1, 200).x, 0.667f, 0.001f);
}

TEST(TextResizeTest, CheckFitsARealTextAfterItChanged) {
    test::FrameFixture f;
    engine::Node& node = f.rt.CreateNode("label");
    auto& text = node.AddComponent<engine::Text>("short", 28);
    auto& resize = node.AddComponent<TextResize>(200.0f);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1);
    text.SetText("a considerably longer label that cannot fit in two hundred units");
    // The fit is renewed by this call, after the text has changed.
    resize.Check();
    // PreferredWidth() is the width before scaling, so the product is the width on screen.
    EXPECT_NEAR(text.PreferredWidth() * node.LocalScale().x, 200, 0.01);
    EXPECT_FLOAT_EQ(node.LocalScale().y, 1);
}

}  // namespace
}  // namespace koikoi
