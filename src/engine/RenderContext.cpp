#include "engine/RenderContext.h"

#include <SDL.h>

#include "core/Log.h"
#include "engine/Texture.h"

namespace koikoi::engine {

bool RenderContext::PushTarget(Texture& target) {
    if (!renderer || !target.Get() || !target.IsRenderTarget()) return false;
    if (SDL_SetRenderTarget(renderer, target.Get()) != 0) {
        Log::Warning(std::string("Render target refused: ") + SDL_GetError());
        SDL_SetRenderTarget(renderer, _current);
        return false;
    }
    _stack.push_back({_current, width, height});
    _current = target.Get();
    width = target.Width();
    height = target.Height();
    return true;
}

void RenderContext::PopTarget() {
    if (_stack.empty()) return;
    const Saved saved = _stack.back();
    _stack.pop_back();
    _current = saved.target;
    width = saved.width;
    height = saved.height;
    if (renderer) SDL_SetRenderTarget(renderer, _current);
}

}  // namespace koikoi::engine
