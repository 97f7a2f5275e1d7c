#pragma once

#include <memory>

#include "platform/RenderDevice.h"

struct SDL_Renderer;

namespace Platform {

// The render device over an SDL renderer it does not own: the renderer must outlive it.
std::unique_ptr<RenderDevice> MakeSdlRenderDevice(SDL_Renderer* renderer);

}  // namespace Platform
