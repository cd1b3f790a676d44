// The system languages the game tells apart, and which message file each one reads.
#pragma once

#include <string_view>

namespace koikoi {

enum class SystemLanguage {
    Unknown,
    Japanese,
    English,
    Korean,
    Chinese,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Other,
};

// From a locale code such as "ja", "ja_JP", "en-US" or "ko". Empty gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view code);
std::string_view SystemLanguageName(SystemLanguage language);

// "Text/string_ja" for Japanese, "Text/string_en" for every other language.
std::string_view MessageFileFor(SystemLanguage language);

}  // namespace koikoi
