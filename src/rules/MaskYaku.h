// Bit masks that name yaku in the hint masks of the match engine.
#pragma once

namespace koikoi {

struct MaskYaku {
    static constexpr int Akatan = 1;
    static constexpr int Aotan = 2;
    static constexpr int Inoshika = 4;
    static constexpr int Hanami = 8;
    static constexpr int Tsukimi = 16;
    static constexpr int Sanko = 32;
    static constexpr int Shiko = 64;
    static constexpr int Ameshiko = 128;
    static constexpr int Goko = 256;
    static constexpr int AkatanAotan = 512;
    static constexpr int Sakazuki = 4096;
};

}  // namespace koikoi
