/*
 * Turns a phase into its fixed name; a value outside the enumerators, such as 9 cast to the type,
 * gives "NONE".
 */
#include "promo/GameR.h"

std::string_view GameStateMaroName(GameStateMaro state) {
  switch (state) {
    case GameStateMaro::NONE: return "NONE";
    case GameStateMaro::MENU: return "MENU";
    case GameStateMaro::EXIT: return "EXIT";
    case GameStateMaro::PAUSE: return "PAUSE";
    case GameStateMaro::GAMEPLAY: return "GAMEPLAY";
    case GameStateMaro::GAMEOVER: return "GAMEOVER";
  }
  return "NONE";
}
