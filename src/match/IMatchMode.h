// What a match makes of its rounds beyond the round itself: who deals, what a won round is worth and
// when the match is over. The engine asks a mode when one is set; without one it plays the endless run
// (life and score, the dealer kept by the winner and passed on after a drawn round, the game over at
// no lives left).
#pragma once

namespace koikoi {

class IMatchMode {
public:
    virtual ~IMatchMode() = default;

    // The dealer of round `round` (from 1): 0 the player, 1 the opponent.
    virtual int Dealer(int round) const = 0;
    // The factor on a winning yaku total `points`; `otherKoikoi`: the losing side had called koi-koi.
    virtual int Multiplier(int points, bool otherKoikoi) const = 0;
    // The result of round `round`: `winner` 0 or 1 with its points (doublings applied), or 2 for a
    // round without a yaku. A result shown again after a resume comes again with the same values.
    virtual void RoundResult(int round, int winner, int points) = 0;
    // Whether the match ends after round `round`.
    virtual bool IsOver(int round) const = 0;
};

}  // namespace koikoi
