/*
 * Turns a locale code into one of the known system languages and picks the message file to read
 * for it. The code is cut down to its lowercase language part, matched against a fixed table, and
 * the resulting value then selects a name or a resource path. The functions keep no state, and the
 * views they return point at string literals, so they stay valid.
 */
#include "core/SystemLanguage.h"

#include <cctype>
#include <string>

namespace koikoi {

SystemLanguage SystemLanguageFromLocale(std::string_view code) {
    std::string lang;
    // Stops at the first separator, so "ja_JP.UTF-8" and "ja-JP" both leave "ja". The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Also reached by a code that starts with a separator, such as "_JP".
    if (lang.empty()) return SystemLanguage::Unknown;
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry table[] = {
        {"ja", SystemLanguage::Japanese}, {"en", SystemLanguage::English},   {"ko", SystemLanguage::Korean},
        {"zh", SystemLanguage::Chinese},  {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},  {"it", SystemLanguage::Italian},   {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
    };
    // The whole language part must match, so "jpn" or "C" ends up as Other, not Unknown.
    for (const Entry& e : table)
        if (e.code == lang) return e.language;
    return SystemLanguage::Other;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, for example one cast from an int.
    return "Other";
}

std::string_view MessageFileFor(SystemLanguage language) {
    return language == SystemLanguage::Japanese ? "Text/string_ja" : "Text/string_en";
}

}  // namespace koikoi
