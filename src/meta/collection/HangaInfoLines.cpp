/*
 * Builds the caption lines of a print under a block node and hands back plain pointers to them;
 * the nodes belong to the block's tree, and the caller fills in the texts later.
 */
#include "meta/collection/HangaInfoLines.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"

namespace koikoi {

namespace {

constexpr engine::Color kSubColor{0.86f, 0.80f, 0.66f, 1};

engine::Text& AddLine(engine::Node& parent, std::string name, float y, float size, engine::Color color) {
    engine::Node& node = parent.CreateChild(std::move(name));
    // The box is far wider than a title should get, and as wrapping is off the text stays on one
    // line. Its height follows the font: size 30 gives 45.
    engine::RectTransform::Of(node).Size({2400, size * 1.5f}).Position({0, y});
    engine::Text& text = node.AddComponent<engine::Text>("", size);
    text.color = color;
    text.wrap = false;
    text.shadow = true;
    text.raycastTarget = false;
    return text;
}

}  // namespace

HangaInfoLines HangaInfoLines::Add(engine::Node& block, const Layout& layout) {
    HangaInfoLines lines;
    engine::Text& title = AddLine(block, "Title", layout.titleY, layout.titleSize, UiKit::kLight);
    title.bold = true;
    lines.title = &title;
    lines.titleFit = &title.GetNode().AddComponent<TextResize>(layout.titleMaxWidth);
    lines.titleFit->minSqueeze = kTitleMinSqueeze;
    lines.artist = &AddLine(block, "Artist", layout.artistY, layout.subSize, kSubColor);
    lines.year = &AddLine(block, "Year", layout.yearY, layout.subSize, kSubColor);
    return lines;
}

}  // namespace koikoi
