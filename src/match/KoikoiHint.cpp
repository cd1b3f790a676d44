// KoikoiMain: the yaku hint masks of both sides (what a pile holds and what it is one capture
// away from).
#include "match/KoikoiMain.h"
#include "rules/MaskYaku.h"

namespace koikoi {

namespace {
// Ame() is -1 when the pile lacks the rain light. A pile of three lights with rain among them
// counts as 2.
int NonRainLights(const Torifuda& pile) {
    return pile.HikariCount() - (pile.Ame() != -1 ? 1 : 0);
}
}  // namespace

// Works both sides' masks out afresh from the two piles, so it can be called at any time and
// repeated without harm. A yaku one card away counts as in reach mainly when the opponent does not
// hold what is needed.
void KoikoiMain::CheckHint() {
    HintReach = {0, 0};
    HintAgari = {0, 0};
    for (int s = 0; s < 2; ++s) {
        const Torifuda& own = _torifuda[s];
        const Torifuda& other = _torifuda[1 - s];
        int reach = 0, agari = 0;

        if (own.IsHasSakazuki()) reach |= MaskYaku::Sakazuki;

        const int red = own.AkatanCount(), blue = own.AotanCount();
        bool ribbonsDone = false;
        if (red == 2 && other.AkatanCount() == 0) {
            reach |= MaskYaku::Akatan;
        } else if (red == 3 && blue == 3) {
            // With three red and three blue ribbons only the combined bit is set; ribbonsDone
            // skips the single ones.
            agari |= MaskYaku::AkatanAotan;
            ribbonsDone = true;
        }
        if (!ribbonsDone) {
            if (red == 3) agari |= MaskYaku::Akatan;
            if (blue == 2 && other.AotanCount() == 0) reach |= MaskYaku::Aotan;
            if (blue == 3) agari |= MaskYaku::Aotan;
            if ((red == 3 && blue == 2) || (blue == 3 && red == 2)) {
                reach |= MaskYaku::AkatanAotan;
                // With red 3 and blue 2, the Aotan bit set above gives way to the combined one,
                // since the next blue ribbon completes both. The agari bit for the finished red
                // set stays.
                reach &= ~(MaskYaku::Aotan | MaskYaku::Akatan);
            }
        }

        if (own.InoshikaCount() == 2 && other.InoshikaCount() == 0) reach |= MaskYaku::Inoshika;
        if (own.InoshikaCount() == 3) agari |= MaskYaku::Inoshika;

        if (TsukiHana) {
            // Pairs the sake cup with one light, cherry or moon. Holding both is a finished yaku,
            // and the early return keeps it out of the reach mask. Holding one counts as reach
            // only if the other pile lacks the missing card.
            auto sakeRule = [&](bool ownLight, bool otherLight, int mask) {
                if (own.IsHasSakazuki()) {
                    if (ownLight) {
                        agari |= mask;
                        return;
                    }
                    if (!otherLight) reach |= mask;
                }
                if (ownLight && !other.IsHasSakazuki()) reach |= mask;
            };
            sakeRule(own.IsHasSakura(), other.IsHasSakura(), MaskYaku::Hanami);
            sakeRule(own.IsHasTsuki(), other.IsHasTsuki(), MaskYaku::Tsukimi);
        }

        const int l = NonRainLights(own), m = NonRainLights(other);
        const bool rain = own.Ame() != -1;
        // There are four lights besides rain. With 2 here and at most 1 opposite, at least one is
        // still to be had.
        if (l == 2 && m <= 1) reach |= rain ? MaskYaku::Ameshiko : MaskYaku::Sanko;
        if (l == 3) {
            agari |= rain ? MaskYaku::Ameshiko : MaskYaku::Sanko;
            if (m == 0) reach |= rain ? MaskYaku::Goko : (MaskYaku::Ameshiko | MaskYaku::Shiko);
            // With 3 lights here and 1 opposite, the rain light is the only one left, so Ameshiko
            // is the sole light yaku still open.
            if (m == 1 && !rain && other.Ame() == -1) reach |= MaskYaku::Ameshiko;
        }
        if (l == 4) agari |= rain ? MaskYaku::Goko : MaskYaku::Shiko;

        HintReach[s] = reach;
        HintAgari[s] = agari;
    }
}

}  // namespace koikoi
