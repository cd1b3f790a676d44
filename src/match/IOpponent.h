// The choices a computer side makes in a round: the hand card to play, which of two field cards a
// moving card takes, and koi-koi or stop. The engine asks the side's opponent at each of these
// points; the seed's opponent (StandardOpponent) is one implementation, the fair players of
// src/ai are others. Every call happens on the engine's thread; an opponent that thinks elsewhere
// says through Ready when its choice is there.
#pragma once

namespace koikoi {

class KoikoiMain;

class IOpponent {
public:
    virtual ~IOpponent() = default;
    // The hand slot `side` plays (state WaitOpponent, or the player's WaitInput for a driven seat).
    virtual int SelectTefuda(const KoikoiMain& main, int side) = 0;
    // The field slot, one of main.GetTargetList(), that main.GetMovingFuda() takes.
    virtual int SelectTarget(const KoikoiMain& main, int side) = 0;
    // Whether `side`, having just made a yaku, calls koi-koi.
    virtual bool SelectKoikoi(const KoikoiMain& main, int side) = 0;
    // Whether the deal and the draws are rigged while this opponent plays (only the seed's is).
    virtual bool IsRigged() const { return false; }
    // Called every frame while the engine waits for a choice of `side` (the hand card, a target,
    // koi-koi), from the first frame of the wait; `due` is whether the engine's pause is over and it
    // would ask now. The engine asks for the choice only once this returns true, so an opponent
    // that thinks on another thread starts there and keeps the engine waiting, frame by frame,
    // until its choice is ready.
    virtual bool Ready(const KoikoiMain& /*main*/, int /*side*/, bool /*due*/) { return true; }
};

// The seed's opponent: its capture rule, the more valuable target and its koi-koi rule list, with
// the deal and draw rigging. The engine plays against it unless told otherwise.
class StandardOpponent final : public IOpponent {
public:
    int SelectTefuda(const KoikoiMain& main, int side) override;
    int SelectTarget(const KoikoiMain& main, int side) override;
    bool SelectKoikoi(const KoikoiMain& main, int side) override;
    bool IsRigged() const override { return true; }

    // The one shared instance (it holds no state).
    static StandardOpponent& Shared();
};

}  // namespace koikoi
