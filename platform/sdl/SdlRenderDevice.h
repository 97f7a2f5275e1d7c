#pragma once

#include <memory>
#include <string>

#include "platform/RenderDevice.h"

struct SDL_Renderer;

namespace Platform {

// The render device over an SDL renderer it does not own: the renderer must outlive it.
std::unique_ptr<RenderDevice> MakeSdlRenderDevice(SDL_Renderer* renderer);
// SDL's name of the renderer, followed for a GL renderer by the driver's own name of it
// ("opengl llvmpipe (LLVM 15.0.6, 256 bits)", "opengl NVIDIA GeForce ...").
std::string DescribeSdlRenderer(SDL_Renderer* renderer);

}  // namespace Platform
