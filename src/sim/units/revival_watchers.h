#pragma once
// What a hero's revival asks of the abilities and effect objects of the world that watch heroes:
// an "XOre" effect object may hold a hero back, and every "Arev" ability and every "Xdis" effect
// object hears of a revival that goes ahead. Those classes belong to the ability framework, which
// registers these answers (SetRevivalWatchers); the defaults hold no hero back and tell nobody.

namespace tessera {

class Unit;

class RevivalWatchers {
  public:
    virtual ~RevivalWatchers() = default;
    // True when an "XOre" effect object of the world reports the hero.
    virtual bool IsReviveHeld(const Unit& hero);
    // Every "Arev" ability's revive notice.
    virtual void NotifyReviveAbilities(Unit& hero);
    // Every "Xdis" effect object is told about the hero.
    virtual void NotifyTrackers(Unit& hero);
};

// The registered watchers, or the defaults.
RevivalWatchers& GetRevivalWatchers();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetRevivalWatchers(RevivalWatchers* watchers);

}  // namespace tessera
