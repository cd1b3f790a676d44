// KoikoiMain: the computer opponent's choice of hand card. Capture the most valuable match,
// with extra weights from the late stage of a game; with no match, discard the cheapest card
// while avoiding months that would help the other side.
#include <array>
#include <bit>

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"

namespace koikoi {

namespace {

constexpr int kRedRibbons[3] = {1, 5, 9};      // Jan, Feb, Mar
constexpr int kBlueRibbons[3] = {21, 33, 37};  // Jun, Sep, Oct
// Jul, Oct, Jun: ids run four to a month, so 24 / 4 + 1 = 7.
constexpr int kBoarDeerButterflies[3] = {24, 36, 20};

// Searches only the sublist that the card's kind belongs to; the rain card is looked up among the
// lights.
bool PileHas(const Torifuda& pile, int card) {
    switch (Fuda::GetKind(card)) {
        case Fuda::Kind::Hikari:
        case Fuda::Kind::Ame:
            for (int i = 0; i < pile.HikariCount(); ++i)
                if (pile.GetHikariFuda(i) == card) return true;
            return false;
        case Fuda::Kind::Tane:
            for (int i = 0; i < pile.TaneCount(); ++i)
                if (pile.GetTaneFuda(i) == card) return true;
            return false;
        case Fuda::Kind::Tansatsu:
            for (int i = 0; i < pile.TansatsuCount(); ++i)
                if (pile.GetTansatsuFuda(i) == card) return true;
            return false;
        default:
            for (int i = 0; i < pile.KasuCount(); ++i)
                if (pile.GetKasuFuda(i) == card) return true;
            return false;
    }
}

// The month of the card of a set of three that the pile lacks (the pile holds the other two).
int LackingMonth(const Torifuda& pile, const int (&set)[3]) {
    // The first missing card in set order decides. The result is 0 when nothing is missing, which
    // matches no card's month.
    for (int card : set)
        if (!PileHas(pile, card)) return Fuda::GetMonth(card);
    return 0;
}

int NonRainLights(const Torifuda& pile) {
    // HikariCount includes the rain card, so it is taken off when the pile has it.
    return pile.HikariCount() - (pile.Ame() != -1 ? 1 : 0);
}

}  // namespace

// Returns a slot of the hand, not a card id, or -1 when the hand is empty. It changes nothing in
// the engine: it scores each pairing of a hand card with a field card of its month, and only
// without a result there does it choose a discard.
int KoikoiMain::ThinkCpu(int side) const {
    side = Side(side);
    // Index 0 is the side to move, index 1 the other side.
    const Torifuda& own = _torifuda[side];
    const Torifuda& other = _torifuda[1 - side];
    const FudaList& hand = _tefuda[side];
    const int red[2] = {own.AkatanCount(), other.AkatanCount()};
    const int blue[2] = {own.AotanCount(), other.AotanCount()};
    const int boar[2] = {own.InoshikaCount(), other.InoshikaCount()};
    // The cup counts only while TsukiHana is on; otherwise both entries stay 0.
    const int sake[2] = {TsukiHana && own.IsHasSakazuki() ? 1 : 0,
                         TsukiHana && other.IsHasSakazuki() ? 1 : 0};
    const int lights[2] = {NonRainLights(own), NonRainLights(other)};
    const bool moonTaken = own.IsHasTsuki() || other.IsHasTsuki();
    const bool cherryTaken = own.IsHasSakura() || other.IsHasSakura();

    std::array<int, 13> captured{}, field{}, inHand{};
    std::array<unsigned, 13> fieldSlots{};  // bit s: field slot s holds a card of the month
    // The piles number months from 0, the arrays here from 1, leaving index 0 unused.
    for (int m = 1; m <= 12; ++m) captured[m] = own.GetMonth(m - 1) + other.GetMonth(m - 1);
    for (int s = 0; s < FudaList::MaxFuda; ++s) {
        if (const int f = _bafuda.GetFuda(s); f != -1) {
            ++field[Fuda::GetMonth(f)];
            fieldSlots[Fuda::GetMonth(f)] |= 1u << s;
        }
        if (const int c = hand.GetFuda(s); c != -1) ++inHand[Fuda::GetMonth(c)];
    }
    // Overwrites the count, so from here on captured is not purely what the piles hold.
    for (int m = 1; m <= 12; ++m)
        if (field[m] >= 3) captured[m] = 2;

    const bool late = GetCpuReachfuda();
    // Only a set the other side can still finish counts: two cards there and none in the own pile.
    // Otherwise the value is -1, which equals no month.
    const int lackBlue = blue[0] == 0 && blue[1] == 2 ? LackingMonth(other, kBlueRibbons) : -1;
    const int lackRed = red[0] == 0 && red[1] == 2 ? LackingMonth(other, kRedRibbons) : -1;
    const int lackBoar = boar[0] == 0 && boar[1] == 2 ? LackingMonth(other, kBoarDeerButterflies) : -1;

    // Capture phase.
    int best = -100, bestSlot = -1;
    for (int i = 0; i < FudaList::MaxFuda; ++i) {
        const int c = hand.GetFuda(i);
        if (c == -1) continue;
        const int month = Fuda::GetMonth(c);
        // The hand card weighs a third of a field card, in whole numbers: a score of 10 adds 3.
        int base = Fuda::GetThinkScore(c, TsukiHana) / 3;
        if (late) {
            if (red[0] == 2 && Fuda::Has(c, Fuda::YakuFlag::Akatan)) base += 10;
            if (blue[0] == 2 && Fuda::Has(c, Fuda::YakuFlag::Aotan)) base += 10;
            if (boar[0] == 2 && Fuda::Has(c, Fuda::YakuFlag::Inoshikachou)) base += 10;
            // One light in the pile is enough for a light played from the hand, while a light on
            // the field needs two below.
            if (Fuda::Is(c, Fuda::Kind::Hikari) && lights[0] >= 1) base += 10;
        }
        // The field cards of the month, in slot order.
        for (unsigned slots = fieldSlots[month]; slots != 0; slots &= slots - 1) {
            const int f = _bafuda.GetFuda(std::countr_zero(slots));
            int v = Fuda::GetThinkScore(f, TsukiHana) + base;
            if (late) {
                const int capture[2] = {c, f};
                const Torifuda::Outlook lookAhead = own.LookAhead(capture, TsukiHana);
                // A capture that completes a yaku gains 12 when it is worth 5 or more, otherwise
                // 5.
                if (lookAhead.newYaku) v += lookAhead.newMonsuu >= 5 ? 12 : 5;
                if (red[0] == 2 && Fuda::Has(f, Fuda::YakuFlag::Akatan)) v += 10;
                if (blue[0] == 2 && Fuda::Has(f, Fuda::YakuFlag::Aotan)) v += 10;
                if (boar[0] == 2 && Fuda::Has(f, Fuda::YakuFlag::Inoshikachou)) v += 10;
                if (lights[0] >= 2 && Fuda::Is(f, Fuda::Kind::Hikari)) v += 10;
                // Any capture in the month counts as blocking, not just that of the missing card.
                // June can be missing from both the blue ribbons and the boar set, which then adds
                // 20.
                if (month == lackBlue) v += 10;
                if (month == lackRed) v += 10;
                if (month == lackBoar) v += 10;
                // The other side has the cup, so a moon or cherry light not yet captured would
                // pair with it.
                if (sake[1] == 1) {
                    if (month == 8 && !moonTaken) v += 10;
                    if (month == 3 && !cherryTaken) v += 10;
                }
                // With two cards captured, c and f are the last of the month; with four in hand
                // and field, the other side holds none. Either way the match can wait. Three on
                // the field and one in hand lose 5 here and 5 below, 10 in all.
                if (captured[month] >= 2 || inHand[month] + field[month] >= 4) v -= 5;
                if (field[month] == 3)
                    v -= 5;
                else if (field[month] == 2)
                    v -= 2;
            }
            // The strict comparison leaves ties to the earliest hand slot. Only that slot is
            // returned, not the field card that gave the score.
            if (v > best) {
                best = v;
                bestSlot = i;
            }
        }
    }
    if (bestSlot >= 0) return bestSlot;

    // Discard phase: first a month whose other cards are all gone, so nothing can be lost.
    for (int m = 1; m <= 12; ++m) {
        // Two in hand and two captured make all four, so the other side has no card to take the
        // discard with, and the one kept can capture it later. The lowest such month is used, and
        // its cheapest card.
        if (inHand[m] < 2 || inHand[m] + captured[m] < 4) continue;
        int slot = -1, low = 0;
        for (int i = 0; i < FudaList::MaxFuda; ++i) {
            const int c = hand.GetFuda(i);
            if (c == -1 || Fuda::GetMonth(c) != m) continue;
            const int value = Fuda::GetThinkScore(c, TsukiHana);
            if (slot == -1 || value < low) {
                slot = i;
                low = value;
            }
        }
        return slot;
    }

    // Months may be entered more than once, and each entry adds its own cost below.
    int avoid[12] = {};
    int avoidCount = 0;
    auto addAvoid = [&](int month) {
        if (avoidCount < 12) avoid[avoidCount++] = month;
    };
    if (GetCpuOpponentReachfuda()) {
        if (blue[1] == 2 && blue[0] == 0) addAvoid(LackingMonth(other, kBlueRibbons));
        if (red[1] == 2 && red[0] == 0) addAvoid(LackingMonth(other, kRedRibbons));
        if (boar[1] == 2 && boar[0] == 0) addAvoid(LackingMonth(other, kBoarDeerButterflies));
        if (sake[1] == 1 && !(moonTaken && cherryTaken)) {
            // With the light in the own hand, discarding another card of its month cannot give it
            // away.
            if (!cherryTaken && hand.GetPosition(Fuda::SakuraId) == -1) addAvoid(3);
            if (!moonTaken && hand.GetPosition(Fuda::TsukiId) == -1) addAvoid(8);
        }
        if ((lights[1] == 3 && lights[0] == 0) || (lights[1] == 2 && lights[0] < 2)) {
            // The lights of January, March, August and December, without the rain card; those in
            // neither pile could still reach the other side.
            for (int card : {0, 8, 28, 44})
                if (!PileHas(own, card) && !PileHas(other, card)) addAvoid(Fuda::GetMonth(card));
        }
        // The other side has the moon or cherry light and the cup is not counted for either side,
        // so September is avoided. Holding both lights enters it twice.
        if (lights[1] >= 1 && sake[0] == 0 && sake[1] == 0) {
            for (int i = 0; i < other.HikariCount(); ++i) {
                const int light = other.GetHikariFuda(i);
                const int m = Fuda::GetMonth(light);
                if (Fuda::Is(light, Fuda::Kind::Hikari) && (m == 8 || m == 3)) addAvoid(9);
            }
        }
    }
    int lowest = 100, slot = -1;
    for (int i = 0; i < FudaList::MaxFuda; ++i) {
        const int c = hand.GetFuda(i);
        if (c == -1) continue;
        // lowest starts at 100, so if each card cost that much or more, the comparison below would
        // never pick one.
        if (slot == -1) slot = i;  // never leave the choice empty
        int cost = Fuda::GetThinkScore(c, TsukiHana);
        // A card of a month entered twice costs 20 more, so it is discarded only if the others
        // cost at least as much.
        for (int k = 0; k < avoidCount; ++k)
            if (avoid[k] == Fuda::GetMonth(c)) cost += 10;
        if (cost < lowest) {
            lowest = cost;
            slot = i;
        }
    }
    return slot;
}

}  // namespace koikoi
