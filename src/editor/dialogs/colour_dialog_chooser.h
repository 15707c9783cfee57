#pragma once
// The colour dialog as the chooser of the editor's lower dialogs (the region properties), installed
// by the editor session.

#include "editor/app/colour_chooser.h"

namespace tessera {

const ColourChooser& ColourDialogChooser();

}  // namespace tessera
