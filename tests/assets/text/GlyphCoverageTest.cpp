// Every character the game can show, in both languages, is drawn by the bundled fonts: the message
// files and the print catalogue's titles and artists. A character the font lacks shows as an empty box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/MessageDictionary.h"
#include "core/Resources.h"

using namespace koikoi;

namespace {

// The code points of a UTF-8 text (malformed bytes as U+FFFD, which no font here provides).
std::vector<char32_t> CodePoints(const std::string& text) {
    // Decoding is done by hand so that each code point can be looked up in the font on its own.
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xE5 >> 4 is 14, so three
        // bytes. A stray continuation byte such as 0x80 matches no pattern and gives 0.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The size test also covers a sequence cut off by the end of the text, so the loop below
        // never reads past it.
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            // Moving on by a single byte lets decoding pick up again at the next lead byte.
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits.
        // E5 90 88 gives 5, then 0x150, then 0x5408.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Every shown text, by where it comes from.
std::map<std::string, std::string> ShownTexts() {
    std::map<std::string, std::string> texts;
    for (const char* file : {"Text/string_ja", "Text/string_en"}) {
        const auto content = Resources::LoadText(file);
        EXPECT_TRUE(content.has_value()) << file;
        // EXPECT is used above because ASSERT needs a function returning void; the file is then
        // skipped by hand.
        if (!content) continue;
        MessageDictionary dictionary;
        EXPECT_TRUE(dictionary.Load(*content).ok) << file;
        // The file name is part of the map key, otherwise the English text would overwrite the
        // Japanese one under the same message key.
        for (const auto& [key, value] : dictionary.Entries()) texts[std::string(file) + " " + key] = value;
    }
    const auto catalogue = Resources::LoadText("Master/HangaMaster");
    EXPECT_TRUE(catalogue.has_value());
    if (catalogue) {
        const auto json = nlohmann::json::parse(*catalogue);
        for (size_t i = 0; i < json.size(); ++i)
            for (const char* field : {"Title", "Title_en", "Artist", "Artist_en", "Year"})
                if (json[i].contains(field))
                    texts["print " + std::to_string(i + 1) + " " + field] = json[i][field].get<std::string>();
    }
    return texts;
}

TEST(GlyphCoverage, TheFontsDrawEveryCharacterOfEveryShownText) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const auto texts = ShownTexts();
    // Guards against passing on nothing: with few or no texts loaded, the loops below would find
    // no missing glyph.
    ASSERT_GT(texts.size(), 400u);
    for (const char* file : {"Fonts/Mplus2-Regular.otf", "Fonts/Mplus2-Bold.otf"}) {
        const auto path = Resources::ResolveExact(file);
        ASSERT_TRUE(path) << file;
        TTF_Font* font = TTF_OpenFont(path->string().c_str(), 24);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        // Grouped by code point, so a character missing from many texts gives one failure that
        // lists all its places.
        std::map<char32_t, std::set<std::string>> missing;
        // Code points below 0x20, such as the line feed, are control characters and need no glyph.
        for (const auto& [where, text] : texts)
            for (char32_t cp : CodePoints(text))
                if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) missing[cp].insert(where);
        for (const auto& [cp, places] : missing) {
            std::string list;
            for (const auto& p : places) list += (list.empty() ? "" : ", ") + p;
            ADD_FAILURE() << file << " has no glyph for U+" << std::hex << std::uppercase
                          << static_cast<unsigned>(cp) << " used in " << list;
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
