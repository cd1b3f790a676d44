/*
 * Keeps a running summary of captured cards and scores it on demand. Add updates the counts and
 * flags but leaves points and total as they were; Check rebuilds both from the counts and compares
 * with its previous result, so its answer depends on when it was last called.
 */
#include "ai/LeanPile.h"

#include "rules/Fuda.h"

namespace koikoi::ai {

// Call once per card: a repeated id would leave the bit set but raise the counts again.
void LeanPile::Add(int card) {
    cards |= std::uint64_t{1} << card;
    ++count;
    switch (Fuda::GetKind(card)) {
        case Fuda::Kind::Hikari:
            ++lights;
            moon = moon || card == Fuda::TsukiId;
            cherry = cherry || card == Fuda::SakuraId;
            break;
        case Fuda::Kind::Ame:
            ++lights;
            rain = true;
            break;
        case Fuda::Kind::Tane:
            ++animals;
            if (Fuda::Has(card, Fuda::YakuFlag::Inoshikachou)) ++boar;
            if (Fuda::Has(card, Fuda::YakuFlag::Sakazuki)) sake = true;
            break;
        case Fuda::Kind::Tansatsu:
            ++ribbons;
            if (Fuda::Has(card, Fuda::YakuFlag::Akatan)) ++red;
            if (Fuda::Has(card, Fuda::YakuFlag::Aotan)) ++blue;
            break;
        default:
            ++plain;
            break;
    }
}

bool LeanPile::Check(bool tsukiHana) {
    std::array<std::int8_t, Families> now{};
    // Lights: the rain light spoils three and lowers four.
    if (!rain)
        now[0] = lights == 3 ? 5 : lights == 4 ? 8 : 0;
    else
        now[0] = lights == 4 ? 7 : lights == 5 ? 10 : 0;
    // Three reds and one blue among five ribbons give 5 + 1 + 1 = 7 for the red set, plus 1 in the
    // ribbon family. Holding both sets fills family 1 and leaves the separate red and blue entries
    // at zero.
    if (ribbons >= 3) {
        const int others = ribbons - red - blue;
        if (red == 3 && blue == 3)
            now[1] = static_cast<std::int8_t>(10 + others);
        else if (red == 3)
            now[2] = static_cast<std::int8_t>(5 + others + blue);
        else if (blue == 3)
            now[3] = static_cast<std::int8_t>(5 + others + red);
        if (ribbons >= 5) now[7] = static_cast<std::int8_t>(ribbons - 4);
    }
    if (boar == 3) now[4] = static_cast<std::int8_t>(5 + animals - 3);
    if (tsukiHana && sake) {
        now[5] = cherry ? 5 : 0;
        now[6] = moon ? 5 : 0;
    }
    if (animals >= 5) now[8] = static_cast<std::int8_t>(animals - 4);
    const int plainCount = plain + (sake ? 1 : 0);  // the sake cup also counts as a plain card
    if (plainCount >= 10) now[9] = static_cast<std::int8_t>(plainCount - 9);
    bool grown = false;
    total = 0;
    for (int f = 0; f < Families; ++f) {
        // A family dropping to zero is no growth. When a third blue joins three reds, red falls
        // from 7 to 0, but the double set rises from 0 to 10 and is reported.
        grown = grown || (now[f] > 0 && now[f] != points[f]);
        total += now[f];
    }
    points = now;
    return grown;
}

}  // namespace koikoi::ai
