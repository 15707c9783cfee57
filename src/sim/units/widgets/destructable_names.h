#pragma once
// Every fixed name and value the destructables read from data or keep as their own: the table
// file and its columns, the texts that name nothing, the alternate texture's suffix and the model
// path formats. data/README.md lists the same names for the authors of the data files; the two
// must change together.

#include <cstdint>

#include "base/real.h"

namespace tessera::destructable_names {

// The game-side destructable table (the same file as the object data's destructable table).
inline constexpr const char* kTableFile = "doodads\\destructable_data";

// The bound columns, in this order.
enum Column : int {
    kCodeColumn,
    kClassColumn,
    kFlagsColumn,
    kDeathSoundColumn,
    kModelDirColumn,
    kModelFileColumn,
    kPathTextureColumn,
    kDeadPathTextureColumn,
    kAltModelColumn,
    kWorldListColumn,
    kExtraColumn,
    kPlacementHeightColumn,
    kTintRadiusColumn,
    kVariationsColumn,
    kTextureIdColumn,
    kTextureFileColumn,
    kTypeValueColumn,
    kLifeColumn,
    kHeightOffsetColumn,
    kFixedFacingColumn,
    kTiltRadiusColumn,
    kMaxPitchColumn,
    kMaxRollColumn,
    kPlacementRealColumn,
    kPlacementIntColumn,
    kColumnCount,
};
inline constexpr const char* kColumns[kColumnCount] = {
    "destructableId", "typeClass",     "targetedAs",      "deathSound",     "modelDir",
    "modelFile",      "pathTexture",   "deadPathTexture", "hasStates",      "fatLineOfSight",
    "hideModel",      "fixedHeight",   "tintRadius",      "variations",     "textureId",
    "textureFile",    "selectionSize", "hitPoints",       "levelOffset",    "fixedFacing",
    "tiltRadius",     "maxPitch",      "maxRoll",         "occluderHeight", "armorValue",
};

// A model, folder or sound text equal to this names nothing; a pathing texture text equal to
// kNoPathTexture names none.
inline constexpr const char* kNoneText = "none";
inline constexpr const char* kNoPathTexture = "_";
// A texture file name starting with this names no texture.
inline constexpr char kNoTexturePrefix = '_';
// Appended to the texture's name for the alternate texture.
inline constexpr const char* kAltTextureSuffix = "Blight";

// The model path: folder, file, file again, the variation text, the suffix (model extension
// appended by the model loader). The variation text of a type with more than one variation.
inline constexpr const char* kModelPathFormat = "%s\\%s\\%s%s%s";
inline constexpr const char* kVariationFormat = "%d";
inline constexpr int kVariationTextSize = 5;
// The suffix of a type with an alternate model while the alternate is not shown.
inline constexpr char kDeadSuffix = 'D';
inline constexpr char kStandSuffix = 'S';

}  // namespace tessera::destructable_names
