/*
 * Reloads a picture when the height it is drawn at calls for it, and hands the result to the Image
 * on the same node.
 */
#include "engine/ui/FittedPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Image.h"

namespace koikoi::engine {

void FittedPicture::Fit() {
    const ScreenInfo& screen = GetRuntime().Screen();
    // Covering the screen, the picture shows its whole height on a screen of its shape or narrower.
    const float covered = _aspect > 0 ? static_cast<float>(screen.width) / _aspect : 0.0f;
    // A picture of aspect 2 on a 2400x1000 screen needs 2400 / 2 = 1200 rows; before the first
    // load only the screen height counts.
    const int drawn = static_cast<int>(std::ceil(std::max(static_cast<float>(screen.height), covered)));
    const int wanted = _height.Wanted(drawn);
    if (wanted == 0) return;
    auto texture = GetRuntime().Assets().LoadTextureAtHeight(_path, wanted);
    // A failed load is reported too, as height 0, and the old sprite stays.
    _height.Loaded(wanted, texture ? texture->Height() : 0);
    if (!texture) return;
    _aspect = static_cast<float>(texture->Width()) / static_cast<float>(std::max(1, texture->Height()));
    if (auto* image = GetComponent<Image>()) {
        const size_t slash = _path.find_last_of('/');
        image->SetSprite(Sprite::Whole(std::move(texture), slash == std::string::npos ? _path : _path.substr(slash + 1)));
    }
}

}  // namespace koikoi::engine
