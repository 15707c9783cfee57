#pragma once
// The two ground decals of units and items (the decal widget layer): the selection decal and the
// highlight decal shown while the pointer is over the widget, made on first need with the size
// and colour of the game constants, moved with the widget and removed with it. They are this
// machine's view: made and changed on this machine only, never saved (decalModeFixed is).

#include <cstdint>

#include "base/real.h"

namespace tessera {

class DecalWidget;

// With useDecal the selection decal is made when missing, then shown or hidden; a shown one with
// notify gives the widget's selection notice.
void ShowSelectionDecal(DecalWidget& widget, bool show, bool notify, bool useDecal);
// Outside a replay the highlight decal is made on first need; hovered makes the widget the
// interface's hovered widget (or drops it); shown (half transparent) unless the widget is
// selected by the local player, or hidden.
void ShowHighlightDecal(DecalWidget& widget, bool show, bool hovered);
// Both decals follow the widget (unless decalModeFixed, their mode follows its flight too).
void UpdateDecals(DecalWidget& widget);
// Both decals become squares of side 2 x radius.
void SetDecalRadius(DecalWidget& widget, Real radius);
// The widget's clean-up, then both decals go.
void RemoveDecals(DecalWidget& widget);
// The layer's sound: the interface's second fixed sound.
void PlayDecalWidgetSound();

}  // namespace tessera
