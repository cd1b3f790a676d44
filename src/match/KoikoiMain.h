// The match engine of one game: an endless series of Koi-Koi rounds between the player
// (`Oneself`) and the computer opponent. The scene calls DoUpdate once per frame; every visible
// or recordable consequence leaves the engine as a GameAction through the one action callback,
// synchronously and in order, by reference (a receiver copies what it keeps: the engine reuses the
// actions' list storage). The player's choices come back through the input calls.
//
// Restoring an interrupted game: on a fresh engine assign the saved fields, SetYamafuda,
// SetYamafudaIndex, SetBafudaList, each side's GetTorifuda(i).SetFudaList + CheckYaku and
// GetTefudaList(i).SetFudaList, then seed the game generator (GameRandom) with the saved seed and
// draw count, and only then call FinishLoadData: it may emit SaveData, whose receiver reads the
// generator.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "match/ActionListPool.h"
#include "match/GameAction.h"
#include "match/IMatchMode.h"
#include "match/IOpponent.h"
#include "match/IMatchRecords.h"
#include "match/MemoryMatchRecords.h"
#include "rules/CardVector.h"
#include "rules/FudaList.h"
#include "rules/Torifuda.h"
#include "rules/Yaku.h"
#include "rules/Yamafuda.h"

namespace koikoi {

class KoikoiMain {
public:
    enum class Player : int { Oneself = 0, Opponent = 1 };
    enum class InputState : int {
        None = 0,
        SelectTefuda = 1,
        SelectMultiTefuda = 2,
        SelectMultiMekuri = 3,
        AddTouchCount = 4
    };
    enum class State : int {
        Initialize = 0,
        WaitDealFuda = 1,
        DealFuda = 2,
        WaitInput = 3,
        AutoInput = 4,
        WaitOpponent = 5,
        MoveTefuda = 6,
        WaitMultiMekuri = 7,
        WaitMultiTefuda = 8,
        MekuriYamafuda = 9,
        MoveMekurifuda = 10,
        MoveTorifuda = 11,
        PreWaitInput = 12,
        WaitShowYaku = 13,
        ShowYaku = 14,
        ShowKoikoi = 15,
        WaitShowAgari = 16,
        ShowAgari = 17,
        WaitShowResult = 18,
        ShowResult = 19,
        WaitSelectKoikoi = 20,
        WaitKoikoiCpu = 21,
        Koikoi = 22,
        Shoubu = 23,
        ShowBubble = 24,
        PreNextRound = 25,
        CpuMekuri = 26,
        GameOver = 27,
        Finish = 28,
    };
    static constexpr int StateCount = 29;
    enum class RecordsState : int {
        KoikoiOk = 0,
        KoikoiCancel = 1,
        Result = 2,
        PreNextRound = 3,
        NextRound = 4,
        KoikoiSuccess = 5,
        KoikoiCountCpu = 6,
    };

    using GameAction = koikoi::GameAction;
    using GameActionKind = koikoi::GameActionKind;
    using ActionCallback = std::function<void(const GameAction&)>;
    using SlotList = std::array<int, FudaList::MaxFuda>;

    // The opponent's estimate of a yaku it may still complete: 20 possible, 60 probable, 100 certain.
    struct YakuPercent {
        int monsuu = 0;
        int percent = 0;
    };

    class YakuPossible {
    public:
        int Monsuu100 = 0;
        int RemainingAme = 0, RemainingHikari = 0, RemainingTuskiHana = 0, RemainingSakazuki = 0;
        int RemainingAotan = 0, RemainingAkatan = 0, RemainingInoshika = 0, RemainingTansatsu = 0;
        int RemainingTane = 0;
        int TefudaAme = 0, TefudaHikari = 0, TefudaAotan = 0, TefudaAkatan = 0, TefudaInoshika = 0;
        int TefudaSakazuki = 0, TefudaTansatsu = 0, TefudaTane = 0, TefudaTsuki = 0, TefudaHana = 0;
        int GetAme = 0, GetHikari = 0, GetAotan = 0, GetAkatan = 0, GetInoshika = 0, GetSakazuki = 0;
        int GetTansatsu = 0, GetTane = 0, GetKasu = 0, GetTsuki = 0, GetHana = 0;
        int BafudaAotan = 0, BafudaAkatan = 0, BafudaInoshika = 0, BafudaSakazuki = 0, BafudaTansatsu = 0;
        int BafudaTane = 0;
        int Bafuda38 = 0;
        std::array<YakuPercent, koikoi::Yaku::MaxKind> Yaku{};
    };

