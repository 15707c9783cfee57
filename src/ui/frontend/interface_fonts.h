#pragma once
// The interface fonts a player may choose (option 48): the font section of the game constants
// gives their number and, per font n from 0, its shown label and its font file. The chosen one,
// when it is not the default font, is read ahead once so the screens find it cached.

#include <cstddef>

namespace tessera {

int GetInterfaceFontCount();
// 1 and the text of font n; 0 and an empty buffer when there is none.
int GetInterfaceFontLabel(int number, char* buffer, std::size_t size);
// 1 and the file of font n; 0 and an empty buffer when there is none.
int GetInterfaceFontFile(int number, char* buffer, std::size_t size);
// The chosen font's file, or the default font's when the choice names none.
void GetInterfaceFontName(char* buffer, std::size_t size);
// Lets the previous font go and keeps this one unless it is the default font.
void PreloadInterfaceFont(const char* name);
bool HasPreloadedInterfaceFont();
void ReleasePreloadedInterfaceFont();

}  // namespace tessera
