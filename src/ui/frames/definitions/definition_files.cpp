/*
 * Reads definition files from the data archives, statement by statement, into a string table and a
 * definition table. `RunLoad` is the way in for one file or text: it resets the shared load state,
 * reads, tells the watch port and then drops what came from includes. An include comes back
 * through `ReadFileText` with tables of its own, which are merged into those of the including
 * file. The load state and the include chain are shared by the whole program, so one load must end
 * before the next begins.
 */
#include "ui/frames/definitions/definition_files.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "ui/frames/definitions/default_error_sink.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_layers.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_parser.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_visits.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;
namespace support = platform::support;

constexpr std::size_t kTokenCapacity = 512;
// Longer names are cut or refused. The limit also cuts string keys, and the `%.259s` in
// `SplitDefinitionList` repeats it, so the two change together.
constexpr std::size_t kFileNameLimit = 259;
constexpr std::size_t kMessageSize = 256;

// The scanner of a definition file: its messages go to the sink with the file and line.
class DefinitionFileScanner final : public DefinitionScanner {
  public:
    DefinitionFileScanner(const char* text, DefinitionErrorSink& sink)
        : DefinitionScanner(text, kTokenCapacity), sink_(sink) {}

  protected:
    void ReportError(const char* const format, ...) override {
        char text[kMessageSize];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // The finished text goes in as an argument, never as the format, because it may quote a
        // percent sign from the file. Messages are cut at 255 characters.
        ReportDefinitionError(sink_, CurrentLine(), "%s", text);
    }

  private:
    DefinitionErrorSink& sink_;
};

