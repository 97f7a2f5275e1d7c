/*
 * Holds the one pointer through which screens reach the application; it is not owned here.
 */
#include "game/app/GameServices.h"

namespace Lumo {
namespace {

GameServices* installedServices = nullptr;

}  // namespace

GameServices* GameServices::Installed() { return installedServices; }

void GameServices::Install(GameServices* services) { installedServices = services; }

}  // namespace Lumo
