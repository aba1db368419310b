/*
 * Defines `Global::gs`, the shared shot record, which starts out cleared.
 */
#include "Classes/table/GameState.h"

#include "Classes/state/Global.h"

GameState Global::gs;
