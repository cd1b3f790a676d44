// The games service's view of the leaderboards on the desktop: a panel over the current screen with
// a tab for each of the four local boards, the best scores of the chosen board with their places and
// dates, and the player's place. The close button and the back key close it (back to the title it
// was opened from); the left and right arrow keys change the board.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/leaderboard/LeaderboardTable.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class Runtime;
class Text;
}  // namespace engine

class LeaderboardView : public engine::Component {
public:
    // Above the screens and the background blur (which blurs what lies behind the view), below the
    // dialogs and the transition mask.
    static constexpr int kSortOrder = 550;
    // The blur behind the view, as behind the title's dialogs.
    static constexpr float kBlurStrength = 0.3f;

    // Opens the view in the current screen scene (nothing when it is open already).
    static LeaderboardView& Open(engine::Runtime& runtime);
    // The open view, or null.
    static LeaderboardView* Current();
    // Makes the view the local games service's leaderboard view as soon as that service exists.
    static void Install(engine::Runtime& runtime);

    void Close();
    void ShowBoard(int kind);
    int CurrentBoard() const { return _board; }
    const LeaderboardTable::Board& Shown() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct RowTexts {
        engine::Ref<engine::Text> place, score, date;
    };
    void Build();
    void Refresh();

    int _board = 0;
    LeaderboardTable::Board _shown;
    std::array<engine::Ref<engine::Image>, LeaderboardTable::kBoardCount> _tabs;
    std::array<engine::Ref<engine::Text>, LeaderboardTable::kBoardCount> _tabLabels;
    std::vector<RowTexts> _rows;
    engine::Ref<engine::Text> _player;
    engine::Ref<engine::Text> _empty;
    bool _closing = false;
};

}  // namespace koikoi