// The comparable form of a data file name, for the include chain.
std::string ComparableName(const std::string& name) {
    // Used for comparing only; the file is opened under its name as written. Just A to Z are
    // lowered, without regard to the locale, so two spellings that differ in such letters count as
    // one file.
    std::string text = support::NormalizePath(name.c_str());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](const unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The files being read, outermost first: an include of one of them would never end.
std::vector<std::string>& IncludeChain() {
    static std::vector<std::string> chain;
    return chain;
}

// Declared ahead because an include calls it while it reaches includes itself through
// `ReadStatements`.
bool ReadFileText(const std::string& name, DefinitionStringTable& strings, DefinitionTable& definitions,
                  DefinitionErrorSink& sink);

// Returns true on every path, so a faulty string block is reported but does not end the file.
bool ParseStringBlock(TokenReader& reader, DefinitionStringTable& strings) {
    if (!reader.ExpectChar('{')) return true;
    for (;;) {
        const int token = reader.Next();
        if (token == kTokCloseBlock || token == kTokEnd) break;
        // Copied before `ExpectString` reads on and replaces the reader's current text.
        std::string key = reader.Text();
        if (key.size() > kFileNameLimit) key.resize(kFileNameLimit);
        std::string value;
        const bool named = reader.ExpectString(value);
        if (named && !value.empty()) {
            if (DefinitionString* const old = strings.Find(key.c_str())) {
                // Reported before the assignment, as the message shows the old value. Within one
                // file the later text wins, unlike in an include, where the file's own stays.
                reader.Report("string %s given twice (it was \"%s\")", key.c_str(), old->value.c_str());
                old->value = std::move(value);
            } else {
                strings.Add(key.c_str(), std::move(value));
            }
        } else if (named) {
            reader.Report("string %s has no value", key.c_str());
        }
        // A missing comma alone does not end the block; the test for the end keeps a text without
        // a closing brace from being read on for ever.
        if (!reader.ExpectChar(',') && reader.Exhausted()) break;
    }
    return true;
}

// Moves every entry of the include's tables into the current ones. Included strings become the
// including file's own (texts shared by several files are what an include is for); a key the
// file already has keeps its own value. Included definitions are marked: they serve this file's
// reading only.
void MoveIncluded(DefinitionStringTable& from, DefinitionStringTable& strings, DefinitionTable& fromDefinitions,
                  DefinitionTable& definitions) {
    // Takes the first entry and deletes it until none is left, so no pointer to a deleted node is
    // followed.
    while (auto* const node = from.Entries().First()) {
        if (strings.Find(node->Key()) == nullptr) strings.Add(node->Key(), std::move(node->value.value));
        from.Entries().DeleteNode(node);
    }
    while (auto* const node = fromDefinitions.Entries().First()) {
        // Taken out of the node first, since deleting the node would destroy the definition with
        // it.
        std::unique_ptr<DefinitionBase> definition = std::move(node->value);
        fromDefinitions.Entries().DeleteNode(node);
        // Set again at each level when includes are nested, and looked at only when the outermost
        // load ends. Until then the definitions can serve as bases in the including file.
        definition->included = true;
        definitions.Add(std::move(definition));
    }
}

// False ends the including file, since nothing after a failed include is read. Faults inside the
// included file do not count: once its text could be loaded, what was read up to the fault is
// taken over.
bool ParseInclude(TokenReader& reader, DefinitionStringTable& strings, DefinitionTable& definitions) {
    std::string name;
    if (!reader.ExpectString(name) || !reader.ExpectChar(',') || name.empty()) return false;
    if (name.size() > kFileNameLimit) name.resize(kFileNameLimit);
    if (!IsDataFileName(name)) {
        reader.Report("include \"%s\" refused: it leaves the data folders", name.c_str());
        return false;
    }
    const std::string comparable = ComparableName(name);
    // With A including B and B including A, the chain holds both names when A turns up again, and
    // it is refused. Including one file twice in a row is allowed, as its name left the chain
    // after the first time.
    for (const std::string& open : IncludeChain()) {
        if (open == comparable) {
            reader.Report("include \"%s\" refused: the file is being read already", name.c_str());
            return false;
        }
    }
    DefinitionStringTable includedStrings;
    DefinitionTable includedDefinitions;
    DefinitionLoadState& load = CurrentDefinitionLoad();
    // The included file reads under its own name and with an empty path. Both are put back even
    // when it could not be read, so that the including file goes on with its own.
    const std::string includingFile = load.fileName;
    NamePath savedPath = load.path;
    load.path.Clear();
    load.fileName = name;
    const bool read = ReadFileText(name, includedStrings, includedDefinitions, reader.Sink());
    load.fileName = includingFile;
    load.path = savedPath;
    if (!read) return false;
    MoveIncluded(includedStrings, strings, includedDefinitions, definitions);
    return true;
}

// One top-level statement; false ends the file.
bool ReadStatement(const int token, DefinitionScanner& scanner, DefinitionStringTable& strings,
                   DefinitionTable& definitions, DefinitionErrorSink& sink) {
    // A new reader for the statement, but the same scanner, so reading continues where the last
    // statement stopped.
    TokenReader reader(scanner, sink);
    switch (token) {
        // No parent and the table given: a definition at this level goes into the table and not
        // below another one.
        case kTokDefinition: return ParseDefinition(reader, nullptr, &definitions) != nullptr;
        case kTokStringBlock: return ParseStringBlock(reader, strings);
        case kTokImageLayerStatement: return ParseImageLayer(reader) != nullptr;
        case kTokTextLayerStatement: return ParseTextLayer(reader) != nullptr;
        case kTokBackdropStyleStatement: return ParseBackdropStyle(reader) != nullptr;
        case kTokIncludeStatement: return ParseInclude(reader, strings, definitions);
        default: return false;
    }
}

// Reads the statements of one text until the end or the first statement that fails.
void ReadStatements(const char* const text, const std::string& name, DefinitionStringTable& strings,
                    DefinitionTable& definitions, DefinitionErrorSink& sink) {
    // Entered before the first statement, so a file that includes itself is already found. The
    // guard below takes the name off on any way out, an exception included.
    IncludeChain().push_back(ComparableName(name));
    struct PopChain {
        ~PopChain() { IncludeChain().pop_back(); }
    } popChain;
    DefinitionFileScanner scanner(text, sink);
    for (;;) {
        const int token = scanner.Scan();
        if (token == kTokEnd || token == kTokScanError) break;
        if (!ReadStatement(token, scanner, strings, definitions, sink)) break;
    }
}

bool ReadFileText(const std::string& name, DefinitionStringTable& strings, DefinitionTable& definitions,
                  DefinitionErrorSink& sink) {
    char* text = nullptr;
    std::size_t size = 0;
    // Only the data archives: a name from a data file never reaches the rest of the disk.
    if (!IsDataFileName(name) || !support::LoadArchiveFile(name.c_str(), &text, &size)) {
        ReportDefinitionError(sink, 0, "cannot read the definition file %s (error %u)", name.c_str(),
                              support::GetLastErrorCode());
        return false;
    }
    // Memory from the archive has its own release function. The owner calls it also when an
    // exception leaves `ReadStatements`.
    std::unique_ptr<char, void (*)(void*)> owned(text, support::FreeFileData);
    ReadStatements(text, name, strings, definitions, sink);
    // True means that the text was loaded; a statement that failed has only ended the reading
    // early.
    return true;
}

// Included definitions served the file that included them and go once it is read.
bool DropIncludedDefinition(DefinitionTable::Table::Node& entry, void*, DefinitionErrorSink&, void* const table) {
    if (entry.value->included) static_cast<DefinitionTable*>(table)->Entries().DeleteNode(&entry);
    return true;
}

}  // namespace

