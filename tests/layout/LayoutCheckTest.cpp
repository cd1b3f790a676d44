// The layout check: every screen and dialog of the game, at each screen shape and in both
// languages, started as the program starts and walked with LayoutWalker once it has settled; any
// finding of LayoutRules fails the shape's test. KOIKOI_LAYOUT_SHOTS=DIR also saves a picture of
// every view walked (for a person to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "FocusReach.h"
#include "LayoutRules.h"
#include "LayoutWalker.h"
#include "app/koikoi/GameScenes.h"
#include "core/Log.h"
#include "data/HangaDataBase.h"
#include "data/MasterDataManager.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "engine/ui/PagingScrollView.h"
#include "frame/FrameScenes.h"
#include "frame/ScreenScenes.h"
#include "frame/title/ModePanel.h"
#include "game/classic/ClassicTable.h"
#include "match/classic/ClassicMatch.h"
#include "frame/FreshProcess.h"
#include "frame/MessageManager.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/TransitionSceneManager.h"
#include "frame/title/TopController.h"
#include "game/GameController.h"
#include "game/GameOver.h"
#include "game/GameScene.h"
#include "game/GameView.h"
#include "game/KoikoiUi.h"
#include "game/KoikoiDialog.h"
#include "game/MenuDialog.h"
#include "game/OneLineMessage.h"
#include "game/ResultDialog.h"
#include "game/YakuListDialog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/AchievementManager.h"
#include "meta/AchievementBoard.h"
#include "meta/AchievementManager.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/HangaThumbnail.h"
#include "rules/Yaku.h"
#include "services/SocialManager.h"
#include "services/leaderboard/LeaderboardView.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
    engine::SafeAreaInsets insets;
};

const Shape kShapes[] = {
    {"16x9", 1280, 720, {}},
    {"4x3", 1440, 1080, {}},
    {"21x9", 2560, 1080, {}},
    {"phone", 1624, 750, {88, 0, 88, 42}},
    {"16x10", 1280, 800, {}},
    {"32x9", 3840, 1080, {}},
};

// What is meant to overlap, with the reason.
const std::vector<test::LayoutAllowance> kAllowed = {
    {"Collection/detail", "off screen", "HangaDetails/Pictures/Swipe/Content/Page", "",
     "the previous and next prints wait beside the screen for a swipe"},
    {"Game", "over cards", "AdsBanner", "Game/Fuda/",
     "the game's banner has its place at the top left, over the opponent's face-down hand; it goes "
     "once the opponent's captured cards reach it"},
    {"Game/banner", "over cards", "AchievementCanvas/AchievementBoard", "Game/Fuda/",
     "an achievement banner slides in over the opponent's face-down hand (CheckBanner checks that it "
     "keeps off the captured row)"},
};

// The deal of this game gives both sides captured groups with hint labels within a few turns.
constexpr int kGameStartTime = 1767225600;

// Known faults still open, printed with every run but not failed on: each says who fixes it.
// None is open now.
const std::vector<test::LayoutAllowance> kOpen = {};

struct Case {
    Shape shape;
    SystemLanguage language;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.shape.name) + (info.param.language == SystemLanguage::Japanese ? "_ja" : "_en");
}

