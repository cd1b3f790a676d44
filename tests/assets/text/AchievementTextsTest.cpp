// Every achievement text the achievement screen and banners show, built from the shipped message files
// with the arguments the achievement manager passes: nothing missing, no placeholder left unfilled.
#include <gtest/gtest.h>

#include "core/MessageDictionary.h"
#include "core/Resources.h"
#include "meta/AchievementManager.h"

using namespace koikoi;

TEST(ShippedTexts, EveryAchievementTextIsComplete) {
    for (const char* path : {"Text/string_ja", "Text/string_en"}) {
        MessageDictionary dictionary;
        const auto text = Resources::LoadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        ASSERT_TRUE(dictionary.Load(*text).ok) << path;
        AchievementManager manager;
        manager.SetTextSource([&](std::string_view key) { return dictionary.Get(key); });
        for (int no = 0; no < manager.GetAllCount(); ++no) {
            for (const std::string& shown : {manager.GetString(no, true), manager.GetStringPoint(no)}) {
                EXPECT_EQ(shown.find('{'), std::string::npos)
                    << path << " achievement " << no << ": " << shown;
                EXPECT_EQ(shown.find("<none>"), std::string::npos) << path << " achievement " << no;
            }
        }
    }
}
