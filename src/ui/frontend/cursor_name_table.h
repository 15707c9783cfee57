#pragma once
// The names of the cursor model's animations, numbered 0 to 10; the front end and the in-game
// interface hand the table to every cursor model they load. Made on the first request.

#include "base/string_int_table.h"

namespace tessera {

StringIntTable* GetCursorNameTable();
void ReleaseCursorNameTable();

}  // namespace tessera
