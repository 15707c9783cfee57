/*
 * Decides whether a player sees a widget, trying ownership and shared vision before the fog at the
 * widget's position.
 */
#include "game/relation_query.h"

#include "game/game.h"
#include "game/player_relations.h"

namespace tessera {

bool PlayerSeesWidget(const Game& game, const int player, const SeenWidget& widget, std::uint32_t /*flags*/,
                      int /*kind*/) {
    // Must come first: a player of -1 would otherwise match the owner -1 of an unowned widget.
    if (game.GetPlayer(player) == nullptr) return false;
    if (widget.owner == player || PlayerShareSetHas(game, widget.owner, player)) return true;
    return game.PlayerSeesPoint(player, widget.x, widget.y);
}

bool GameRelationQuery(const Game& game, const int subjectOwner, const SeenWidget& widget,
                       const std::uint32_t flags, const int kind) {
    return PlayerSeesWidget(game, subjectOwner, widget, flags, kind);
}

}  // namespace tessera
