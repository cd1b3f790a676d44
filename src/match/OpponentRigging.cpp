// KoikoiMain: the deal rigging chosen at a round's start and the draw rigging that may swap
// the top card of the pile for one that matches nothing on the field.
#include <algorithm>

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"
#include "rules/GameRandom.h"

namespace koikoi {

// Deals are rigged only while Score is 0. CurrentPlayer then picks the variant for whoever starts,
// and try slot 2 is set here, while slots 0 and 1 count draws per side.
Yamafuda::Cheat KoikoiMain::GetCpuYamafuda() {
    if (Score != 0) return Yamafuda::Cheat::None;
    const bool opponentFirst = CurrentPlayer == 1;
    if (_records->WinCount() != 0) {
        _records->SetTryCount(2, 1);
        return opponentFirst ? Yamafuda::Cheat::Oya : Yamafuda::Cheat::Ko;
    }
    // A player who has never won a round: keep the sake cup away from the opponent first.
    _records->SetTryCount(2, 3);
    return opponentFirst ? Yamafuda::Cheat::OyaSakazuki : Yamafuda::Cheat::KoSakazuki;
}

int KoikoiMain::GetCpuMekurifudaPercent(int side) const {
    side = Side(side);
    const int fieldCount = _bafuda.GetCount();
    const int playerCaptured = _torifuda[0].AllCount();
    const int opponentCaptured = _torifuda[1].AllCount();
    if (side == 1) {
        // The opponent's help ends after round 5, or from round 4 once Score is 20. It also stops
        // after two swaps, with over nine field cards, or when it trails by more than six captured
        // cards.
        if ((Rounds >= 4 && (Rounds > 5 || Score >= 20)) || _records->GetAdjustCount(1) > 1 ||
            fieldCount > 9 || opponentCaptured < playerCaptured - 6)
            return 0;
        const int b = _records->PlayCount() == 0 ? 55 : 40;
        // Falls by 3 a round and by 1 a point: with b at 55, round 3 and Score 10 give 55 - 6 - 10
        // = 39.
        return std::max(0, std::min(b, b + 3 - 3 * Rounds) - Score);
    }
    if (Koikoi != 0 || _records->StraightLose() >= 3) return 0;
    int cap = 0, base = 0;
    if (Rounds >= 41) {
        cap = 15;
        base = Rounds / 10 + 8;
    } else if (Rounds >= 26) {
        cap = 15;
        base = 10;
    } else if (Rounds >= 22) {
        cap = 12;
        base = 8;
    } else if (Rounds >= 19) {
        cap = 10;
        base = 6;
    } else {
        return 0;
    }
    if (Life >= 76)
        base += 5;
    else if (Life <= 19)
        base -= 4;
    // The cap applies after the life adjustment: round 45 gives 4 + 8 = 12, life 80 makes it 17,
    // and 15 is returned.
    const int p = std::min(cap, base);
    if (playerCaptured < opponentCaptured - 2 || _records->GetAdjustCount(0) > 0) return 0;
    return p;
}

bool KoikoiMain::GetCpuMekurifuda() {
    const int side = Side(CurrentPlayer);
    _records->SetPercent(side, 0);
    const int p = GetCpuMekurifudaPercent(side);
    _records->SetPercent(side, p);
    // A number is drawn even when p is 0, so the generator advances the same way whether or not
    // rigging is possible.
    return GameRandom::Instance().Range(0, 100) < p;
}

void KoikoiMain::CpuMekurifuda() {
    const int side = Side(CurrentPlayer);
    // Counts the attempt even if no swap follows; the adjust count rises only on a swap.
    _records->SetTryCount(side, _records->GetTryCount(side) + 1);
    const int t = _yamafuda.GetFudaIndex();
    const int month = Fuda::GetMonth(_yamafuda.GetFudaOrder(t));
    bool present[13] = {};
    bool matches = false;
    for (int s = 0; s < _bafuda.GetCount(); ++s) {
        // The selected target's slot is left out, so its month counts as present only if another
        // field card shares it.
        if (s == _selectTarget[0]) continue;
        const int m = Fuda::GetMonth(_bafuda.GetFuda(s));
        present[m] = true;
        matches = matches || m == month;
    }
    if (!matches) return;  // the draw would not capture anyway
    GameRandom& random = GameRandom::Instance();
    // Gives up after twelve tries, leaving the pile as it was. A try is spent when the month is on
    // the field or no card of it lies between t + 1 and 39.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const int r = random.Range(0, 12);
        if (present[r]) continue;
        for (int p = t + 1; p <= 39; ++p) {
            if (Fuda::GetMonth(_yamafuda.GetFudaOrder(p)) != r) continue;
            // Exchanging two positions keeps every card in the pile exactly once.
            _yamafuda.SwapFuda(t, p);
            _records->SetAdjustCount(side, _records->GetAdjustCount(side) + 1);
            return;
        }
    }
}

}  // namespace koikoi
