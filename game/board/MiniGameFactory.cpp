/*
 * Answers from the id alone and keeps no state between calls.
 */
#include "game/board/MiniGameFactory.h"

MiniGameFactory_t gMiniGameFactory;

std::unique_ptr<MiniGame> MiniGameFactory_t::Create(int /*id*/) const { return nullptr; }

bool MiniGameFactory_t::UsesTransition(int id) const { return id == 10 || id == 11; }