// Refuses names with a leading slash or backslash, names with a colon, such as a drive letter, and
// names with a part that is exactly "..". So "ui/../x" is refused while "ui/a..b" passes.
bool IsDataFileName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    // `<=` lets an empty last part through once: for "ui/" `start` becomes 3, the size, then 4,
    // and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> SplitDefinitionList(const char* text, DefinitionErrorSink& sink) {
    std::vector<std::string> files;
    if (text == nullptr) return files;
    while (*text != '\0') {
        const std::size_t length = std::strcspn(text, names::kListSeparators);
        std::string entry(text, length);
        text += length;
        // Skips a whole run of separators, so empty entries between them cost nothing and the loop
        // always moves on.
        text += std::strspn(text, names::kListSeparators);
        const std::size_t first = entry.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        // Cuts blanks at both ends: for "  ab " the first kept character is 2 and the last 3,
        // which gives a length of 2. The `continue` above has already dropped entries of blanks
        // only, for which there would be no last one.
        entry = entry.substr(first, entry.find_last_not_of(" \t") - first + 1);
        if (entry.size() > kFileNameLimit || !IsDataFileName(entry)) {
            sink.Report("definition list: file name refused: %.259s", entry.c_str());
            // A refused name costs only itself; the rest of the list is still used.
            continue;
        }
        files.push_back(std::move(entry));
    }
    return files;
}

namespace {

// One load: fresh tables and load state, the text read (from memory, or the named file when
// `text` is null), the loaded callback, then the included definitions dropped.
bool RunLoad(const char* const fileName, const char* const text, DefinitionStringTable* strings,
             DefinitionTable* definitions, DefinitionErrorSink* sink) {
    if (sink == nullptr) sink = &DefaultDefinitionErrorSink();
    if (fileName == nullptr || fileName[0] == '\0') {
        sink->Report("no definition file name");
        return false;
    }
    DefinitionStringTable ownStrings;
    DefinitionTable ownDefinitions;
    if (strings == nullptr) strings = &ownStrings;
    if (definitions == nullptr) definitions = &ownDefinitions;
    // Whatever the caller's tables held is lost here. That is why `LoadDefinitionFiles` passes
    // fresh ones and merges afterwards.
    strings->Clear();
    definitions->Clear();
    // Reset before the fields are filled, or values of an earlier load could reach this one.
    ResetDefinitionLoad();
    DefinitionLoadState& load = CurrentDefinitionLoad();
    load.fileName = std::string(fileName).substr(0, kFileNameLimit);
    load.definitions = definitions;
    load.sink = sink;
    load.active = true;
    bool read = false;
    // Memory that runs out fails this file, not the program.
    try {
        if (text != nullptr) {
            ReadStatements(text, load.fileName, *strings, *definitions, *sink);
            read = true;
        } else {
            read = ReadFileText(load.fileName, *strings, *definitions, *sink);
        }
        // Called while included definitions are still in the table; they are dropped only further
        // down.
        if (read) DefinitionFileWatchPort::Get().FileLoaded(*strings, *definitions, fileName, *sink);
    } catch (const std::bad_alloc&) {
        ReportDefinitionError(*sink, 0, "out of memory reading the definition file");
        // The tables may be half filled at this point, so they are emptied and the caller gets
        // nothing instead of a part.
        IncludeChain().clear();
        strings->Clear();
        definitions->Clear();
        read = false;
    }
    ForEachTableEntry(*definitions, &DropIncludedDefinition, sink, nullptr, definitions);
    // The state still points to the tables, which may be the local ones above, and must let go
    // before they are destroyed.
    ResetDefinitionLoad();
    return read;
}

}  // namespace

