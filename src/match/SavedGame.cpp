/*
 * Moves a game between the engine and a plain record, and checks that such a record is consistent.
 * Save copies the engine with Capture and then brings the stored seed and count into step with the
 * generator. Resume reverses this: the board first, then the generator, and FinishLoadData last.
 * Validate needs no engine and works on the record alone.
 */
#include "match/SavedGame.h"

#include "core/Format.h"
#include "rules/Fuda.h"
#include "rules/GameRandom.h"

namespace koikoi {

// Leaves the seed, the draw count, Agari and InputTefuda as they were; Save fills those in.
void SavedGame::Capture(const KoikoiMain& main) {
    Life = main.Life;
    Score = main.Score;
    Rounds = main.Rounds;
    KoikoiSuccess = main.KoikoiSuccess;
    KoikoiBlock = main.KoikoiBlock;
    TsukiHana = main.TsukiHana;
    KuttukiTeshi = main.KuttukiTeshi;
    Koikoi = main.Koikoi;
    CurrentPlayer = main.CurrentPlayer;
    Winner = main.Winner;
    main.GetYamafuda(FudaOrder);
    FudaIndex = main.GetYamafudaIndex();
    main.GetBafudaList(Bafuda);
    for (int side = 0; side < 2; ++side) {
        main.GetTorifuda(side).GetFudaList(Torifuda[side]);
        main.GetTefudaList(side).GetFudaList(Tefuda[side]);
        LaidVoidMonths[side] = main.GetLaidVoidMonths(side);
    }
}

void SavedGame::UpdateRandom(GameRandom& random) {
    // With no draws since the last save the stored pair still holds, so saving again neither uses
    // up a value nor changes the seed.
    if (RandomCount == random.Count) return;
    const int seed = random.Range(0, 2147483647);
    RandomSeed = seed;
    // Read after the draw above, so the stored count is the one the generator has once the new
    // seed has been taken from it.
    RandomCount = random.Count;
    random.SetSeed(static_cast<std::uint32_t>(seed));
}

void SavedGame::Save(const KoikoiMain& main, GameRandom& random, bool agari) {
    Capture(main);
    UpdateRandom(random);
    Agari = agari;
    InputTefuda = -1;
}

void SavedGame::Restore(KoikoiMain& main) const {
    main.Life = Life;
    main.Score = Score;
    main.Rounds = Rounds;
    main.KoikoiSuccess = KoikoiSuccess;
    main.KoikoiBlock = KoikoiBlock;
    main.TsukiHana = TsukiHana;
    main.KuttukiTeshi = KuttukiTeshi;
    main.Koikoi = Koikoi;
    main.CurrentPlayer = CurrentPlayer;
    main.Winner = Winner;
    main.SetYamafuda(FudaOrder);
    main.SetYamafudaIndex(FudaIndex);
    main.SetBafudaList(Bafuda);
    for (int side = 0; side < 2; ++side) {
        main.GetTorifuda(side).SetFudaList(Torifuda[side]);
        // The record holds no yaku, so they are worked out again from the captured cards just set.
        // This also needs TsukiHana, which is why the plain fields are restored first.
        main.GetTorifuda(side).CheckYaku(main.TsukiHana);
        main.GetTefudaList(side).SetFudaList(Tefuda[side]);
        main.SetLaidVoidMonths(side, LaidVoidMonths[side]);
    }
}

void SavedGame::Resume(KoikoiMain& main, GameRandom& random) const {
    Restore(main);
    random.SetSeed(static_cast<std::uint32_t>(RandomSeed));
    // Set after SetSeed so that the stored count is what remains. The next UpdateRandom compares
    // against it to tell whether anything was drawn.
    random.Count = RandomCount;
    main.FinishLoadData(Agari, InputTefuda);
}

// Returns the first problem found. The counters come before the cards because the card checks rely
// on FudaIndex being in range.
std::optional<std::string> SavedGame::Validate() const {
    if (Rounds < 1) return Format("rounds {0} is below 1", Rounds);
    if (Life < 0) return Format("life {0} is negative", Life);
    if (Score < 0) return Format("score {0} is negative", Score);
    if (Koikoi < 0 || Koikoi > 2) return Format("koikoi {0} is not 0, 1 or 2", Koikoi);
    if (CurrentPlayer != 0 && CurrentPlayer != 1)
        return Format("currentPlayer {0} is not 0 or 1", CurrentPlayer);
    if (Winner < -1 || Winner > 2) return Format("winner {0} is not -1, 0, 1 or 2", Winner);
    if (FudaIndex < 0 || FudaIndex > Constant::FudaNum)
        return Format("fudaIndex {0} is outside 0 to 48", FudaIndex);

    // Zero means not seen yet, hence the plus one. When the loop ends without a duplicate, the
    // order holds each card once, so the later subtractions of 1 never go below 0.
    std::array<int, Constant::FudaNum> seenAt{};  // position in the order + 1
    for (int p = 0; p < Constant::FudaNum; ++p) {
        const int card = FudaOrder[p];
        if (!Fuda::IsCard(card)) return Format("fudaOrder[{0}] = {1} is not a card id", p, card);
        if (seenAt[card]) return Format("fudaOrder holds card {0} twice", card);
        seenAt[card] = p + 1;
    }
    // Cards before the read position have left the pile and must be in exactly one place.
    std::array<int, Constant::FudaNum> placed{};
    auto place = [&](int card, const std::string& where) -> std::optional<std::string> {
        if (card == -1) return std::nullopt;
        if (!Fuda::IsCard(card)) return Format("{0} holds {1}, which is not a card id", where, card);
        // A card at position 10 has seenAt 11. With FudaIndex 10 it is still in the pile and may
        // not lie elsewhere; with FudaIndex 11 it has been drawn.
        if (seenAt[card] - 1 >= FudaIndex)
            return Format("{0} holds card {1}, which is still in the pile", where, card);
        // The increment yields the earlier count, so the second place that holds a card is the one
        // reported.
        if (placed[card]++) return Format("card {0} is in more than one place ({1})", card, where);
        return std::nullopt;
    };
    for (int s = 0; s < FudaList::MaxFuda; ++s)
        if (auto e = place(Bafuda[s], Format("bafuda[{0}]", s))) return e;
    for (int side = 0; side < 2; ++side) {
        int handCards = 0;
        for (int s = 0; s < FudaList::MaxFuda; ++s) {
            // Gaps of -1 between cards are allowed in a hand, but only the first 8 slots may be
            // used.
            if (Tefuda[side][s] != -1 && s >= 8) return Format("tefuda {0} has a card in slot {1}", side, s);
            handCards += Tefuda[side][s] != -1;
            if (auto e = place(Tefuda[side][s], Format("tefuda {0}[{1}]", side, s))) return e;
        }
        // Unlike the hands and the field, this list ends at its first -1 and later entries are not
        // looked at. A full list has no end mark, so the slot count bounds it too.
        for (int i = 0; i < TorifudaSlots && Torifuda[side][i] != -1; ++i)
            if (auto e = place(Torifuda[side][i], Format("torifuda {0}[{1}]", side, i))) return e;
        if (handCards > 8) return Format("tefuda {0} holds {1} cards", side, handCards);
    }
    // The other direction of the check: place rejects cards that should still be in the pile, and
    // this finds drawn cards that no list holds.
    for (int card = 0; card < Constant::FudaNum; ++card)
        if (seenAt[card] - 1 < FudaIndex && !placed[card])
            return Format("card {0} has left the pile but is nowhere", card);
    return std::nullopt;
}

}  // namespace koikoi
