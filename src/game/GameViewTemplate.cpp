#include "game/GameViewTemplate.h"

void GameViewTemplate::Register() {}
