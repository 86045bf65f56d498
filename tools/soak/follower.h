// The follower: a player who keeps the balls in play, so that a soak game
// reaches what only a long game brings: several balls for long, the short
// and the long paddle, the barrier, the laser, the mirrored mouse. At each
// look it puts the paddle where the next falling ball comes down, placed so
// that the ball leaves towards a brick; while no ball is near it fetches the
// lowest falling letter; it fires while it has the laser and launches soon.
#pragma once

#include "tools/soak/look.h"
#include "tools/soak/tester.h"

namespace soak {

// Plans the game's next kChunkMs from nowMs.
void PlayGameFollowing(Tester& t, const Look& look, int nowMs);

}  // namespace soak
