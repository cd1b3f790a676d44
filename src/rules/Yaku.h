// The yaku record of a captured pile: twelve entries (points and cards) indexed by Yaku::Kind,
// and their total.
#pragma once

#include <array>
#include <cstdint>

#include "rules/CardVector.h"

namespace koikoi {

class Torifuda;
class FudaList;

class Yaku {
public:
    enum Kind : int {
        Hikari = 0,    // three, four or five lights
        AkaAotan = 1,  // red poem ribbons and blue ribbons
        Akatan = 2,
        Aotan = 3,
        Inoshika = 4,  // boar, deer, butterflies
        Hanami = 5,    // cherry-blossom light with the sake cup
        Tsukimi = 6,   // moon light with the sake cup
        Tan = 7,       // five or more ribbons
        Tane = 8,      // five or more animals
        Kasu = 9,      // ten or more plain cards
        Teshi = 10,    // four of a month in the dealt hand
        Kuttuki = 11,  // four pairs in the dealt hand
        MaxKind = 12,
    };

    // Longest card list of one entry: the 24 plain cards and the sake cup.
    static constexpr int MaxEntryCards = 25;
    using FudaVector = CardVector<MaxEntryCards, std::int8_t>;

    // What a captured pile scores depends on these counts alone.
    struct PileCounts {
        int lights = 0;    // lights, the rain light among them
        bool rain = false;
        bool sakeCup = false, moon = false, cherry = false;
        int ribbons = 0, redPoem = 0, blue = 0;
        int animals = 0, boarDeerButterflies = 0;
        int plain = 0;     // plain cards, without the sake cup
    };
    using Points = std::array<int, MaxKind>;

    struct YakuInfo {
        int monsuu = 0;
        FudaVector fuda;
        friend bool operator==(const YakuInfo&, const YakuInfo&) = default;
    };

    int monsuu = 0;

    void Clear();
    void Copy(const Yaku& yaku) { *this = yaku; }
    const YakuInfo& GetYakuInfo(int index) const { return _yaku[index]; }
    void SetYakuInfo(int index, const YakuInfo& info) { _yaku[index] = info; }
    // Evaluates a captured pile; `tsukiHana` turns on Hanami and Tsukimi.
    void CheckYaku(const Torifuda& torifuda, bool tsukiHana);
    // The points of each kind CheckYaku gives a pile with these counts (no card lists).
    static Points Score(const PileCounts& pile, bool tsukiHana);
    // Evaluates a dealt hand of exactly eight cards for Teshi or Kuttuki.
    bool CheckTefudaYaku(const FudaList& tefuda);

    friend bool operator==(const Yaku&, const Yaku&) = default;

private:
    void SumMonsuu();

    std::array<YakuInfo, MaxKind> _yaku{};
};

}  // namespace koikoi
