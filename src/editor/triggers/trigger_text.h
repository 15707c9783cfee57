#pragma once
// Text helpers of the trigger model: texts cut to their stored fields, and the game-text messages
// with their arguments put in place of "%s" marks (the game text is data and never a format).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessera {

// The text cut to a field of size bytes: at most size - 1 characters.
std::string FieldText(std::string_view text, std::size_t size);
// Map text as the script's text literal holds it (without the quotes): carriage returns dropped,
// line feeds as backslash n, backslashes and double quotes preceded by a backslash. Never cut.
std::string EscapeScriptText(std::string_view text);
// The strings-section text of the key.
std::string TriggerText(const char* key);
// Each "%s" of the text, in order, takes the next argument; marks without one are dropped.
std::string FillArguments(std::string_view text, std::initializer_list<std::string_view> arguments);
// The key's text with the arguments, in a message box.
void ShowTriggerMessage(const char* key, std::initializer_list<std::string_view> arguments);

}  // namespace tessera
