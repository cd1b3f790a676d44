// KoikoiMain: creation, the per-frame dispatch, the round start and the deal.
#include "match/KoikoiMain.h"

#include "rules/Fuda.h"
#include "rules/GameRandom.h"

namespace koikoi {

KoikoiMain::KoikoiMain() {
    _yamafuda.Initialize();
}

// Timer and counter are cleared and the new state is in place before any action goes out, so a
// receiver that looks at the engine during the call sees the state just entered. Time left over
// from the old state is dropped; a caller that wants a head start sets _timer afterwards.
void KoikoiMain::ChangeState(State state) {
    _state = state;
    _timer = 0.0f;
    _counter = 0;
    switch (state) {
        case State::WaitInput:
            _select = -1;
            SendShowGuideHand();
            // Comes last, when the selection is cleared and the state is set, so that a save made
            // during this call catches the engine waiting for a card.
            Send(NewAction(GameActionKind::SaveData));
            break;
        case State::WaitOpponent:
            Send(NewAction(GameActionKind::SaveData));
            break;
        case State::ShowAgari:
            Send(NewAction(GameActionKind::ShowAgari));
            break;
        default:
            break;
    }
}

// The actions form a stack: _openActions counts those being filled or delivered. If a receiver
// causes another action while action 0 is out, that one uses entry 1 and entry 0 stays untouched.
// Each action has its own allocation, so references stay valid when _actions grows. Every action
// taken here must be passed to Send, innermost first, or the count no longer fits.
GameAction& KoikoiMain::NewAction(GameActionKind kind) {
    if (_openActions == static_cast<int>(_actions.size())) _actions.push_back(std::make_unique<GameAction>());
    GameAction& action = *_actions[_openActions++];
    action.Kind = kind;
    action.ValueInt0 = action.ValueInt1 = action.ValueInt2 = action.ValueInt3 = action.ValueInt4 = 0;
    action.ValueBool0 = action.ValueBool1 = false;
    return action;  // without lists: Send handed them back
}

void KoikoiMain::Send(GameAction& action) {
    // Closed even when the receiver throws, so that the engine's storage stays in order.
    struct Close {
        KoikoiMain& main;
        GameAction& action;
        ~Close() {
            main._lists.Return(action);
            --main._openActions;
        }
    } close{*this, action};
    // Without a receiver the action is still closed on return. Either way its lists are gone
    // afterwards, so neither the caller nor the receiver may go on using them.
    if (_actionCallback) _actionCallback(action);
}

// Speeds 1 to 7 divide the time by 1.125 up to 1.875, and 8 halves it, which continues the same
// steps: at speed 4, 0.3 becomes 0.2. Any other value leaves the time unchanged.
float KoikoiMain::GetAnimationSpeed(float time) const {
    if (AnimationSpeed >= 1 && AnimationSpeed <= 7)
        return time / (1.0f + static_cast<float>(AnimationSpeed) / 8.0f);
    if (AnimationSpeed == 8) return time * 0.5f;
    return time;
}

KoikoiMain::InputState KoikoiMain::GetInputState() const {
    switch (_state) {
        case State::WaitInput:
            return InputState::SelectTefuda;
        // Only the player chooses between two targets; the opponent decides on its own update.
        case State::WaitMultiMekuri:
            return CurrentPlayer == 0 ? InputState::SelectMultiMekuri : InputState::None;
        case State::WaitMultiTefuda:
            return CurrentPlayer == 0 ? InputState::SelectMultiTefuda : InputState::None;
        case State::PreNextRound:
        case State::CpuMekuri:
            return InputState::AddTouchCount;
        default:
            return InputState::None;
    }
}

// Passing -1 asks for the side whose turn it is.
const Yaku& KoikoiMain::GetYaku(int player) const {
    return _torifuda[Side(player == -1 ? CurrentPlayer : player)].GetYaku();
}

// The argument is a card id and the result its slot in the player's hand, or -1 when the hand does
// not hold it.
int KoikoiMain::FindTefudaIndex(int index) const {
    const int count = _tefuda[0].GetCount();
    for (int s = 0; s < count; ++s)
        if (_tefuda[0].GetFuda(s) == index) return s;
    return -1;
}

// The argument is a field slot; the result is its position in the target list, or -1.
int KoikoiMain::FindTargetIndex(int index) const {
    for (int i = 0; i < _targetList.size(); ++i)
        if (_targetList[i] == index) return i;
    return -1;
}

// Depends on _counter, which ChangeState sets to 0: in MekuriYamafuda there is a card only once
// the counter has moved, in MoveMekurifuda only until it does. Changing how those states count
// changes what is reported here.
int KoikoiMain::GetMekuriFuda() const {
    switch (_state) {
        case State::MekuriYamafuda:
            return _counter > 0 ? _yamafuda.PreviousFuda() : -1;
        case State::WaitMultiMekuri:
            return _yamafuda.PreviousFuda();
        case State::MoveMekurifuda:
            return _counter == 0 ? _yamafuda.PreviousFuda() : -1;
        default:
            return -1;
    }
}

int KoikoiMain::GetMovingFuda() const {
    // The hand card is found through _select, so it has to stay in its slot for as long as the
    // engine waits for the target.
    if (_state == State::WaitMultiTefuda) return _tefuda[Side(CurrentPlayer)].GetFuda(_select);
    if (_state == State::WaitMultiMekuri) return _yamafuda.PreviousFuda();
    return -1;
}

int KoikoiMain::GetScoreMultiply(int score) const {
    // Koikoi holds the caller's side plus one, and 0 when nobody called, so k is true when the
    // side other than CurrentPlayer has called.
    const bool k = (CurrentPlayer == 1 && Koikoi == 1) || (CurrentPlayer == 0 && Koikoi == 2);
    if (_mode) return _mode->Multiplier(score, k);
    // The two doublings combine: 6 points count once, or twice after the other side's call; 7
    // points count twice, or four times after it. A mode replaces both rules.
    if (k) return score < 7 ? 2 : 4;
    return score < 7 ? 1 : 2;
}

// Handles one state per call, the one current on entry; a state entered on the way gets its first
// update on the next call. The cases that only break wait for a call from outside, such as
// SetKirifuda, FinishShowYaku or SetKoikoi.
void KoikoiMain::DoUpdate(float deltaTime) {
    _timer += deltaTime;
    switch (_state) {
        case State::Initialize:
            UpdateInitialize();
            break;
        case State::WaitDealFuda:
            if (_timer >= (Rounds == 1 ? 1.0f : 0.5f)) {
                ChangeState(State::DealFuda);
                _timer = GetAnimationSpeed(0.3f);  // the first pair goes out on the first update
            }
            break;
        case State::DealFuda:
            UpdateDealFuda();
            break;
        case State::WaitInput:
            break;
        case State::AutoInput:
            if (_timer >= 1.2f) {
                // Copied and cleared before the card is played, so that whatever SetKirifuda sets
                // off already finds no automatic choice pending.
                const int slot = AutoSelect;
                AutoSelect = -1;
                SetKirifuda(slot, true);
            }
            break;
        case State::WaitOpponent:
            UpdateWaitOpponent();
            break;
        case State::MoveTefuda:
            UpdateMoveTefuda();
            break;
        case State::WaitMultiMekuri:
            UpdateWaitMulti(1);
            break;
        case State::WaitMultiTefuda:
            UpdateWaitMulti(0);
            break;
        case State::MekuriYamafuda:
            UpdateMekuriYamafuda();
            break;
        case State::MoveMekurifuda:
            UpdateMoveMekurifuda();
            break;
        case State::MoveTorifuda:
            UpdateMoveTorifuda();
            break;
        case State::PreWaitInput:
            if (_timer >= GetAnimationSpeed(0.25f)) ChangeState(State::WaitInput);
            break;
        case State::WaitShowYaku:
            // Whoever enters this state sets _waitTime, which ChangeState leaves alone; FinishDeal
            // uses 0.3 or 0.6. It is compared as it is, without GetAnimationSpeed.
            if (_timer >= _waitTime) {
                ChangeState(State::ShowYaku);
                GameAction& a = NewAction(GameActionKind::ShowYaku);
                a.ValueList0 = ToList(_torifuda[Side(CurrentPlayer)].GetYakuList());
                Send(a);
            }
            break;
        case State::ShowYaku:
            break;
        case State::ShowKoikoi:
            if (_timer >= GetAnimationSpeed(1.5f)) ChangePlayer();
            break;
        case State::WaitShowAgari:
            if (_timer >= GetAnimationSpeed(1.0f)) ChangeState(State::ShowAgari);
            break;
        case State::ShowAgari:
            if (_timer >= GetAnimationSpeed(1.5f)) ChangeState(State::ShowResult);
            break;
        case State::WaitShowResult:
            if (_timer >= 1.0f) ChangeState(State::ShowResult);
            break;
        case State::ShowResult:
            UpdateShowResult();
            break;
        case State::WaitSelectKoikoi:
            break;
        case State::WaitKoikoiCpu:
            UpdateWaitKoikoiCpu();
            break;
        case State::Koikoi:
            if (_timer >= GetAnimationSpeed(0.4f)) {
                Send(NewAction(GameActionKind::ShowKoikoi));
                ChangeState(State::ShowKoikoi);
            }
            break;
        case State::Shoubu:
            if (_timer >= GetAnimationSpeed(0.4f)) {
                // Set before the state changes, because ChangeState sends ShowAgari at once and a
                // receiver may ask for the winner during that call.
                Winner = CurrentPlayer;
                ChangeState(State::ShowAgari);
            }
            break;
        case State::ShowBubble:
            UpdateShowBubble();
            break;
        case State::PreNextRound:
            UpdatePreNextRound();
            break;
        case State::CpuMekuri:
            UpdateCpuMekuri();
            break;
        case State::GameOver:
            UpdateGameOver();
            break;
        case State::Finish:
            break;
    }
}

// Prepares a round in an order that matters: the dealer depends on the last round's Winner, so it
// is settled before Winner is cleared, and the pile is set up before its top cards are sent.
void KoikoiMain::UpdateInitialize() {
    for (int side = 0; side < 2; ++side) {
        _tefuda[side].Clear();
        _torifuda[side].Clear();
    }
    _laidVoidMonths = {0, 0};
    CheckHint();  // the emptied piles hint nothing (else the last round's masks would be sent on)
    // Without a mode the deal stays with CurrentPlayer, except after a drawn round (Winner 2),
    // when it passes to the other side.
    if (_mode)
        CurrentPlayer = Side(_mode->Dealer(Rounds));
    else if (Winner == 2)
        CurrentPlayer = 1 - Side(CurrentPlayer);
    Winner = -1;
    Koikoi = 0;
    _bafuda.Clear();
    // GetCpuYamafuda is asked only while Rigging is on; otherwise the pile is set up with
    // Cheat::None.
    const int moved = _yamafuda.InitYamafuda(Rigging ? GetCpuYamafuda() : Yamafuda::Cheat::None, KuttukiTeshi);
    // Index 2 belongs to the deal. The result replaces the stored value, and a 0 leaves that value
    // as it was.
    if (moved != 0) _records->SetAdjustCount(2, moved);
    SendStackingYama();
    ChangeState(State::WaitDealFuda);
}

void KoikoiMain::UpdateDealFuda() {
    const float interval = GetAnimationSpeed(0.3f);
    if (_timer < interval) return;
    // Taking off one interval instead of clearing the timer keeps the remainder, so uneven frames
    // do not slow the deal: 0.35 against 0.3 leaves 0.05. A long frame still gives one step, and
    // the following updates catch up.
    _timer -= interval;
    const int step = _counter++;
    // Steps 0 to 11 deal, step 12 does nothing and so adds a pause of one interval, and step 13
    // ends the deal.
    if (step < 12)
        DealStep(step);
    else if (step == 13)
        FinishDeal();
}

// Each step hands two cards to one of three places, and three steps make a turn: step 7 is group 1
// with slots 4 and 5. After 12 steps both hands and the field have slots 0 to 7 filled, 24 cards
// in all. The group numbers must agree with the constants in Yamafuda.
void KoikoiMain::DealStep(int step) {
    const int group = step % 3;
    const int oya = Side(CurrentPlayer);
    const int ko = 1 - oya;
    for (int i = 0; i < 2; ++i) {
        const int slot = 2 * (step / 3) + i;
        const int card = _yamafuda.TakeFuda();
        if (group == Yamafuda::Field) {
            // The card is placed before its action goes out, so a receiver that reads the field
            // finds it there; the hands below are handled the same way.
            _bafuda.Add(slot, card);
            GameAction& a = NewAction(GameActionKind::MoveFormYamaToBa);
            a.ValueInt0 = card;
            a.ValueInt1 = slot;
            Send(a);
        } else {
            const int side = group == Yamafuda::KoHand ? ko : oya;
            _tefuda[side].Add(slot, card);
            GameAction& a = NewAction(GameActionKind::MoveFormYamaToTefuda);
            a.ValueInt0 = card;
            a.ValueInt1 = side;
            a.ValueInt2 = slot;
            Send(a);
        }
    }
}

// With KuttukiTeshi on, a yaku in a dealt hand skips the play and goes straight to being shown.
// Side 0 is checked first and wins if both hands have one. CurrentPlayer becomes the holder,
// whoever dealt, since the ShowYaku action takes its list from that side.
void KoikoiMain::FinishDeal() {
    if (KuttukiTeshi) {
        for (int side = 0; side < 2; ++side) {
            if (!_torifuda[side].CheckTefudaYaku(_tefuda[side])) continue;
            CurrentPlayer = side;
            if (side == 0) {
                _waitTime = 0.3f;
            } else {
                _waitTime = 0.6f;
                GameAction& a = NewAction(GameActionKind::OpenCpuTefuda);
                a.ValueList0 = ToList(_tefuda[1].Slots());
                Send(a);
            }
            ChangeState(State::WaitShowYaku);
            return;
        }
    }
    // The opponent's slots then run the way the view shows them.
    _tefuda[1].ReverseOrder();
    // Entering either state sends SaveData, so the opponent's hand must already be in its final
    // order here.
    ChangeState(CurrentPlayer == 0 ? State::WaitInput : State::WaitOpponent);
}

}  // namespace koikoi
