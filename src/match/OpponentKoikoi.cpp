// KoikoiMain: the opponent's koi-koi decision and its estimate of the yaku it can still make.
#include <array>

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"

namespace koikoi {

namespace {

// The sake cup counts as a plain card here, on top of KasuCount.
int Plain(const Torifuda& pile) {
    return pile.KasuCount() + (pile.IsHasSakazuki() ? 1 : 0);
}
int NonRainLights(const Torifuda& pile) {
    return pile.HikariCount() - (pile.Ame() != -1 ? 1 : 0);
}

// Turns a capture grade into a chance and leaves the points alone. Grade 0 keeps the percentage
// already set, such as the 20 given for a card that is merely still available.
void SetPercentBy(KoikoiMain::YakuPercent& entry, int get) {
    if (get == 2)
        entry.percent = 100;
    else if (get == 1)
        entry.percent = 60;
}

}  // namespace

// Estimates what the given side can still add to its score. It tallies the cards left, grades the
// captures its hand can make on the field, then gives each yaku entry points and a percentage.
// CheckKoikoiCpu uses the result to judge whether going on has a certain gain.
KoikoiMain::YakuPossible KoikoiMain::CheckPossibleYaku(int player) const {
    YakuPossible e;
    const int own = Side(player);
    const int other = 1 - own;
    const Torifuda& ownPile = _torifuda[own];
    const Torifuda& otherPile = _torifuda[other];

    // Each comparison adds 0 or 1. Field cards go into both the Remaining and the Bafuda tallies,
    // pile cards into Remaining only.
    auto countRemaining = [&](int card, bool onField) {
        const Fuda::Kind kind = Fuda::GetKind(card);
        const Fuda::YakuFlag flag = Fuda::GetYakuFlag(card);
        const int attribute = Fuda::GetAttribute(card);
        e.RemainingAme += kind == Fuda::Kind::Ame;
        e.RemainingHikari += kind == Fuda::Kind::Hikari;
        e.RemainingTuskiHana += attribute == Fuda::TsukiAttribute || attribute == Fuda::SakuraAttribute;
        e.RemainingSakazuki += flag == Fuda::YakuFlag::Sakazuki;
        e.RemainingAotan += flag == Fuda::YakuFlag::Aotan;
        e.RemainingAkatan += flag == Fuda::YakuFlag::Akatan;
        e.RemainingInoshika += flag == Fuda::YakuFlag::Inoshikachou;
        e.RemainingTansatsu += kind == Fuda::Kind::Tansatsu;
        e.RemainingTane += kind == Fuda::Kind::Tane;
        if (!onField) return;
        e.BafudaAotan += flag == Fuda::YakuFlag::Aotan;
        e.BafudaAkatan += flag == Fuda::YakuFlag::Akatan;
        e.BafudaInoshika += flag == Fuda::YakuFlag::Inoshikachou;
        e.BafudaSakazuki += flag == Fuda::YakuFlag::Sakazuki;
        e.BafudaTansatsu += kind == Fuda::Kind::Tansatsu;
        e.BafudaTane += kind == Fuda::Kind::Tane;
        const int month = Fuda::GetMonth(card);
        e.Bafuda38 += month == 3 || month == 8;
    };
    const int fieldCount = _bafuda.GetCount();
    for (int s = 0; s < fieldCount; ++s)
        if (_bafuda.GetFuda(s) != -1) countRemaining(_bafuda.GetFuda(s), true);
    for (int p = _yamafuda.GetFudaIndex(); p < Constant::FudaNum; ++p)
        countRemaining(_yamafuda.GetFudaOrder(p), false);

    // Indexed by month 1 to 12 with slot 0 unused, while Torifuda::GetMonth takes 0 to 11, hence m
    // - 1. captured covers both piles; near covers this side's hand plus the field.
    std::array<int, 13> captured{}, near{};
    for (int m = 1; m <= 12; ++m) captured[m] = ownPile.GetMonth(m - 1) + otherPile.GetMonth(m - 1);
    const FudaList& hand = _tefuda[own];
    for (int s = 0; s < FudaList::MaxFuda; ++s) {
        if (hand.GetFuda(s) != -1) ++near[Fuda::GetMonth(hand.GetFuda(s))];
        if (_bafuda.GetFuda(s) != -1) ++near[Fuda::GetMonth(_bafuda.GetFuda(s))];
    }

    for (int s = 0; s < FudaList::MaxFuda; ++s) {
        const int h = hand.GetFuda(s);
        if (h == -1) continue;
        const Fuda::Kind kind = Fuda::GetKind(h);
        const Fuda::YakuFlag flag = Fuda::GetYakuFlag(h);
        e.TefudaAme += kind == Fuda::Kind::Ame;
        e.TefudaHikari += kind == Fuda::Kind::Hikari;
        e.TefudaAotan += flag == Fuda::YakuFlag::Aotan;
        e.TefudaAkatan += flag == Fuda::YakuFlag::Akatan;
        e.TefudaInoshika += flag == Fuda::YakuFlag::Inoshikachou;
        e.TefudaSakazuki += flag == Fuda::YakuFlag::Sakazuki;
        e.TefudaTansatsu += kind == Fuda::Kind::Tansatsu;
        e.TefudaTane += kind == Fuda::Kind::Tane;
        e.TefudaTsuki += Fuda::GetAttribute(h) == Fuda::TsukiAttribute;
        e.TefudaHana += Fuda::GetAttribute(h) == Fuda::SakuraAttribute;
        const int month = Fuda::GetMonth(h);
        for (int t = 0; t < FudaList::MaxFuda; ++t) {
            const int f = _bafuda.GetFuda(t);
            if (f == -1 || Fuda::GetMonth(f) != month) continue;
            // Grade 2 means nobody else can hold a card of this month. Either all four are in this
            // hand and on the field, or two are captured and the hand card and field card make up
            // the other two. Otherwise it is 1, since a rival card may take the field card first.
            const int d = (near[month] == 4 || captured[month] >= 2) ? 2 : 1;
            const Fuda::Kind fk = Fuda::GetKind(f);
            const Fuda::YakuFlag ff = Fuda::GetYakuFlag(f);
            if (fk == Fuda::Kind::Ame) e.GetAme = d;
            if (fk == Fuda::Kind::Hikari) e.GetHikari = d;
            if (ff == Fuda::YakuFlag::Aotan) e.GetAotan = d;
            if (ff == Fuda::YakuFlag::Akatan) e.GetAkatan = d;
            if (ff == Fuda::YakuFlag::Inoshikachou) e.GetInoshika = d;
            if (ff == Fuda::YakuFlag::Sakazuki) e.GetSakazuki = d;
            if (fk == Fuda::Kind::Tansatsu) e.GetTansatsu = d;
            if (fk == Fuda::Kind::Tane) e.GetTane = d;
            if (fk == Fuda::Kind::Kasu) e.GetKasu = d;
            if (Fuda::GetAttribute(f) == Fuda::TsukiAttribute) e.GetTsuki = d;
            if (Fuda::GetAttribute(f) == Fuda::SakuraAttribute) e.GetHana = d;
        }
    }

    // The other side's hidden hand is read too, but only for lights; the other Remaining tallies
    // cover just the field and the pile.
    const FudaList& otherHand = _tefuda[other];
    for (int s = 0; s < FudaList::MaxFuda; ++s)
        if (otherHand.GetFuda(s) != -1 && Fuda::Is(otherHand.GetFuda(s), Fuda::Kind::Hikari))
            ++e.RemainingHikari;

    // The light branches below compare this whole score with exact values, so they depend on the
    // points Torifuda::GetYaku awards.
    const int t = ownPile.GetYaku().monsuu;
    for (int j = 0; j < koikoi::Yaku::MaxKind; ++j) {
        YakuPercent& entry = e.Yaku[j];
        if (j == koikoi::Yaku::Hikari) {
            // Entries are {points, percent}. The 10-point hand needs every light, so one in the
            // other pile rules it out; the t == 8 branch rules it out likewise when the other side
            // has the rain card.
            if (t == 7 && otherPile.HikariCount() == 0) {
                if (e.RemainingHikari >= 1) entry = {10, 20};
                SetPercentBy(entry, e.GetHikari);
            } else if (t == 5) {
                if (e.RemainingAme >= 1) entry = {7, 20};
                SetPercentBy(entry, e.GetAme);
                if (e.RemainingHikari >= 1) {
                    const int q = e.GetHikari == 1 ? 60 : e.GetHikari == 2 ? 100 : 20;
                    // The 8-point option replaces the rain option only when strictly likelier.
                    // Rain at 20 against a light at 60 gives {8, 60}; with both at 60, {7, 60}
                    // stays.
                    if (entry.percent < q) entry = {8, q};
                }
            } else if (t == 8 && otherPile.Ame() == -1) {
                if (e.RemainingAme >= 1) entry = {10, 20};
                SetPercentBy(entry, e.GetAme);
            }
        } else if (j == koikoi::Yaku::Tan) {
            // From four ribbons on, one more is worth a point. The chance starts at 20 and rises
            // to 60 or 100 if the hand can capture one now; animals follow the same pattern, and
            // plain cards do from nine.
            if (ownPile.TansatsuCount() >= 4) {
                entry = {1, 20};
                SetPercentBy(entry, e.GetTansatsu);
            }
        } else if (j == koikoi::Yaku::Tane) {
            if (ownPile.TaneCount() >= 4) {
                entry = {1, 20};
                SetPercentBy(entry, e.GetTane);
            }
        } else if (j == koikoi::Yaku::Kasu) {
            if (ownPile.KasuCount() >= 9) {
                entry = {1, 20};
                SetPercentBy(entry, e.GetKasu);
            }
        }
        for (const YakuPercent& any : e.Yaku)
            if (any.percent == 100) e.Monsuu100 += any.monsuu;
    }
    return e;
}

// Returns true to play on. All the refusals, based on what the player threatens, run before any
// reason to continue, so a strong pile of its own never overrides a threat. Moving a return true
// upwards would change that priority.
bool KoikoiMain::CheckKoikoiCpu(int side) const {
    const int own = Side(side);
    const Torifuda& ownPile = _torifuda[own];
    const Torifuda& player = _torifuda[1 - own];
    const FudaList& hand = _tefuda[own];

    if (Koikoi == 1) return false;
    // Before round 8 the estimate stays empty, so no certain gain can be found and the last line
    // yields false.
    const YakuPossible e = Rounds >= 8 ? CheckPossibleYaku(own) : YakuPossible{};

    const int ownTotal = ownPile.GetYaku().monsuu;
    const int n = hand.GetCount();
    if (Plain(player) >= 7 || player.TansatsuCount() >= 4 || player.TaneCount() >= 4) return false;
    // With 7 points in hand and at least two cards left, the limits tighten by one. Six plain
    // cards for the player then stop it, while at 6 points they do not. Equality is enough because
    // larger counts have already returned.
    if (ownTotal >= 7 && n >= 2 &&
        (Plain(player) == 6 || player.TansatsuCount() == 3 || player.TaneCount() == 3))
        return false;

    // Cards not yet captured that the player could still take: the field and the unread pile.
    int lightsLeft = 0, sakeLeft = 0, anyLight = 0;
    // lightsLeft counts only the moon and cherry cards, whereas anyLight counts every card of kind
    // Hikari.
    auto visit = [&](int card) {
        const int attribute = Fuda::GetAttribute(card);
        lightsLeft += attribute == Fuda::TsukiAttribute || attribute == Fuda::SakuraAttribute;
        sakeLeft += Fuda::Has(card, Fuda::YakuFlag::Sakazuki);
        anyLight += Fuda::Is(card, Fuda::Kind::Hikari);
    };
    for (int s = 0; s < _bafuda.GetCount(); ++s)
        if (_bafuda.GetFuda(s) != -1) visit(_bafuda.GetFuda(s));
    for (int p = _yamafuda.GetFudaIndex(); p < Constant::FudaNum; ++p) visit(_yamafuda.GetFudaOrder(p));

    if (TsukiHana) {
        const bool playerSake = player.IsHasSakazuki();
        const bool playerMoonOrCherry = player.IsHasTsuki() || player.IsHasSakura();
        // The player has the cup and lacks only a moon or cherry card that is still available. The
        // risk is accepted only with a certain gain and no card of month 3 or 8 on the field.
        if (lightsLeft >= 1 && playerSake && (e.Monsuu100 == 0 || e.Bafuda38 != 0)) return false;
        // The reverse threat: the cup is available and the player has one partner card. This
        // matters from 5 own points; holding both partners, tested next, refuses at any score.
        if (ownTotal >= 5 && sakeLeft >= 1 && playerMoonOrCherry) return false;
        if (sakeLeft >= 1 && player.IsHasTsuki() && player.IsHasSakura()) return false;
    }

    // Lights in the player's hand count as reachable too, so the decision uses cards the opponent
    // should not see.
    const FudaList& playerHand = _tefuda[1 - own];
    for (int s = 0; s < FudaList::MaxFuda; ++s)
        if (playerHand.GetFuda(s) != -1 && Fuda::Is(playerHand.GetFuda(s), Fuda::Kind::Hikari)) ++anyLight;
    // Two lights other than rain plus one more within reach could complete a light yaku.
    if (anyLight > 0 && NonRainLights(player) >= 2) return false;

    const int plain = Plain(ownPile), ribbons = ownPile.TansatsuCount(), animals = ownPile.TaneCount();
    // With two or more cards left, being close is enough: seven plain cards, four ribbons or four
    // animals, without checking for a capture on the field.
    if (n >= 2) {
        if (plain >= 7 || ribbons >= 4 || animals >= 4) return true;
        if (TsukiHana && ownPile.IsHasSakazuki() &&
            (hand.GetPosition(Fuda::TsukiId) != -1 || hand.GetPosition(Fuda::SakuraId) != -1))
            return true;
    } else if (n == 1) {
        // With a single card left, closeness is not enough: that card must also match a field card
        // and capture the right kind.
        const int boar = ownPile.InoshikaCount(), blue = ownPile.AotanCount(), red = ownPile.AkatanCount();
        if (plain >= 8 || ribbons >= 4 || animals >= 4 || boar >= 3 || blue >= 3 || red >= 3) {
            int c = -1;
            // Stops at the first occupied slot. The count of 1 ensures there is one, so c is a
            // valid card when its month is read.
            for (int s = 0; s < FudaList::MaxFuda && c == -1; ++s) c = hand.GetFuda(s);
            for (int s = 0; s < _bafuda.GetCount(); ++s) {
                const int f = _bafuda.GetFuda(s);
                if (f == -1 || Fuda::GetMonth(f) != Fuda::GetMonth(c)) continue;
                // Both cards must be plain, because a capture adds two: 8 + 2 reaches ten.
                if (Fuda::Is(c, Fuda::Kind::Kasu) && Fuda::Is(f, Fuda::Kind::Kasu) && plain >= 8) return true;
                // One animal in the pair is enough, whether it comes from the hand or the field;
                // the ribbon test below works the same way.
                if ((animals >= 4 || boar >= 3) &&
                    (Fuda::Is(c, Fuda::Kind::Tane) || Fuda::Is(f, Fuda::Kind::Tane)))
                    return true;
                if ((ribbons >= 4 || blue >= 3 || red >= 3) &&
                    (Fuda::Is(c, Fuda::Kind::Tansatsu) || Fuda::Is(f, Fuda::Kind::Tansatsu)))
                    return true;
            }
        }
    }
    // Reached when no rule decided. With an empty hand no capture grade is set, so no entry
    // reaches 100 and the answer is false.
    return e.Monsuu100 > 0;
}

}  // namespace koikoi