class LayoutCheck : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        _dir = fs::temp_directory_path() / ("koikoi-layout-" + std::to_string(::getpid()) + "-" + CaseName({GetParam(), 0}));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        app::RegisterGameScenes();
        ForgetResidentStateAsANewProcess();
        SetGameStartTime(kGameStartTime);  // the same deal every run
        engine::AppOptions o;
        o.headless = true;
        o.renderer = "software";
        o.fixedDt = 1.0 / 30;
        o.width = GetParam().shape.width;
        o.height = GetParam().shape.height;
        o.safeArea = GetParam().shape.insets;
        o.language = GetParam().language;
        o.dataDir = (_dir / "data").string();
        if (const char* shots = std::getenv("KOIKOI_LAYOUT_SHOTS"); shots && *shots) _shots = shots;
        o.drawEvery = _shots.empty() ? 1 << 30 : 1;  // drawing plays no part in the layout
        _app = std::make_unique<engine::App>(o);
        ASSERT_TRUE(_app->Init());
        app::InstallRuntimeServices(Rt());
        ASSERT_TRUE(Rt().Scenes().Load(SceneName::Boot));
        ASSERT_TRUE(RunUntil([] { return MiscManager::Instance().IsStartInitializeFinish; }, 600));
        ASSERT_TRUE(RunUntil([this] { return Settled() && Current() == "Top"; }, 600));
    }
    void TearDown() override {
        _app.reset();
        SaveStorage::Close();
        std::error_code ec;
        fs::remove_all(_dir, ec);
        Log::SetConsole(true);
    }

    engine::Runtime& Rt() { return _app->GetRuntime(); }
    static std::string Current() {
        auto* t = TransitionSceneManager::Instance();
        return t ? t->GetCurrentSceneName() : "";
    }
    bool Settled() {
        auto* c = MostFrontCanvasController::Instance();
        auto* t = TransitionSceneManager::Instance();
        return c && t && !t->IsChanging() && c->GetFadeState() == FadeParam::FadeState::FadeoutFinish &&
               Rt().Scenes().IsLoaded(t->GetCurrentSceneName());
    }
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!_app->RunFrame()) return false;
        }
        return done();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) _app->RunFrame();
    }
    // Opens a screen with the title's button for it, as a player does (the title places or hides
    // the banner for the screen it opens).
    void Open(void (TopController::*button)(), const std::string& scene, double settle = 0.8) {
        auto* title = Rt().FindObjectOfType<TopController>();
        ASSERT_NE(title, nullptr) << "not on the title";
        (title->*button)();
        ASSERT_TRUE(RunUntil([&] { return Settled() && Current() == scene; }, 900)) << scene;
        Run(settle);
    }
    // Back to the title with the back key.
    void BackToTitle() {
        Key(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return Settled() && Current() == "Top"; }, 900)) << "from " << Current();
        Run(1.5);
    }
    // Walks the frame as it stands and keeps its findings under `view`.
    void Walk(const std::string& view, bool cards = false) {
        const test::LayoutFrame frame = test::CollectLayout(Rt(), cards);
        std::vector<test::LayoutAllowance> both = kAllowed;
        both.insert(both.end(), kOpen.begin(), kOpen.end());
        const std::vector<std::string> failing = test::CheckLayout(frame, view, both);
        for (std::string& line : test::CheckLayout(frame, view, kAllowed))
            (std::find(failing.begin(), failing.end(), line) == failing.end() ? _open : _findings)
                .push_back(std::move(line));
        for (std::string& line : test::CheckFocusReach(Rt(), frame, view)) _findings.push_back(std::move(line));
        ++_views;
        if (!_shots.empty()) {
            const std::string name = CaseName({GetParam(), 0}) + "_" + view;
            std::string file;
            for (char c : name) file += c == '/' || c == ' ' ? '_' : c;
            _app->SaveScreenshot((fs::path(_shots) / (file + ".png")).string());
        }
    }
    // Walks every page of the screen's paging view (the first one found), turning them with the arrow key.
    void WalkPages(const std::string& view) {
        auto* pages = Rt().FindObjectOfType<engine::PagingScrollView>();
        const int count = pages ? pages->PageCount() : 1;
        for (int page = 0; page < count; ++page) {
            Walk(view + "/page" + std::to_string(page + 1));
            if (page + 1 < count) {
                Key(SDLK_RIGHT);
                Run(0.8);
            }
        }
    }
    // A key pressed and released through SDL's event queue, as the window would send it.
    void Key(std::int32_t key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&event);
            _app->RunFrame();
        }
    }
    void Back() {
        const std::string before = Current();
        Key(SDLK_ESCAPE);
        RunUntil([&] { return Settled() && Current() != before; }, 900);
    }

    // Whether an achievement banner is on its way in or out (a moment of motion, not a layout).
    bool Sliding() {
        auto* manager = Rt().FindObjectOfType<frame::AchievementManager>();
        engine::Node* board = manager ? manager->GetNode().Find("AchievementCanvas/AchievementBoard") : nullptr;
        if (!board || !board->ActiveInHierarchy()) return false;
        return engine::RectTransform::Of(*board).AnchoredPosition().y !=
               AchievementBoard::kShownPosition - manager->BannerDrop();
    }

    void PrepareData() {
        SaveDataManager& save = SaveDataManager::Instance();
        for (int rank = 1; rank <= 3; ++rank)
            for (int no = 1; no <= 6; ++no) save.CollectionData().SetCollected(rank, no, 1);
        save.CollectionData().SetNewBadge(3, 2, true);
        for (const int no : {0, 2, 5}) save.AchievementData().ClearList[static_cast<size_t>(no)] = true;
        for (int i = 0; i < 12; ++i) SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::HighScore, 40 + 97 * i);
    }

    void CheckMenuScreens() {
        Run(1.5);
        Walk("Top");
        // Play's choice of mode, and the classic start panel with a suspended match to resume.
        if (auto* top = Rt().FindObjectOfType<TopController>(); top && top->modePanel) {
            top->modePanel->ShowChoice();
            Run(0.5);
            Walk("Top/modes");
            SaveDataManager::Instance().ClassicData().Enabled = true;
            top->modePanel->ChooseClassic();
            Run(0.5);
            Walk("Top/classic");
            SaveDataManager::Instance().ClassicData().Enabled = false;
            top->modePanel->Back();
            top->modePanel->Back();
            Run(0.5);
        }
        LeaderboardView::Open(Rt());
        Run(0.8);
        Walk("Top/leaderboards");
        if (auto* view = LeaderboardView::Current()) view->Close();
        Run(0.8);
        const std::pair<void (TopController::*)(), const char*> screens[] = {
            {&TopController::OnClickSettingsButton, "Settings"},
            {&TopController::OnClickHelpButton, "Help"},
            {&TopController::OnClickRecordsButton, "Records"},
            {&TopController::OnClickAchievementButton, "Achievement"}};
        for (const auto& [button, screen] : screens) {
            Open(button, screen);
            if (std::string(screen) == "Help" || std::string(screen) == "Records")
                WalkPages(screen);
            else
                Walk(screen);
            BackToTitle();
        }
    }

    void CheckCollection() {
        Open(&TopController::OnClickCollectionButton, "Collection");
        auto* collection = Rt().FindObjectOfType<CollectionController>();
        ASSERT_NE(collection, nullptr);
        for (int rank : {3, 2, 1}) {
            collection->ChangeRank(rank);
            Run(0.6);
            Walk("Collection/rank" + std::to_string(rank));
        }
        collection->ChangeRank(3);
        Run(0.6);
        const auto& pages = collection->Pages(3);
        ASSERT_FALSE(pages.empty());
        for (int no = 1; no <= 6; ++no) {
            HangaThumbnail* thumbnail = pages.front()->Find(no);
            if (!thumbnail) continue;
            collection->OpenPrint(*thumbnail);
            Run(0.8);
            Walk("Collection/detail" + std::to_string(no));
            collection->OnClickBackDetails();
            Run(0.8);
        }
        BackToTitle();
    }

    void CheckPrintDraw() {
        // As the game over leaves for it, with the final score in the game record.
        SaveDataManager::Instance().GameData().Score = 150;
        TransitionSceneManager::Instance()->TransitionScene("Gacha");
        ASSERT_TRUE(RunUntil([&] { return Settled() && Current() == "Gacha"; }, 900));
        Run(8);
        // The first rank S print unlocks an achievement: its banner slides in and out again.
        for (int i = 0; i < 600 && Sliding(); ++i) _app->RunFrame();
        Walk("PrintDraw");
        Back();
        ASSERT_TRUE(RunUntil([&] { return Settled() && Current() == "Top"; }, 900));
        Run(1.5);
    }

    void CheckGame() {
        // A player of ten games and more sees the banner during the game.
        SaveDataManager::Instance().RecordsData().PlayCount = 12;
        Open(&TopController::StartEndless, "Game", 0);
        GameController* game = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (game = Rt().FindObjectOfType<GameController>()) && game->IsStarted(); }, 900));
        Run(7);  // the deal, up to the player's first turn
        // Three digits of score, lives and rounds must fit their panels.
        game->koikoiUi->UpdateScore(888);
        game->koikoiUi->UpdateLife(188);
        game->koikoiUi->UpdateRounds(128);
        Run(0.5);
        CheckStatusPanels(*game);
        Walk("Game", true);
        CheckAdvertisement(*game);
        PlayTurns(*game, 4);
        Walk("Game/captures", true);
        CheckBanner(*game);
        game->OnMenu();
        Run(0.8);
        Walk("Game/menu");
        game->menuDialog->OnYakuList();
        Run(0.8);
        Walk("Game/yakulist");
        game->yakuListDialog->OnReturn();
        Run(0.8);
        game->menuDialog->OnCancel();
        Run(0.8);
        game->koikoiDialog->Show();
        Run(0.8);
        Walk("Game/koikoi");
        game->koikoiDialog->HideNow();
        game->oneLineMessage->Show(MessageManager::Instance().Get("select_fuda"), OneLineMessage::Align::Top);
        Run(0.8);
        Walk("Game/choose", true);
        game->oneLineMessage->HideNow();
        // A result of many lines and a three-digit total.
        Yaku yaku;
        const std::vector<std::pair<int, std::vector<int>>> lines = {
            {Yaku::Hikari, {0, 8, 28, 40, 44}}, {Yaku::Akatan, {1, 5, 9}}, {Yaku::Aotan, {21, 33, 37}},
            {Yaku::Inoshika, {24, 36, 20}}, {Yaku::Tan, {1, 5, 9, 13, 17, 21, 33, 37}}};
        for (const auto& [kind, cards] : lines) {
            Yaku::YakuInfo info;
            info.monsuu = 10;
            for (int c : cards) info.fuda.push_back(c);
            yaku.SetYakuInfo(kind, info);
            yaku.monsuu += info.monsuu;
        }
        game->resultDialog->Show(yaku, 0, true, {});
        Run(5);
        Walk("Game/result");
        game->resultDialog->Hide();
        Run(0.8);
        // A result of one line: the panel sized to it.
        Yaku one;
        Yaku::YakuInfo akatan;
        akatan.monsuu = 5;
        for (int c : {1, 5, 9}) akatan.fuda.push_back(c);
        one.SetYakuInfo(Yaku::Akatan, akatan);
        one.monsuu = 5;
        game->resultDialog->Show(one, 1, false, {});
        Run(3);
        Walk("Game/result_short");
        game->resultDialog->Hide();
        Run(0.8);
        SaveDataManager::Instance().GameData().Score = 888;
        game->gameOver->ShowResult();
        Run(8);
        Walk("Game/gameover");
        // A classic match: the month and both totals in the round frame, the table of twelve months.
        ClassicMatch match(ClassicRules{}, 0);
        for (int round = 1; round <= 12; ++round) match.RoundResult(round, round % 3, 88);
        game->koikoiUi->SetRoundsText(MessageManager::Instance().Get("classic_month_9") + " (12/12)");
        game->koikoiUi->ShowTotals(MessageManager::Instance().Get("classic_opponent"), 888,
                                   MessageManager::Instance().Get("classic_you"), 888);
        game->classicTable->Show(match, true, {});
        Run(0.8);
        Walk("Game/classic");
    }

    // The game's advertisement sits with the board at its top left, over the opponent's face-down
    // hand: its left edge as near the hand's on a screen wider than 2:1, where the board keeps to the
    // middle, as on a 16:9 one.
    void CheckAdvertisement(GameController& game) {
        const test::LayoutFrame frame = test::CollectLayout(Rt(), true);
        const test::LayoutElement* banner = nullptr;
        float handLeft = static_cast<float>(frame.width);
        for (const test::LayoutElement& e : frame.elements) {
            if (e.kind == test::LayoutElement::Kind::Control && e.node->Name() == "AdsBanner") banner = &e;
            if (e.kind != test::LayoutElement::Kind::Card) continue;
            for (int card = 0; card < 48; ++card) {
                const GameView::Placement& placement = game.gameView->GetPlacement(card);
                if (placement.area == GameView::Placement::Area::Hand && placement.player == 1 &&
                    e.node == &game.gameView->GetFudaObject(card)->GetNode())
                    handLeft = std::min(handLeft, e.box.x);
            }
        }
        ASSERT_NE(banner, nullptr) << "the banner shows during the game";
        const float gap = (handLeft - banner->box.x) * 720.0f / static_cast<float>(frame.height);
        EXPECT_GE(gap, -1) << "the banner starts right of the opponent's hand";
        EXPECT_LE(gap, 60) << "the banner keeps to the board's corner, not the screen's";
    }

    // An achievement cleared during the game: its banner keeps off the opponent's captured cards.
    // The lives' and the score's texts keep inside the frame drawn round their panel (the panel's
    // picture has a transparent margin and a frame band: 9 units at each side).
    void CheckStatusPanels(GameController& game) {
        const test::LayoutFrame frame = test::CollectLayout(Rt(), false);
        for (const char* name : {"LeftUi/Life", "LeftUi/Score"}) {
            engine::Node* group = game.koikoiUi->GetNode().Find(name);
            ASSERT_NE(group, nullptr) << name;
            const engine::Canvas* canvas = group->GetComponentInParent<engine::Canvas>();
            const engine::Rect bounds = engine::RectTransform::Of(*group).CanvasBounds();
            constexpr float kFrame = 9;
            const engine::Vec2 a = canvas->CanvasToPixel({bounds.x + kFrame, bounds.y + bounds.height});
            const engine::Vec2 b = canvas->CanvasToPixel({bounds.x + bounds.width - kFrame, bounds.y});
            int texts = 0;
            for (const test::LayoutElement& e : frame.elements) {
                if (e.kind != test::LayoutElement::Kind::Text || e.node == group ||
                    !test::IsSelfOrAncestor(group, e.node))
                    continue;
                ++texts;
                EXPECT_TRUE(e.ink.x >= a.x - 0.5f && e.ink.x + e.ink.width <= b.x + 0.5f)
                    << e.path << " \"" << e.text << "\" reaches the panel's frame: ink " << e.ink.x << " to "
                    << e.ink.x + e.ink.width << ", inside " << a.x << " to " << b.x;
            }
            EXPECT_EQ(texts, 2) << name << ": its caption and its number";
        }
    }

    void CheckBanner(GameController& game) {
        AchievementManager& achievements = AchievementManager::Instance();
        int no = 0;
        while (no < 116 && achievements.IsClear(no)) ++no;
        ASSERT_LT(no, 116);
        achievements.Report(no);
        ASSERT_TRUE(RunUntil([&] { return Banners().IsBannerShowing() && !Sliding(); }, 300));
        const test::LayoutFrame frame = test::CollectLayout(Rt(), true);
        Walk("Game/banner", true);
        const engine::Node* board = Banners().GetNode().Find("AchievementCanvas/AchievementBoard");
        std::vector<engine::Rect> banner;  // its texts
        for (const test::LayoutElement& e : frame.elements)
            if (test::IsSelfOrAncestor(board, e.node)) banner.push_back(e.box);
        ASSERT_FALSE(banner.empty());
        int captured = 0;
        for (int card = 0; card < 48; ++card) {
            const GameView::Placement& placement = game.gameView->GetPlacement(card);
            if (placement.area != GameView::Placement::Area::Captured || placement.player != 1) continue;
            const engine::Node* node = &game.gameView->GetFudaObject(card)->GetNode();
            for (const test::LayoutElement& e : frame.elements)
                if (e.node == node) {
                    ++captured;
                    for (const engine::Rect& text : banner) {
                        const engine::Rect overlap = test::Intersect(text, e.box);
                        EXPECT_TRUE(overlap.width <= 2 || overlap.height <= 2)
                            << "the banner covers the opponent's captured " << e.path;
                    }
                }
        }
        EXPECT_GT(captured, 0) << "the opponent has captured cards by now";
        // Nor does its plate cover any text of the board: a panel's caption or value, a hint label,
        // the advertisement's line.
        engine::Rect plate{};
        for (const test::LayoutElement& e : frame.elements)
            if (e.kind == test::LayoutElement::Kind::Text && test::IsSelfOrAncestor(board, e.node))
                plate = plate.width > 0 ? test::Union(plate, e.label) : e.label;
        for (const test::LayoutElement& e : frame.elements) {
            if (e.kind != test::LayoutElement::Kind::Text || test::IsSelfOrAncestor(board, e.node)) continue;
            const engine::Rect overlap = test::Intersect(e.ink, plate);
            EXPECT_TRUE(overlap.width <= 2 || overlap.height <= 2)
                << "the banner covers the text " << e.path << " \"" << e.text << "\" (" << overlap.width << "x"
                << overlap.height << " pixels)";
        }
        ASSERT_TRUE(RunUntil([&] { return !Banners().IsBannerShowing(); }, 1800));
    }
    frame::AchievementManager& Banners() { return *Rt().FindObjectOfType<frame::AchievementManager>(); }

    // Plays hand cards with the keys until `turns` more turns of the player's have come with the
    // board at rest (the captured rows and their hint labels then show); choices take the first
    // card, a koi-koi question plays on.
    void PlayTurns(GameController& game, int turns) {
        using State = KoikoiMain::State;
        for (int frame = 0; frame < 4000 && turns > 0; ++frame) {
            const State state = game.Main().GetState();
            if (state == State::WaitInput && game.gameView->IsIdle()) {
                Run(0.3);
                if (--turns == 0) break;
                Key(SDLK_1);
                Key(SDLK_RETURN);
            } else if (state == State::WaitMultiTefuda || state == State::WaitMultiMekuri) {
                Key(SDLK_1);
                Key(SDLK_RETURN);
            } else if (game.koikoiDialog->IsShowing()) {
                game.koikoiDialog->OnOk();
            }
            _app->RunFrame();
        }
        Run(0.5);
    }

    std::unique_ptr<engine::App> _app;
    fs::path _dir;
    std::string _shots;
    std::vector<std::string> _findings;
    std::vector<std::string> _open;
    int _views = 0;
};

TEST_P(LayoutCheck, EveryScreenAndDialogKeepsToTheScreenAndTheSafeArea) {
    PrepareData();
    CheckMenuScreens();
    CheckCollection();
    CheckPrintDraw();
    CheckGame();
    for (const std::string& line : _open) std::printf("open: %s\n", line.c_str());
    std::string report;
    for (const std::string& line : _findings) report += line + "\n";
    EXPECT_TRUE(_findings.empty()) << _findings.size() << " findings in " << _views << " views:\n" << report;
    EXPECT_GE(_views, 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck,
                         ::testing::ValuesIn([] {
                             std::vector<Case> cases;
                             for (const Shape& shape : kShapes)
                                 for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Japanese})
                                     cases.push_back({shape, language});
                             return cases;
                         }()),
                         CaseName);

}  // namespace
}  // namespace koikoi
