/*
 * Builds the print that stands on the stage from two upright quads, the picture and a frame behind
 * it, and sizes both to a given print. Create leaves the picture without a sprite; SetPicture
 * loads one and fits the frame around it.
 */
#include "meta/gacha/HangaGacha.h"

#include "engine/QuadRenderer.h"
#include "frame/ResourceManager.h"
#include "meta/collection/HangaPictures.h"

namespace koikoi {

namespace {
// An upright quad facing -z on a child of `parent`.
engine::QuadRenderer& AddFace(engine::Node& parent, std::string name, float z) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition({0, 0, z});
    node.SetLocalEulerAngles({-engine::kPi / 2, 0, 0});
    return node.AddComponent<engine::QuadRenderer>();
}
}  // namespace

HangaGacha& HangaGacha::Create(engine::Node& parent) {
    engine::Node& node = parent.CreateChild("HangaGacha");
    auto& hanga = node.AddComponent<HangaGacha>();
    engine::Node& frame = node.CreateChild("Frame");
    hanga.frame = &frame;
    // The quads face -z, so a slightly larger z puts the frame behind the picture; the picture's
    // sorting order of 1 also draws it later.
    engine::QuadRenderer& frameQuad = AddFace(frame, "Face", 0.002f);
    if (auto sprite = ResourceManager::LoadSprite("Sprites/Gacha/print_frame")) frameQuad.SetFront(*sprite);
    frameQuad.SetSubdivision(1, 1);
    hanga.frameQuad = &frameQuad;
    engine::QuadRenderer& picture = AddFace(node, "Picture", 0);
    picture.SetSubdivision(4, 4);
    picture.SetSortingOrder(1);
    hanga.picture = &picture;
    return hanga;
}

void HangaGacha::SetPicture(int rank, int no) {
    const auto sprite = HangaPictures::LoadStage(rank, no);
    _hasPicture = sprite.has_value();
    _pictureSize = HangaPictures::SizeOf(sprite, HangaPictures::kMissingLargeSize);
    if (engine::QuadRenderer* quad = picture.Get()) {
        quad->SetSize({_pictureSize.x / kPixelsPerUnit, _pictureSize.y / kPixelsPerUnit});
        if (sprite) quad->SetFront(*sprite);
        // Hidden when nothing was loaded, so a sprite from an earlier call does not stay on show.
        quad->GetNode().SetActive(_hasPicture);
    }
    engine::QuadRenderer* face = frameQuad.Get();
    // The quad keeps the art's own size `a` and the node is stretched: a 1024 by 683 picture with
    // a = 324 gives 1044 / 324 by 703 / 324, about 3.22 by 2.17.
    const float a = face && face->Front().Valid() ? face->Front().Width() : kDefaultFrameWidth;
    if (face) face->SetSize({a / kPixelsPerUnit, a / kPixelsPerUnit});
    if (engine::Node* f = frame.Get())
        f->SetLocalScale({(_pictureSize.x + kFrameMargin) / a, (_pictureSize.y + kFrameMargin) / a, 1});
}

}  // namespace koikoi
