// The developer scene "Gallery": every UI widget, every easing curve, texts in both languages, a
// card turning on the table, the background blur, particles and the scroll views on one screen,
// the visual test bed of the engine. Start it with `koikoi --scene Gallery`.
#pragma once

#include <string_view>

namespace koikoi::engine {

inline constexpr std::string_view kGallerySceneName = "Gallery";

// Registers the scene's builder under kGallerySceneName.
void RegisterGalleryScene();

}  // namespace koikoi::engine
