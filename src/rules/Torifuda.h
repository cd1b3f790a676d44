// A side's captured pile: the cards sorted by kind in capture order, the counts the rules and
// the opponent read, and the yaku before and after the last evaluation, so that new yaku can
// be told apart after a capture. Copies are independent (the look-ahead evaluates copies).
#pragma once

#include <array>
#include <span>

#include "rules/CardVector.h"
#include "rules/Yaku.h"

namespace koikoi {

class FudaList;

class Torifuda {
public:
    // Array capacities by kind. The plain-card array holds all 24 plain cards of the deck, so
    // no capture can ever run past it.
    enum MaxFuda : int { Hikari = 5, Tansatsu = 10, Tane = 10, Kasu = 24 };
    // New-yaku list entries: (kind << 16) | points.
    using YakuList = CardVector<Yaku::MaxKind>;

    Torifuda() { Clear(); }

    void Clear();
    // Adds a captured card; an id outside the deck is ignored.
    void Add(int index);

    int Ame() const { return _ame; }
    int Sakazuki() const { return _sakazuki; }
    int Tsuki() const { return _tsuki; }
    int Sakura() const { return _sakura; }
    int AllCount() const { return _allCount; }
    int HikariCount() const { return _hikariCount; }
    int TansatsuCount() const { return _tansatsuCount; }
    int TaneCount() const { return _taneCount; }
    int KasuCount() const { return _kasuCount; }
    int AotanCount() const { return _aotanCount; }
    int AkatanCount() const { return _akatanCount; }
    int InoshikaCount() const { return _inoshikaCount; }

    int GetHikariFuda(int index) const { return At(_hikari, index); }
    int GetTansatsuFuda(int index) const { return At(_tansatsu, index); }
    int GetTaneFuda(int index) const { return At(_tane, index); }
    int GetKasuFuda(int index) const { return At(_kasu, index); }
    // The kind arrays in capture order; the first *Count() entries are cards.
    const int* HikariFuda() const { return _hikari.data(); }
    const int* TansatsuFuda() const { return _tansatsu.data(); }
    const int* TaneFuda() const { return _tane.data(); }
    const int* KasuFuda() const { return _kasu.data(); }
    // Captured cards of month index + 1.
    int GetMonth(int index) const { return (index >= 0 && index < 12) ? _month[index] : 0; }

    bool IsHasSakazuki() const { return _sakazuki != -1; }
    bool IsHasTsuki() const { return _tsuki != -1; }
    bool IsHasSakura() const { return _sakura != -1; }

    // The counts the yaku depend on.
    Yaku::PileCounts Counts() const {
        Yaku::PileCounts counts;
        counts.lights = _hikariCount;
        counts.rain = _ame != -1;
        counts.sakeCup = _sakazuki != -1;
        counts.moon = _tsuki != -1;
        counts.cherry = _sakura != -1;
        counts.ribbons = _tansatsuCount;
        counts.redPoem = _akatanCount;
        counts.blue = _aotanCount;
        counts.animals = _taneCount;
        counts.boarDeerButterflies = _inoshikaCount;
        counts.plain = _kasuCount;
        return counts;
    }
    // Re-evaluates the pile; true when at least one yaku is new (or grew).
    bool CheckYaku(bool tsukiHana);
    // A capture looked at before it is made: what CheckYaku would say after adding `cards` to a
    // copy of the pile, the pile itself unchanged. `newYaku` is CheckYaku's result, `monsuu` the
    // total points and `newMonsuu` what GetNewYakuMonsuu would give, both against the last
    // evaluation of this pile.
    struct Outlook {
        bool newYaku = false;
        int monsuu = 0;
        int newMonsuu = 0;
    };
    Outlook LookAhead(std::span<const int> cards, bool tsukiHana) const;
    // Evaluates a dealt hand for the hand yaku; true when one is made.
    bool CheckTefudaYaku(const FudaList& tefuda);
    int GetNewYakuCount();
    int GetNewYakuMonsuu() const;
    const Yaku& GetYaku() const { return _yaku; }
    const Yaku& GetLastYaku() const { return _lastYaku; }
    const YakuList& GetYakuList() const { return _yakuList; }

    // Writes the lights, ribbons, animals and plain cards in capture order, then -1 if there is
    // room; never writes past the end of `fudaList`.
    void GetFudaList(std::span<int> fudaList) const;
    // Adds the ids up to the first -1 or the end.
    void SetFudaList(std::span<const int> fudaList);

private:
    template <size_t N>
    static int At(const std::array<int, N>& a, int index) {
        return (index >= 0 && index < static_cast<int>(N)) ? a[index] : -1;
    }
    template <size_t N>
    static bool Append(std::array<int, N>& a, int& count, int card) {
        if (count >= static_cast<int>(N)) return false;
        a[count++] = card;
        return true;
    }

    int _ame = -1;
    int _sakazuki = -1;
    int _tsuki = -1;
    int _sakura = -1;
    int _allCount = 0;
    int _hikariCount = 0;
    int _tansatsuCount = 0;
    int _taneCount = 0;
    int _kasuCount = 0;
    int _aotanCount = 0;
    int _akatanCount = 0;
    int _inoshikaCount = 0;
    std::array<int, Hikari> _hikari;
    std::array<int, Tansatsu> _tansatsu;
    std::array<int, Tane> _tane;
    std::array<int, Kasu> _kasu;
    std::array<int, 12> _month;
    Yaku _prevYaku;
    Yaku _yaku;
    Yaku _lastYaku;
    YakuList _yakuList;
};

}  // namespace koikoi
