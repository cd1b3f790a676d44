// KoikoiMain: round points, life and score counting, the next round, game over, and resume.
#include "match/KoikoiMain.h"

#include <cmath>

namespace koikoi {

// Turns the finished round into pending amounts, once per result. _addLife and _addScore hold
// them; UpdateShowBubble shows them and UpdatePreNextRound pays them out, so Life and Score do not
// change here.
void KoikoiMain::UpdateShowResult() {
    if (_counter != 0) return;
    _counter = 1;
    int m = GetYaku(CurrentPlayer).monsuu;
    // k is 1 when the side to move finishes after the other side's koi-koi call: SetKoikoi stores
    // 1 for the player's call, UpdateWaitKoikoiCpu stores 2 for the opponent's.
    const int k = ((CurrentPlayer == 1 && Koikoi == 1) || (CurrentPlayer == 0 && Koikoi == 2)) ? 1 : 0;
    // The two doublings stack: 7 points with k set give 28, 6 points with k set give 12.
    if (m > 6) m *= 2;
    if (k == 1) m *= 2;
    _addLife = 0;
    _addScore = 0;
    if (_mode) {
        // The match keeps the points; life and score stay as they are.
        int points = GetYaku(CurrentPlayer).monsuu;
        points *= GetScoreMultiply(points);
        _mode->RoundResult(Rounds, Winner == 0 || Winner == 1 ? Winner : 2, points);
    } else if (Winner == 1) {
        _addLife = -m;
    } else if (Winner == 0) {
        // A win pays the same amount into score and life, while a loss costs life alone.
        // UpdatePreNextRound relies on the two being equal.
        _addScore = m;
        _addLife = m;
    }
    GameAction& a = NewAction(GameActionKind::ShowResult);
    a.ValueInt0 = Winner;
    a.ValueInt1 = k;
    Send(a);
    SendRecords(RecordsState::Result);
}

void KoikoiMain::CloseResult() {
    // A nonzero _counter shows that UpdateShowResult has run, so the result cannot be closed
    // before its amounts are set. With no life left and no win for the player the bubbles are
    // skipped; a win still shows them, because its gain can lift Life above 0 again.
    if (_state != State::ShowResult || _counter == 0) return;
    ChangeState(Life <= 0 && Winner != 0 ? State::PreNextRound : State::ShowBubble);
}

void KoikoiMain::UpdateShowBubble() {
    if (_counter == 0) {
        _counter = 1;
        if (_addLife != 0) {
            GameAction& a = NewAction(GameActionKind::UpdateBubbleLife);
            a.ValueInt0 = _addLife;
            a.ValueInt1 = 1;
            Send(a);
        }
        if (_addScore > 0) {
            GameAction& a = NewAction(GameActionKind::UpdateBubbleScore);
            a.ValueInt0 = _addScore;
            a.ValueInt1 = 1;
            Send(a);
        }
    }
    if (_timer > 1.0f) ChangeState(State::PreNextRound);
}

// Pays one point per call at most, when the count of elapsed thirtieths of a second has changed. A
// slow frame from 0.11 s to 0.21 s moves the count from 3 to 6 but still pays a single point, so a
// low frame rate stretches the payout and loses nothing.
void KoikoiMain::UpdatePreNextRound() {
    const int thirtieths = static_cast<int>(std::floor(_timer * 30.0f));
    if (thirtieths != _counter) {
        _counter = thirtieths;
        auto sendLife = [this] {
            GameAction& life = NewAction(GameActionKind::UpdateLife);
            life.ValueInt0 = Life;
            life.ValueInt1 = 1;
            Send(life);
            GameAction& bubble = NewAction(GameActionKind::UpdateBubbleLife);
            bubble.ValueInt0 = _addLife;
            // The bubble carries the amount still to pay; ValueInt1 is 0 while some remains and 2
            // with the last point.
            bubble.ValueInt1 = _addLife == 0 ? 2 : 0;
            Send(bubble);
        };
        if (_addLife > 0) {
            --_addLife;
            ++Life;
            sendLife();
        } else if (_addLife < 0) {
            if (Life <= 0) {
                // Nothing more to take: the rest of the loss is dropped.
                GameAction& bubble = NewAction(GameActionKind::UpdateBubbleLife);
                bubble.ValueInt0 = _addLife;
                bubble.ValueInt1 = 2;
                Send(bubble);
                _addLife = 0;
            } else {
                --Life;
                ++_addLife;
                sendLife();
            }
        }
        if (_addScore > 0) {
            --_addScore;
            ++Score;
            GameAction& score = NewAction(GameActionKind::UpdateScore);
            score.ValueInt0 = Score;
            Send(score);
            GameAction& bubble = NewAction(GameActionKind::UpdateBubbleScore);
            bubble.ValueInt0 = _addScore;
            bubble.ValueInt1 = _addScore == 0 ? 2 : 0;
            Send(bubble);
        }
    }
    // Testing _addLife is enough: _addScore is either 0 or started equal to it and falls in the
    // same steps. A draw or a match under a mode has nothing to pay and passes through on the
    // first call.
    if (_addLife == 0) {
        SendRecords(RecordsState::PreNextRound);
        ChangeState(State::CpuMekuri);
    }
}

void KoikoiMain::UpdateCpuMekuri() {
    if (_counter == 0) {
        _counter = 1;
        _touchSave = 0;
    }
    if (_counter == 1 && _timer > 0.25f) {
        _counter = 2;
        _touchSave = _touchCount;
        // Both hands still at 8 means that no hand card was played, and the opponent's hand is
        // then not sent.
        if (!(_tefuda[0].GetCount() == 8 && _tefuda[1].GetCount() == 8)) {
            GameAction& a = NewAction(GameActionKind::OpenCpuTefuda);
            a.ValueList0 = ToList(_tefuda[1].Slots());
            Send(a);
        }
        GameAction& open = NewAction(GameActionKind::OpenYamafuda);
        const int first = _yamafuda.TakeFuda();
        const int second = _yamafuda.TakeFuda();
        std::vector<int> cards = _lists.Take();
        cards.push_back(first);
        cards.push_back(second);
        open.ValueList0 = std::move(cards);
        Send(open);
    }
    if (_counter != 2) return;
    if (_timer <= 1.5f) {
        // Following the touch count until 1.5 s have passed swallows earlier taps; a later one
        // makes the two counts differ and ends the wait.
        _touchSave = _touchCount;
        return;
    }
    if (_touchCount == _touchSave) return;
    if (_mode ? _mode->IsOver(Rounds) : Life <= 0) {
        ChangeState(State::GameOver);
        return;
    }
    ++Rounds;
    GameAction& a = NewAction(GameActionKind::UpdateRounds);
    a.ValueInt0 = Rounds;
    Send(a);
    // The state changes before the record is sent, so its receiver already finds the engine in
    // Initialize with the new round number.
    ChangeState(State::Initialize);
    SendRecords(RecordsState::NextRound);
}

void KoikoiMain::UpdateGameOver() {
    if (_counter != 0) return;
    _counter = 1;
    _touchSave = 0;
    GameAction& a = NewAction(GameActionKind::ShowGameOver);
    a.ValueInt0 = Score;
    Send(a);
    Send(NewAction(GameActionKind::SaveData));
}

void KoikoiMain::FinishLoadData(bool agari, int inputTefuda) {
    if (agari) {
        // A round ended by a hand yaku at the deal leaves no captured cards to evaluate: the
        // winner's points come from its dealt hand, as when the round was played.
        const bool dealHands = _tefuda[0].GetCount() == 8 && _tefuda[1].GetCount() == 8;
        if (KuttukiTeshi && dealHands && (Winner == 0 || Winner == 1) && _torifuda[Winner].AllCount() == 0)
            _torifuda[Winner].CheckTefudaYaku(_tefuda[Winner]);
        // Winner 2 is a draw, which has no winning hand to show and resumes at the result.
        ChangeState(Winner == 2 ? State::WaitShowResult : State::WaitShowAgari);
    } else if (CurrentPlayer == 1) {
        ChangeState(State::WaitOpponent);
    } else if (inputTefuda < 0 || inputTefuda >= _tefuda[0].GetCount()) {
        ChangeState(State::WaitInput);
    } else {
        // Run for its target search. With one card to play and two targets to choose from it
        // leaves WaitMultiTefuda instead of MoveTefuda, and the selection is then announced.
        // Whichever state it picked is replaced by AutoInput below, with the slot kept in
        // AutoSelect.
        SetKirifuda(inputTefuda, false);
        if (_state != State::MoveTefuda) {
            GameAction& a = NewAction(GameActionKind::TefudaSelected);
            a.ValueInt0 = inputTefuda;
            Send(a);
        }
        AutoSelect = inputTefuda;
        ChangeState(State::AutoInput);
    }
    // The board is sent after the state is chosen, so a receiver that queries the engine meanwhile
    // sees the resumed state.
    CheckHint();
    SendStackingYama();
    SendShowTorifuda(0);
    SendShowTorifuda(1);
    GameAction& field = NewAction(GameActionKind::ShowBafuda);
    field.ValueList0 = ToList(_bafuda.Slots());
    Send(field);
    GameAction& hands = NewAction(GameActionKind::ShowTefuda);
    hands.ValueList0 = ToList(_tefuda[0].Slots());
    hands.ValueList1 = ToList(_tefuda[1].Slots());
    Send(hands);
}

}  // namespace koikoi
