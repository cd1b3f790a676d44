// Where the pictures of a print are, and loading them. A picture that cannot be loaded is logged as
// a warning and answered with nothing; the screens then show the print's frame alone, at the size
// a picture of that kind would have.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace koikoi {

class HangaPictures {
public:
    // "Sprites/Hanga/Rank{0}/hanga{0:D2}_{1:D2}": the large picture (detail view, print draw).
    static std::string LargePicturePath(int rank, int no);
    // The sheet "Sprites/Hanga/Rank{0}/Thumbnail/" and its sprite "hanga{0:D2}_{1:D2}_tmb".
    static std::string ThumbnailSheetPath(int rank);
    static std::string ThumbnailName(int rank, int no);
    // The folder sheet of every print picture and the sprite "hanga{0:D2}_{1:D2}" in it (the stage
    // of the print draw looks its picture up there when the large picture, the same file, is missing).
    static constexpr std::string_view kStageSheetPath = "Sprites/Hanga/";
    static std::string StageSpriteName(int rank, int no);

    static std::optional<engine::Sprite> LoadLarge(int rank, int no);
    static std::optional<engine::Sprite> LoadThumbnail(int rank, int no);
    static std::optional<engine::Sprite> LoadStage(int rank, int no);

    // Sizes in pixels that stand in for a missing picture.
    static constexpr engine::Vec2 kMissingLargeSize{1024, 683};
    static constexpr engine::Vec2 kMissingThumbnailSize{200, 133};
    static engine::Vec2 SizeOf(const std::optional<engine::Sprite>& sprite, engine::Vec2 missing) {
        return sprite ? engine::Vec2{sprite->Width(), sprite->Height()} : missing;
    }
};

}  // namespace koikoi
