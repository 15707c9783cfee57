#pragma once
// The check of the ability table's target word lists, run when a game loads the table: a word
// that names no target bits would drop out of the mask unseen ("ground,enemy" would accept
// allies), so each one is logged as an error naming the file, the row and the word.

namespace tessera {

class DataTableRef;

// Logs one error line per unknown word of the table's target column; returns how many.
int ReportUnknownTargetWords(DataTableRef& table, const char* fileName);

}  // namespace tessera
