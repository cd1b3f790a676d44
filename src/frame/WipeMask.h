// The transition wipe: the transition image drawn over the whole screen through a grey threshold
// mask, controlled by the material's "_Progress" (1 uncovered, 0 covered). A pixel of grey g is
// covered with alpha clamp((w + g (1 - w) - p) / w, 0, 1) for progress p and edge width w, so the
// brighter parts close first and open last. Without a mask the image covers everything while the
// progress is below 1; without an image a flat colour is drawn.
//
// Composition runs on the CPU at the screen's size (at most 720 rows) into a texture, and only when
// the progress or the size changes; the pictures are decoded on first use (or ahead of it on a
// worker thread, see Preload). Between wipes (the node inactive) only the decoded pictures stay: the
// screen-sized buffers and the texture are made again by the next wipe.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "frame/Material.h"
#include "frame/PixelMaps.h"

namespace koikoi {

class WipeMask : public engine::Graphic {
public:
    static constexpr const char* kProgress = "_Progress";
    static constexpr float kEdgeWidth = 0.06f;
    static constexpr int kMaxRows = 720;

    explicit WipeMask(std::shared_ptr<Material> material) : _material(std::move(material)) {
        raycastTarget = false;
    }

    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    float Progress() const { return _material ? _material->GetFloat(kProgress, 1) : 1; }

    // Resource paths of the threshold map and of the image ("" for none).
    void SetMaskSprite(std::string path);
    void SetImageSprite(std::string path);
    const std::string& MaskSprite() const { return _maskPath; }
    const std::string& ImageSprite() const { return _imagePath; }
    // Colour drawn where the mask covers when there is no image.
    engine::Color flatColor = engine::Color::FromBytes(22, 30, 58);

    // Starts decoding these pictures on a worker thread, so that the first wipe does not wait for them.
    void Preload(const std::vector<std::string>& paths);

    // Alpha (0..255) of a pixel of grey `grey` at `progress`.
    static std::uint8_t CoverAlpha(std::uint8_t grey, float progress, float edge = kEdgeWidth);
    // How often the picture was composed (tests, benchmarks).
    int ComposeCount() const { return _composeCount; }

    void DrawUi(const engine::UiDrawContext& context, const engine::Affine2& toCanvas,
                const engine::Rect& localRect, float alpha) override;
    void OnDisable() override;
    // Bytes held for composing (buffers and texture) besides the decoded pictures (tests).
    size_t WorkingBytes() const;
    // Composes the picture for a target of w x h pixels into `out` (0xAARRGGBB); false when the
    // mask or image cannot be loaded.
    bool Compose(int w, int h, float progress, std::vector<std::uint32_t>& out);

private:
    bool Prepare(int w, int h);
    std::shared_ptr<const PixelImage> Picture(const std::string& path);

    std::shared_ptr<Material> _material;
    std::string _maskPath, _imagePath;
    std::shared_ptr<const PixelImage> _maskImage, _coverImage;
    std::map<std::string, std::shared_future<std::shared_ptr<const PixelImage>>> _decoding;
    bool _maskTried = false, _coverTried = false;
    int _preparedW = 0, _preparedH = 0;
    std::vector<std::uint8_t> _grey;
    std::vector<std::uint32_t> _rgb;
    std::vector<std::uint32_t> _pixels;
    std::shared_ptr<engine::Texture> _texture;
    std::shared_ptr<engine::Texture> _plainImage;
    float _composedProgress = -1;
    int _composeCount = 0;
};

}  // namespace koikoi
