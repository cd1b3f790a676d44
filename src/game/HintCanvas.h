// The yaku hint panel: small labels under each side's captured card groups naming the yaku a
// group has completed (highlighted) and the ones it is a card away from (dimmed), with counts.
// The board view calls the group checks whenever it lays out a captured group. The 26 labels
// are made when the panel is created (the panel is needed even while hidden: restoring a game
// lays out captured cards and their hints while the scene starts).
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "game/HintLayout.h"
#include "game/HintYaku.h"

namespace koikoi {

struct BoardServices;

class HintCanvas : public engine::Component {
public:
    // Label slots, two per yaku: the player's, then the opponent's.
    enum class Hint {
        Kasu = 0,
        Kasu2,
        AkatanAotan,
        AkatanAotan2,
        Akatan,
        Akatan2,
        Aotan,
        Aotan2,
        Tan,
        Tan2,
        Tane,
        Tane2,
        Inoshika,
        Inoshika2,
        Tsukimi,
        Tsukimi2,
        Hanami,
        Hanami2,
        Sanko,
        Sanko2,
        Shiko,
        Shiko2,
        Ameshiko,
        Ameshiko2,
        Goko,
        Goko2,
        Max
    };
    static constexpr int HintCount = static_cast<int>(Hint::Max);

    struct HintInfo {
        bool Active = false;
        bool NowActive = false;
    };

    // `labelFrame`: the labels' background (nine-sliced).
    HintCanvas(const BoardServices& services, engine::Sprite labelFrame)
        : _services(services), _labelFrame(std::move(labelFrame)) {}

    void SetActiveAll(bool active);
    void ClearNowActive();
    void SetScallAll(float x, float y, float z);
    // The labels' room across the screen, in canvas units from its centre (the board gives the
    // captured rows' right edge and the safe area's left one); until set, the screen's width.
    void SetLabelArea(float left, float right) {
        _areaLeft = left;
        _areaRight = right;
        _haveArea = true;
    }
    // The sides of a side's captured group (0 lights, 1 ribbons, 2 animals, 3 plain cards) across
    // the screen in canvas units, given by the board before it checks the group's hints: a label
    // keeps within its group's cards, or when wider than them, within its group and the groups left
    // of it in the row. An empty span (right not past left) forgets the group's sides.
    void SetGroupSpan(int player, int group, float left, float right);
    void SetHint(int index, engine::Vec3 position, int stack, HintYaku::Yaku yaku, int number, bool agari);
    void CheckNowActive(int index);
    void CheckTansatsu(engine::Vec3 position, int player, int tansatsuCount, int hintAgari, int hintReach);
    void CheckTane(engine::Vec3 position, int player, int taneCount, int hintAgari, int hintReach);
    // Returns the next free stack.
    int CheckTsukiHana(engine::Vec3 position, int player, int stack, int hintAgari, int hintReach);
    void CheckKasu(engine::Vec3 position, int player, int kasuCount, int hint);
    void CheckHikari(engine::Vec3 position, int player, int taneCount, int hintAgari, int hintReach);

    // Re-places every shown label after a change of screen size (the last positions it was given).
    void Relayout();

    HintYaku* Label(int index) const;
    const HintInfo& Info(int index) const { return _hintInfo[static_cast<size_t>(index)]; }
    engine::Vec3 Scale() const { return _scale; }

protected:
    void Awake() override;
    // Moves the shown labels aside where they would cover one another (see HintLayout.h).
    void LateUpdate() override;

private:
    static int Index(Hint hint, int player) { return static_cast<int>(hint) + (player == 1 ? 1 : 0); }
    // Shows the label for agari or reach; returns whether it was shown.
    bool SetIf(Hint hint, int player, engine::Vec3 position, int stack, HintYaku::Yaku yaku, int number,
               int bit, int hintAgari, int hintReach);

    const BoardServices& _services;
    engine::Sprite _labelFrame;
    std::vector<HintYaku*> _hintYaku;
    std::array<HintInfo, HintCount> _hintInfo{};
    struct Placed {
        engine::Vec3 position;
        int stack = 0;
        int group = -1;  // the captured group it names
    };
    struct Span {
        float left = 0, right = 0;
        bool known = false;
    };
    // The label's bounds: its cards' sides (unbounded while they are not known).
    void BoundsOf(int index, float width, HintBox& box) const;
    std::array<std::array<Span, 4>, 2> _spans{};
    int _group = -1;  // the group whose hints are being checked
    std::array<Placed, HintCount> _placed{};
    engine::Vec3 _scale{1, 1, 1};
    float _areaLeft = 0, _areaRight = 0;
    bool _haveArea = false;
    // The last layout: the shown labels' wanted boxes and where they went.
    struct Laid {
        std::vector<int> labels;
        std::vector<HintBox> wanted;
        std::vector<HintBox> boxes;
        HintArea area;
    };
    Laid _laid;
    Laid _scratch;  // the frame's boxes, kept to reuse its storage
};

}  // namespace koikoi