    KoikoiMain();
    // One engine per game; it hands out references to its own parts.
    KoikoiMain(const KoikoiMain&) = delete;
    KoikoiMain& operator=(const KoikoiMain&) = delete;

    // ---- frame and receiver ----
    // Advances the current phase by the frame's elapsed time (seconds).
    void DoUpdate(float deltaTime);
    // The receiver may call the input calls (their actions arrive nested) but must not destroy the engine.
    void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
    // The saved values the engine reads; nullptr selects the engine's own in-memory store.
    // The records object must outlive the engine.
    void SetRecords(IMatchRecords* records) { _records = records ? records : &_ownRecords; }

    // ---- input ----
    InputState GetInputState() const;
    // Plays the card in hand slot `index` of the side to move; `action` false replays a choice
    // after resume (no two-target prompt).
    void SetKirifuda(int index, bool action);
    // The player's choice between two targets: 0 or 1, a position in the target list.
    void SetSelectTarget(int index);
    int FindTargetIndex(int index) const;
    int GetTargetCount() const { return _targetList.size(); }
    std::vector<int> GetTargetList() const { return _targetList.ToVector(); }
    void FinishShowYaku();
    void SetKoikoi(bool yesno);
    void AddTouchCount() { ++_touchCount; }
    // Between rounds, with both hands shown: a tap now starts the next round (not the last one's
    // end, which a tap takes to the game over).
    bool AwaitsNextRoundTap() const {
        return _state == State::CpuMekuri && _counter == 2 && _timer > 1.5f && Life > 0;
    }
    void CloseResult();

    // ---- board queries ----
    int GetTefuda(int index) const { return _tefuda[0].GetFuda(index); }
    int FindTefudaIndex(int index) const;
    SlotList GetTefudaList(Player player) const { return _tefuda[static_cast<int>(player)].Slots(); }
    FudaList& GetTefudaList(int index) { return _tefuda[Side(index)]; }
    const FudaList& GetTefudaList(int index) const { return _tefuda[Side(index)]; }
    SlotList GetBafudaList() const { return _bafuda.Slots(); }
    void GetBafudaList(std::span<int> bafudaList) const { _bafuda.GetFudaList(bafudaList); }
    int GetBafuda(int index) const { return _bafuda.GetFuda(index); }
    const FudaList& GetBafuda() const { return _bafuda; }
    // The yaku of a side's captured pile; -1 is the side to move.
    const Yaku& GetYaku(int player = -1) const;
    Torifuda& GetTorifuda(int index) { return _torifuda[Side(index)]; }
    const Torifuda& GetTorifuda(int index) const { return _torifuda[Side(index)]; }
    const Yamafuda& GetYamafudaPile() const { return _yamafuda; }
    State GetState() const { return _state; }
    // Cards chosen for capture this turn, in order (the moving card, then its targets).
    const CardVector<16>& GetTorifudaList() const { return _torifudaList; }
    // The drawn card while it is turned up and not yet placed, else -1.
    int GetMekuriFuda() const;

    // ---- round end ----
    int GetScoreMultiply(int score) const;
    bool IsKoikoiSuccess() const { return CurrentPlayer == 0 && Koikoi == 1; }
    bool IsKoikoiBlock() const { return CurrentPlayer == 0 && Koikoi == 2; }

