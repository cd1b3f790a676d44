/*
 * Feeds command lines to ParseAppOptions as string lists and checks what comes back: the fields of
 * an AppOptions on success, a false result and a readable message on failure. One test puts many
 * options into a single call, so they must not disturb each other; the other goes through bad
 * values one by one.
 */
#include <gtest/gtest.h>

#include "engine/AppOptions.h"

namespace koikoi::engine {
namespace {

bool Parse(std::vector<std::string> args, AppOptions& o, std::string& error) {
    return ParseAppOptions(args, o, error);
}

TEST(AppOptions, ParsesEveryOption) {
    AppOptions o;
    std::string error;
    // Both spellings are mixed on purpose, the value as the next word and the value after an
    // equals sign. The streamed error text shows why a parse failed.
    ASSERT_TRUE(Parse({"--headless",
                       "--fixed-dt",
                       "0.02",
                       "--frames=30",
                       "--screenshot",
                       "2:/tmp/a.png",
                       "--screenshot=5:/tmp/b:c.png",
                       "--data-dir",
                       "/tmp/d",
                       "--lang",
                       "ja",
                       "--safe-area",
                       "10,0,20,5",
                       "--script",
                       "s.txt",
                       "--scene",
                       "Gallery",
                       "--size",
                       "1440x1080",
                       "--render-scale",
                       "0.5",
                       "--renderer",
                       "software",
                       "--autoplay"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(*o.frames, 30);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 5);
    // Only the first colon separates frame from path: "5:/tmp/b:c.png" gives frame 5 and keeps the
    // colon in "/tmp/b:c.png".
    EXPECT_EQ(o.screenshots[1].path, "/tmp/b:c.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.language, SystemLanguage::Japanese);
    EXPECT_EQ(*o.safeArea, (SafeAreaInsets{10, 0, 20, 5}));
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.scene, "Gallery");
    EXPECT_EQ(o.width, 1440);
    EXPECT_EQ(o.height, 1080);
    EXPECT_FLOAT_EQ(*o.renderScale, 0.5f);
    EXPECT_EQ(o.renderer, "software");
    // An option the parser does not know is no error; it is kept in extra.
    EXPECT_EQ(o.extra, (std::vector<std::string>{"--autoplay"}));
}

TEST(AppOptions, BadValuesAreExplained) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Well-formed numbers can still fail on range: 0 for --fixed-dt, or the 800 of "800x600".
    for (const Case& c : {
             Case{{"--frames"}, "--frames needs a value"},
             Case{{"--frames", "many"}, "--frames: 'many' is not a whole number"},
             Case{{"--frames", "-1"}, "--frames: -1 is outside"},
             Case{{"--fixed-dt", "0"}, "--fixed-dt: 0 is outside"},
             Case{{"--screenshot", "2"}, "--screenshot: expected FRAME:PATH"},
             Case{{"--screenshot", "x:/a.png"}, "--screenshot: 'x' is not a whole number"},
             Case{{"--lang", "fr"}, "--lang: 'fr' is not ja or en"},
             Case{{"--safe-area", "1,2,3"}, "--safe-area: expected L,T,R,B"},
             Case{{"--size", "800x600"}, "--size: 800 is outside"},
             Case{{"--render-scale", "2"}, "--render-scale: 2 is outside"},
         }) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.message;
        // The expected text is only a fragment, so the message may say more around it, such as the
        // allowed range.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace koikoi::engine
