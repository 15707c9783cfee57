#pragma once
// Whether a player sees a widget, as the rules ask it: a unit is refused a target it does not
// see, a walk after a unit ends when the unit drops out of sight, and a hit from an unseen source
// sets off no reaction. The game knows widgets only by where they stand and who owns them; the
// units code hands it those.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Game;

struct SeenWidget {
    Real x = 0;
    Real y = 0;
    // -1 for a widget of no player (items, destructables).
    int owner = -1;
};

// A player sees the widgets of its own and of every player who shares vision with it, and any
// other widget standing where its fog is visible. An index outside 0..15 sees nothing. The flag
// word and the kind are those of the visibility queries; the fog grid answers them all alike
// until it keeps a layer per kind.
bool PlayerSeesWidget(const Game& game, int player, const SeenWidget& widget, std::uint32_t flags, int kind);
// The relation of a subject to a widget: whether the subject's owner sees it.
bool GameRelationQuery(const Game& game, int subjectOwner, const SeenWidget& widget, std::uint32_t flags,
                       int kind);

}  // namespace tessera
