/*
 * Nests render targets on the SDL renderer: PushTarget saves the current target and size, and
 * PopTarget puts them back in reverse order.
 */
#include "engine/RenderContext.h"

#include <SDL.h>

#include "core/Log.h"
#include "engine/Texture.h"

namespace koikoi::engine {

bool RenderContext::PushTarget(Texture& target) {
    if (!renderer || !target.Get() || !target.IsRenderTarget() || _depth >= kMaxDepth) return false;
    if (SDL_SetRenderTarget(renderer, target.Get()) != 0) {
        Log::Warning(std::string("Render target refused: ") + SDL_GetError());
        // The fields are still untouched here, so a refused push leaves the context as it was and
        // must not be matched by a PopTarget.
        SDL_SetRenderTarget(renderer, _current);
        return false;
    }
    target.MarkChanged();  // what is drawn into it now changes its pixels
    _stack[static_cast<size_t>(_depth++)] = {_current, width, height};
    _current = target.Get();
    width = target.Width();
    height = target.Height();
    return true;
}

void RenderContext::PopTarget() {
    if (_depth == 0) return;
    const Saved saved = _stack[static_cast<size_t>(--_depth)];
    _current = saved.target;
    width = saved.width;
    height = saved.height;
    if (renderer) SDL_SetRenderTarget(renderer, _current);
}

}  // namespace koikoi::engine
