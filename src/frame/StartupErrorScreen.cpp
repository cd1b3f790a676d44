/*
 * Builds a canvas of fixed lines from a StartupFailure and then waits for input. Show logs the
 * failure, creates the nodes and lays out each line through AddLine, taking the translated strings
 * from Text, which tries the message file before kBuiltIn. Update runs on the separate root node
 * and ends the program with kExitCode. It reads the process-wide flag set by SetUnattended on each
 * frame, so that flag may be set before or after Show.
 */
#include "frame/StartupErrorScreen.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "core/Log.h"
#include "core/MessageDictionary.h"
#include "core/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/FallbackText.h"
#include "frame/UiKit.h"

namespace koikoi {

namespace {

// A static inside a function, so it exists at first use and outlives any scene; false until
// SetUnattended changes it.
bool& Unattended() {
    static bool unattended = false;
    return unattended;
}

struct BuiltIn {
    std::string_view key, japanese, english;
};

// The texts when a message file cannot give them.
constexpr std::array kBuiltIn = {
    BuiltIn{"startup_error_title", "ゲームを起動できません", "The game cannot start"},
    BuiltIn{"startup_error_body",
            "ゲームに必要なファイルが見つからないか、壊れています。\nゲームをインストールし直してください。",
            "A file the game needs is missing or damaged.\nPlease reinstall the game."},
    BuiltIn{"startup_error_quit", "キーを押すか画面をタップすると終了します。",
            "Press any key or tap the screen to quit."},
};

// Both styles must open, because the titles are bold and the other lines regular. If one fails,
// every line goes to the picture fallback, so the two looks are not mixed. The size is only a
// probe: the lines themselves use 22, 26 and 40.
bool FontsOpen() {
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    return fonts.Font(engine::FontStyle::Regular, 24) && fonts.Font(engine::FontStyle::Bold, 24);
}

constexpr float kLineWidth = 1100;

// A line of the screen: a text in the bundled font, or the built-in glyphs' picture of it when the
// fonts cannot be opened.
void AddLine(engine::Node& parent, std::string name, const std::string& text, float size, float y,
             float height, engine::Color color, bool bold = false) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = engine::RectTransform::Of(node).Size({kLineWidth, height}).Position({0, y});
    if (FontsOpen()) {
        engine::Text& line = node.AddComponent<engine::Text>(text, size);
        line.color = color;
        line.bold = bold;
        line.richText = false;  // a file name may hold '<'
        line.raycastTarget = false;
        return;
    }
    // The fallback picture has a size of its own, so the rectangle set above is replaced by the
    // scaled picture's and `height` no longer counts.
    SDL_Surface* surface = FallbackText::Render(text);
    std::string error;
    auto texture = engine::Texture::FromSurface(node.GetRuntime().GetGraphics(), surface, error);
    if (surface) {
        // A size of 26 draws the picture at scale 1, and the width is capped at kLineWidth. A
        // title of size 40 with a picture 1000 wide gets min(1.54, 1.1) = 1.1, so it is 1100 units
        // wide.
        const float scale = std::min(size / 26.0f, kLineWidth / static_cast<float>(surface->w));
        rect.Size({surface->w * scale, surface->h * scale});
        SDL_FreeSurface(surface);
    }
    // Without a texture this line stays an empty node, and the caller goes on with the next one.
    if (!texture) return;
    engine::Image& image = node.AddComponent<engine::Image>(engine::Sprite::Whole(std::move(texture)));
    image.color = color;
    image.raycastTarget = false;
}

}  // namespace

void StartupErrorScreen::SetUnattended(bool unattended) {
    Unattended() = unattended;
}

std::string StartupErrorScreen::Text(SystemLanguage language, std::string_view key) {
    MessageDictionary dictionary;
    // The dictionary is local and read again for each call, so this works without any manager
    // having been initialised.
    if (const auto text = Resources::LoadText(MessageFileFor(language))) dictionary.Load(*text);
    if (dictionary.Contains(key)) return dictionary.Get(key);
    // Compares message files, not languages: a language that shares the Japanese file gets the
    // Japanese text, the others get English.
    const bool japanese = MessageFileFor(language) == MessageFileFor(SystemLanguage::Japanese);
    for (const BuiltIn& text : kBuiltIn)
        if (text.key == key) return std::string(japanese ? text.japanese : text.english);
    return MessageDictionary::NoneText();
}

std::string StartupErrorScreen::LogMessage(const StartupFailure& failure) {
    return "The game cannot start: a file it needs is missing or damaged: " + failure.file + " (" +
           failure.reason + "). Please reinstall the game.";
}

StartupErrorScreen& StartupErrorScreen::Show(engine::Scene& scene, const StartupFailure& failure) {
    Log::Error(LogMessage(failure));
    engine::Node& root = scene.CreateNode("StartupError");
    StartupErrorScreen& screen = root.AddComponent<StartupErrorScreen>();

    engine::Node& canvasNode = scene.CreateNode("StartupErrorCanvas");
    canvasNode.AddComponent<engine::Canvas>(1000);
    engine::Node& backdrop = canvasNode.CreateChild("Backdrop");
    engine::RectTransform::Of(backdrop).Fill();
    engine::Image& backdropImage = backdrop.AddComponent<engine::Image>();  // a flat colour
    backdropImage.color = engine::Color::FromBytes(28, 30, 44);
    backdropImage.raycastTarget = false;

    constexpr engine::Color kTitle = engine::Color::FromBytes(255, 214, 140);
    constexpr engine::Color kFile = engine::Color::FromBytes(190, 200, 220);
    const auto ja = SystemLanguage::Japanese, en = SystemLanguage::English;
    AddLine(canvasNode, "TitleJa", Text(ja, "startup_error_title"), 40, 270, 60, kTitle, true);
    AddLine(canvasNode, "BodyJa", Text(ja, "startup_error_body"), 26, 185, 90, UiKit::kLight);
    AddLine(canvasNode, "File", failure.file + "\n(" + failure.reason + ")", 22, 50, 110, kFile);
    AddLine(canvasNode, "TitleEn", Text(en, "startup_error_title"), 40, -80, 60, kTitle, true);
    AddLine(canvasNode, "BodyEn", Text(en, "startup_error_body"), 26, -165, 90, UiKit::kLight);
    AddLine(canvasNode, "Quit", Text(ja, "startup_error_quit") + "\n" + Text(en, "startup_error_quit"), 22,
            -280, 80, kFile);
    return screen;
}

void StartupErrorScreen::Update() {
    engine::Runtime& runtime = GetRuntime();
    // Unscaled time, so the unattended wait passes at the same rate whatever the game's time scale
    // is.
    _shown += runtime.Time().unscaledDeltaTime;
    const engine::Input& input = runtime.GetInput();
    // The pointer counts when it is released, keys and pad buttons when they go down.
    const bool pressed = input.AnyKeyDown() || input.AnyPadDown() || input.Pointer().up;
    if (pressed || (Unattended() && _shown >= kUnattendedSeconds)) runtime.QuitWithError(kExitCode);
}

}  // namespace koikoi