    // ---- save and resume ----
    void GetYamafuda(std::span<int> fudaOrder) const { _yamafuda.GetFudaOrder(fudaOrder); }
    int GetYamafudaIndex() const { return _yamafuda.GetFudaIndex(); }
    void SetYamafuda(std::span<const int> fudaOrder) { _yamafuda.SetFudaOrder(fudaOrder); }
    void SetYamafudaIndex(int index) { _yamafuda.SetFudaIndex(index); }
    void SetBafudaList(std::span<const int> bafudaList) { _bafuda.SetFudaList(bafudaList); }
    // Picks the state of the restored game and re-sends the board. `agari`: saved at a round's
    // result; `inputTefuda`: the hand slot the player had chosen, or -1.
    void FinishLoadData(bool agari, int inputTefuda);

    // ---- opponent ----
    // Who makes the computer side's choices; nullptr selects the seed's opponent. The opponent must
    // outlive the engine (or be replaced first).
    void SetOpponent(IOpponent* opponent) { _opponent = opponent ? opponent : &StandardOpponent::Shared(); }
    // The match's rules for dealer, points and end (the classic match); nullptr, the default, plays the
    // endless run. The mode must outlive the engine; set it before the first update and on a restored
    // engine before FinishLoadData.
    void SetMode(IMatchMode* mode) { _mode = mode; }
    IMatchMode* GetMode() const { return _mode; }
    // Whether the deal and the draws may be rigged this game: true by default, so that with the
    // seed's opponent nothing changes; the fair opponents play with it off.
    bool Rigging = true;
    // The card that moves while a two-target choice is open (the hand card in WaitMultiTefuda, the
    // drawn card in WaitMultiMekuri), else -1.
    int GetMovingFuda() const;
    // Months (bit m for month m) of the field cards that were there when `side` last laid a hand card
    // without a capture this round, all such turns together: a side that captures whenever it can
    // holds no card of them. Public knowledge, kept for the fair players and saved with the game (so
    // that a resumed game's Master sees what it saw before).
    int GetLaidVoidMonths(int side) const { return _laidVoidMonths[Side(side)]; }
    void SetLaidVoidMonths(int side, int months) { _laidVoidMonths[Side(side)] = months; }
    // The field slot the seed's opponent takes among the current targets: the most valuable card.
    int BestTargetSlot() const { return BestTarget(); }
    // The hand slot the capture rule plays for `side` (by default the side to move).
    int ThinkCpu() const { return ThinkCpu(CurrentPlayer); }
    int ThinkCpu(int side) const;
    // Whether the opponent calls koi-koi now.
    bool CheckKoikoiCpu() const { return CheckKoikoiCpu(CurrentPlayer); }
    bool CheckKoikoiCpu(int side) const;
    YakuPossible CheckPossibleYaku(int player) const;
    bool GetCpuReachfuda() const { return Rounds >= 3 && (Rounds > 9 || Score > 34); }
    bool GetCpuOpponentReachfuda() const { return Score > 9 || Rounds > 4; }
    // Deal rigging for the coming round (writes TryCount[2]).
    Yamafuda::Cheat GetCpuYamafuda();
    // Decides the draw rigging for the side to move (writes Percent, draws one random value).
    bool GetCpuMekurifuda();
    // The draw-rigging chance in percent for `side`, as if it were about to draw.
    int GetCpuMekurifudaPercent(int side) const;
    void CpuMekurifuda();

    // ---- hints ----
    void CheckHint();

    // Scaled duration of a card motion by the speed option.
    float GetAnimationSpeed(float time) const;

    // The field re-layout: rows compacted to the left, then the longer row's overhang moved so
    // that the cards fill slots 0 to count - 1. Returns whether any card changed its slot.
    static bool LayoutBafuda(const SlotList& before, SlotList& after);
    // Free field columns beside which the view places the captured piles: for LineupTorifuda and
    // ShowTorifuda from the highest occupied field slot, for LineupTorifudaKasu from a slot count.
    static int EmptyBafudaLineup(int highestSlot) {
        return highestSlot > 8 ? (7 - highestSlot) / 2 : (9 - highestSlot) / 2;
    }
    static int EmptyBafudaShow(int highestSlot) { return (13 - highestSlot) / 2; }
    static int EmptyBafudaKasu(int slots) { return slots > 8 ? (7 - slots) / 2 : (8 - slots) / 2; }

