// Which yaku pictures (sprites of the folder sheet "Sprites/Yaku/") a help page shows, with the
// message key of each caption: the card kinds on the cards page, the light yaku, the other yaku and
// the house-rule yaku on theirs.
#pragma once

#include <span>

namespace koikoi {

struct HelpPictures {
    struct Picture {
        const char* sprite;
        const char* captionKey;  // "" for none
    };
    // The pictures of page `number` (from 1); empty for a page without pictures.
    static std::span<const Picture> ForPage(int number);
    // Whether they go in a row under the text (else in a grid beside it).
    static bool InRow(int number);
};

}  // namespace koikoi
