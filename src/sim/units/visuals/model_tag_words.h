#pragma once
// The words that name model parts and animations, turned into numbers: attachment points and the
// extended set of model parts into four-character tags, animation words into the animation kinds
// that unit animation tasks carry, and the class names of the object type tables into values.
// Each word table is made on its first use and can be released (the simulation's cache release
// does); the next lookup makes it again. Words compare whole and without regard to case.

#include <cstdint>

#include "base/string_int_table.h"
#include "base/type_code.h"

namespace tessera {

StringIntTable* GetAttachTagNameTable();
StringIntTable* GetExtendedTagNameTable();
StringIntTable* GetAnimSequenceNameTable();
void ReleaseAttachTagNameTable();
void ReleaseExtendedTagNameTable();
void ReleaseAnimSequenceNameTable();

// The tag of an attachment word; "head" for a word the table lacks (or no word).
TypeCode LookupAttachTag(const char* word);
// The tag of a model part word; "orig" for a word the table lacks.
TypeCode LookupExtendedTag(const char* word);
// The animation kind of a word; 4 for a word the table lacks.
std::int32_t LookupAnimKind(const char* word);
// The value of the first class name equal to the text (case counts); 0 for none, a null or an
// empty text.
std::int32_t LookupTypeClassName(const char* text);

}  // namespace tessera