bool LoadDefinitionFile(const char* const fileName, DefinitionStringTable* const strings,
                        DefinitionTable* const definitions, DefinitionErrorSink* const sink) {
    return RunLoad(fileName, nullptr, strings, definitions, sink);
}

bool LoadDefinitionText(const char* const text, const char* const fileName, DefinitionStringTable* const strings,
                        DefinitionTable* const definitions, DefinitionErrorSink* const sink) {
    // A null text becomes an empty one, because `RunLoad` takes null to mean that the named file
    // is to be read.
    return RunLoad(fileName, text != nullptr ? text : "", strings, definitions, sink);
}

bool LoadDefinitionFiles(const char* const listFile, DefinitionStringTable* const strings,
                         DefinitionTable* const definitions, DefinitionErrorSink* sink) {
    // Comes before anything else so that type names are known even after the stores were cleared.
    RegisterBuiltInTypeNames();
    if (sink == nullptr) sink = &DefaultDefinitionErrorSink();
    if (listFile == nullptr || listFile[0] == '\0') {
        sink->Report("no definition list file name");
        return false;
    }
    char* text = nullptr;
    if (!support::LoadArchiveFile(listFile, &text, nullptr)) {
        sink->Report("cannot read the definition list %s (error %u)", listFile, support::GetLastErrorCode());
        return false;
    }
    std::vector<std::string> files;
    {
        // The inner block releases the list's text before the first file is loaded; the names are
        // copies by then.
        std::unique_ptr<char, void (*)(void*)> owned(text, support::FreeFileData);
        files = SplitDefinitionList(text, *sink);
    }
    bool result = false;
    for (const std::string& file : files) {
        DefinitionStringTable fileStrings;
        DefinitionTable fileDefinitions;
        result = LoadDefinitionFile(file.c_str(), &fileStrings, &fileDefinitions, sink);
        // A file that cannot be read is skipped and the next one is still tried.
        if (!result) continue;
        while (auto* const node = fileStrings.Entries().First()) {
            if (strings != nullptr) {
                if (strings->Find(node->Key()) != nullptr) sink->Report("%s: string %s defined again", file.c_str(), node->Key());
                strings->Add(node->Key(), std::move(node->value.value));
            }
            // Deleted also when the caller wants no strings; otherwise `First` would return the
            // same entry for ever.
            fileStrings.Entries().DeleteNode(node);
        }
        while (auto* const node = fileDefinitions.Entries().First()) {
            std::unique_ptr<DefinitionBase> definition = std::move(node->value);
            // Comes before the null test for the same reason: the `continue` must leave the table
            // one entry shorter.
            fileDefinitions.Entries().DeleteNode(node);
            if (definitions == nullptr) continue;
            if (definitions->Find(definition->Name().c_str()) != nullptr) {
                sink->Report("%s: definition \"%s\" defined again; the first one stays", file.c_str(),
                             definition->Name().c_str());
            }
            definitions->Add(std::move(definition));
        }
    }
    return result;
}

// Empties what outlives a single load. Type names and aliases go too, so aliases have to be
// registered again before a file that uses them is read; `LoadDefinitionFiles` brings back only
// the built-in names.
void ClearDefinitionStores() {
    ClearLayerTables();
    ClearTypeTables();
    ClearDefinitionNameTable();
    ResetDefinitionLoad();
    IncludeChain().clear();
}

}  // namespace tessera