    // ---- public game state ----
    int Winner = -1;
    int Life = 25;
    int Score = 0;
    int Rounds = 1;
    int Koikoi = 0;
    int KoikoiSuccess = 0;
    int KoikoiBlock = 0;
    bool TsukiHana = false;
    bool KuttukiTeshi = false;
    int CurrentPlayer = 0;
    int AutoSelect = 0;
    int AnimationSpeed = 0;
    std::array<int, 2> HintReach{};
    std::array<int, 2> HintAgari{};

private:
    static int Side(int index) { return index == 1 ? 1 : 0; }
    int Other() const { return 1 - Side(CurrentPlayer); }

    void ChangeState(State state);
    // The action to fill and Send, every other field at its default. Delivered actions are
    // reused (a new one would be cleared whole, for each of a round's two hundred actions); one
    // opened while another is being delivered (a receiver's input call) gets storage of its own.
    // Every action opened is sent, the last opened first.
    GameAction& NewAction(GameActionKind kind);
    void Send(GameAction& action);

    // round start and deal
    void UpdateInitialize();
    void UpdateDealFuda();
    void DealStep(int step);
    void FinishDeal();

    // turn
    void FindTargets(int card, int skipSlot);
    int BestTarget() const;
    // The field cards of the current targets, for a guide action.
    std::vector<int> TargetCards();
    void UpdateWaitOpponent();
    void UpdateWaitMulti(int k);
    void UpdateMoveTefuda();
    void UpdateMekuriYamafuda();
    void UpdateMoveMekurifuda();
    void UpdateMoveTorifuda();
    bool LineupBafuda();
    void ChangePlayer();
    void LayOnField(int card, bool fromHiddenHand);
    void CaptureOnField(int card, bool fromHiddenHand, bool hand);
    bool NeedsFieldSpace(int card, int skipSlot) const;
    void DrawRoundForFullField();
    void TakeCaptures();
    void UpdateWaitKoikoiCpu();

    // round end
    void UpdateShowResult();
    void UpdateShowBubble();
    void UpdatePreNextRound();
    void UpdateCpuMekuri();
    void UpdateGameOver();

    // action builders
    void SendShowGuideHand();
    void SendLineupTorifuda(int side);
    void SendShowTorifuda(int side);
    void SendLineupTorifudaKasu(int side, int n);
    void SendStackingYama();
    void SendRecords(RecordsState state);
    // A list of the cards for an action, in storage the pool reuses.
    template <class Cards>
    std::vector<int> ToList(const Cards& cards) {
        return _lists.Of(cards);
    }
    int HighestFieldSlot() const;

    State _state = State::Initialize;
    Yamafuda _yamafuda;
    std::array<FudaList, 2> _tefuda;
    std::array<Torifuda, 2> _torifuda;
    FudaList _bafuda;
    float _timer = 0.0f;
    int _counter = 0;
    int _select = -1;
    std::array<int, 2> _selectTarget = {-1, -1};
    CardVector<FudaList::MaxFuda> _targetList;
    CardVector<16> _torifudaList;
    int _addLife = 0;
    int _addScore = 0;
    int _touchSave = 0;
    int _touchCount = 1;
    float _waitTime = 0.0f;
    int _monsuuWork = 0;
    ActionCallback _actionCallback;
    ActionListPool _lists;
    std::vector<std::unique_ptr<GameAction>> _actions;  // apart, so opening one more moves no open one
    int _openActions = 0;
    MemoryMatchRecords _ownRecords;
    IMatchRecords* _records = &_ownRecords;
    IOpponent* _opponent = &StandardOpponent::Shared();
    IMatchMode* _mode = nullptr;
    std::array<int, 2> _laidVoidMonths{};
};

}  // namespace koikoi
