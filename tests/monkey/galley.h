#pragma once
// The galley played on from wherever the child left it, by the recipes' own moves (tests/levels/catering): the dish
// or the drink that the order still wants, the food popup's recipe from the step it stands at, the bell, and order
// after order until the next-level button leads on to serving.

#include "playground.h"

namespace airport::monkey {

// One right move in the galley, or a wait.
void galleyMove(Playground& playground);

}  // namespace airport::monkey
