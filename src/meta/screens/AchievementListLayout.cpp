/*
 * Derives the list's width and the rows' scale from one clamped factor, so they shrink together.
 */
#include "meta/screens/AchievementListLayout.h"

#include <algorithm>

namespace koikoi {

float AchievementListLayout::EnglishFactor(float aspect) {
    // Aspect 1.4 gives 0.91; 16:9 gives 1.25, which is cut to 1.
    const float f = (1.5f - aspect) / -0.166666f * 0.15f + 1.0f;
    return std::clamp(f, kMinFactor, 1.0f);
}

float AchievementListLayout::ListWidth(bool japanese, float aspect) {
    return japanese ? kJapaneseWidth : kEnglishWidth * EnglishFactor(aspect);
}

float AchievementListLayout::RowScale(bool japanese, float aspect) {
    return japanese ? 1.0f : EnglishFactor(aspect);
}

}  // namespace koikoi
