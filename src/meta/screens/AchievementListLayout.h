// Sizes of the achievements list. Japanese rows fit a list 850 units wide; the longer English texts
// get a list 1050 units wide, narrowed (and the rows scaled down) on screens less wide than 3:2.
#pragma once

namespace koikoi {

struct AchievementListLayout {
    static constexpr float kJapaneseWidth = 850;
    static constexpr float kEnglishWidth = 1050;
    static constexpr float kMinFactor = 0.85f;

    // f = (1.5 - aspect) / -0.166666 * 0.15 + 1, at most 1 and at least 0.85.
    static float EnglishFactor(float aspect);
    // The scroll view's width for a screen of this aspect (width / height).
    static float ListWidth(bool japanese, float aspect);
    // The scale of one row: 1 in Japanese and wherever the factor is 1.
    static float RowScale(bool japanese, float aspect);
};

}  // namespace koikoi
