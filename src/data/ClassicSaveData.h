// The classic match (key temp6): the suspended match, if any, with everything needed to resume it card
// for card and draw for draw, the rules chosen last, and the lifetime records of classic matches. Stored
// data from before the mode existed lacks the record and loads its defaults; the endless run's records
// (temp3, temp4) never hold anything of a classic match.
#pragma once

#include <array>
#include <vector>

#include "data/GameSaveData.h"
#include "data/LowSaveData.h"

namespace koikoi {

class ClassicSaveData : public SaveRecord<ClassicSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::ClassicData;

    // The match lengths in the order of ByLength.
    static constexpr std::array<int, 3> kLengths = {3, 6, 12};
    // The index of `months` in kLengths, or -1.
    static int LengthIndex(int months);

    struct Rules {
        int months = 12;
        bool winnerDeals = true;
        bool doubleAtSeven = true;
        bool doubleOnKoikoi = true;
        bool dealerPrivilege = false;
        static constexpr auto Fields() {
            return std::make_tuple(SaveField{"months", &Rules::months}, SaveField{"winnerDeals", &Rules::winnerDeals},
                                   SaveField{"doubleAtSeven", &Rules::doubleAtSeven},
                                   SaveField{"doubleOnKoikoi", &Rules::doubleOnKoikoi},
                                   SaveField{"dealerPrivilege", &Rules::dealerPrivilege});
        }
        friend bool operator==(const Rules&, const Rules&) = default;
    };
    // A played month: dealer and winner (0 the player, 1 the opponent, 2 nobody), each side's points.
    struct Month {
        int dealer = 0;
        int winner = 2;
        int player = 0;
        int opponent = 0;
        static constexpr auto Fields() {
            return std::make_tuple(SaveField{"dealer", &Month::dealer}, SaveField{"winner", &Month::winner},
                                   SaveField{"player", &Month::player}, SaveField{"opponent", &Month::opponent});
        }
        friend bool operator==(const Month&, const Month&) = default;
    };
    // Finished matches of one length.
    struct Tally {
        int played = 0;
        int won = 0;
        int drawn = 0;
        int lost = 0;
        static constexpr auto Fields() {
            return std::make_tuple(SaveField{"played", &Tally::played}, SaveField{"won", &Tally::won},
                                   SaveField{"drawn", &Tally::drawn}, SaveField{"lost", &Tally::lost});
        }
        friend bool operator==(const Tally&, const Tally&) = default;
    };

    // ---- the suspended match ----
    bool Enabled = false;  // a suspended match can be resumed
    Rules MatchRules;      // its rules; with no match, the rules the start panel offers (the last chosen)
    int Opponent = 0;      // who plays it: 0 Standard, 1 Gentle, 2 Master
    int FirstDealer = 0;
    int StartTime = 0;     // local start time, seconds since 1970-01-01 00:00:00 (it seeds the match)
    int ResultRounds = 0;  // last month whose result has been counted
    std::vector<Month> Table;
    GameSaveData Game;     // the running round as the endless run stores its game (life and score unused)

    // ---- lifetime records ----
    std::array<Tally, kLengths.size()> ByLength{};
    int BestMargin = 0;      // the largest lead of a won match
    int StraightWin = 0;     // matches won in a row, now
    int MaxStraightWin = 0;  // the longest such run
    int RoundsWon = 0;       // months won in all; with StraightLose and the matches played these steer
    int StraightLose = 0;    // the Standard opponent's rigging in classic matches as in the endless run
    int LastMode = 0;        // the mode Play offers first: 0 the endless run, 1 the classic match

    int MatchesPlayed() const;
    // Picks a hand slot in the current turn and writes this record alone at once (as the endless game's
    // pick does); nothing is written while the save data has not been loaded successfully.
    void SetInputTefuda(int index);

    struct SaveData {
        int formatVersion = 0;
        bool enabled = false;
        Rules rules;
        int opponent = 0, firstDealer = 0, startTime = 0, resultRounds = 0;
        std::vector<Month> table;
        GameSaveData::SaveData game;
        std::vector<Tally> byLength = std::vector<Tally>(kLengths.size());
        int bestMargin = 0, straightWin = 0, maxStraightWin = 0, roundsWon = 0, straightLose = 0, lastMode = 0;

        static constexpr auto Fields() {
            using D = SaveData;
            return std::make_tuple(
                SaveField{"formatVersion", &D::formatVersion}, SaveField{"enabled", &D::enabled},
                SaveField{"rules", &D::rules}, SaveField{"opponent", &D::opponent},
                SaveField{"firstDealer", &D::firstDealer}, SaveField{"startTime", &D::startTime},
                SaveField{"resultRounds", &D::resultRounds}, SaveField{"table", &D::table},
                SaveField{"game", &D::game}, SaveField{"byLength", &D::byLength},
                SaveField{"bestMargin", &D::bestMargin}, SaveField{"straightWin", &D::straightWin},
                SaveField{"maxStraightWin", &D::maxStraightWin}, SaveField{"roundsWon", &D::roundsWon},
                SaveField{"straightLose", &D::straightLose}, SaveField{"lastMode", &D::lastMode});
        }
        KOIKOI_SAVE_FORM(SaveData, "the classic match record")
    };
    SaveData MakeData() const;
    void CopyData(const SaveData& data);
};

}  // namespace koikoi
