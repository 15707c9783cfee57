/*
 * Keeps console commands in a lazily created registry and runs typed lines, text blocks and files
 * against it. Files and text are split into lines that all go through RunConsoleLine, which finds
 * the command by the hash of its first token, parses the rest and calls the handler. Handlers may
 * re-enter any of this, even destroying the registry, so code that continues after a handler looks
 * the registry up again. The display functions forward to the installed hooks.
 */
#include "base/console_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "base/hash_table.h"
#include "platform/objects/command_arguments.h"
#include "platform/objects/system_services.h"
#include "platform/support/files.h"
#include "platform/support/hash.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

namespace support = platform::support;

// Typing this alone runs the last command line again.
constexpr const char* kRepeatText = "!!";
constexpr const char* kSeparators = " \t";
constexpr const char* kDefaultGroup = "General";
constexpr const char* kNothingToRepeatText = "No command to repeat.";
constexpr const char* kBadArgumentsText = "Bad arguments.";
constexpr std::size_t kCommandNameSize = 32;  // the first token is cut to 31 characters
// Ample for the longest message: 17 characters of prefix, 31 of token and the terminator make 49.
constexpr std::size_t kUnknownMessageSize = 128;
constexpr std::size_t kLineSize = 256;
// Handlers may run lines and command files of their own; a line or file that runs itself again
// (directly or through the repeat text) must still end.
constexpr int kMaxLineDepth = 16;

// Owns copies of everything the caller passed, so the caller's arrays and texts may go away after
// registration. Each array is either empty or exactly argCount long.
struct ConsoleCommand {
    int argCount = 0;
    std::vector<std::uint32_t> argTypes;    // empty when none was given
    std::vector<std::uint32_t> argOptions;  // empty when none was given
    std::vector<std::uint32_t> defaults;    // empty when none was given
    std::string name;                       // empty for commands registered by key
    // Holds the default group's name when none was given, although such a command is not entered
    // in the group table.
    std::string group;
    ConsoleCommandHandler handler = nullptr;
};

using CommandTable = HashTable<U64Key, ConsoleCommand>;
using MemberTable = HashTable<U64Key, std::string>;
using GroupTable = HashTable<NoCaseTextKey, MemberTable>;

// All console state in one object, so that resetting a single pointer returns the console to its
// initial state.
struct ConsoleRegistry {
    CommandTable commands;
    GroupTable groups;
    std::string lastLine;
    void* target = nullptr;
    ConsolePrintObserver printObserver = nullptr;
    int consoleEnabled = 0;
    int lineDepth = 0;
};

// Gives access to the pointer without creating a registry, which lets DestroyConsoleRegistry run
// when there is none.
std::unique_ptr<ConsoleRegistry>& RegistrySlot() {
    static std::unique_ptr<ConsoleRegistry> registry;
    return registry;
}

ConsoleRegistry& Registry() {
    std::unique_ptr<ConsoleRegistry>& registry = RegistrySlot();
    if (!registry) registry = std::make_unique<ConsoleRegistry>();
    return *registry;
}

std::uint64_t MakeKey(std::uint32_t low, std::uint32_t high) {
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // Low 1 and high 2 give 0x0000000200000001.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::vector<std::uint32_t> CopyArray(const std::uint32_t* values, int count) {
    if (values == nullptr || count <= 0) return {};
    return std::vector<std::uint32_t>(values, values + count);
}

// Turns an array that was not given back into the null pointer handed to the argument parser; a
// command with no arguments gives null as well.
const std::uint32_t* ArrayOrNull(const std::vector<std::uint32_t>& values) {
    return values.empty() ? nullptr : values.data();
}

void Register(std::uint64_t key, const char* name, int argCount, const std::uint32_t* argTypes,
              const std::uint32_t* argOptions, ConsoleCommandHandler handler, const std::uint32_t* defaults,
              const char* group) {
    ConsoleRegistry& registry = Registry();
    // A negative count is stored as 0, so the parser is never given a negative number of
    // arguments.
    if (argCount < 0) argCount = 0;
    const bool hasGroup = group != nullptr && group[0] != '\0';

    // Inserts without looking for the key first: a repeated name gets a node of its own, and the
    // earlier command stays in the table.
    CommandTable::Node* const node = registry.commands.Insert(key);
    if (node == nullptr) return;
    ConsoleCommand& command = node->value;
    command.argCount = argCount;
    command.argTypes = CopyArray(argTypes, argCount);
    command.argOptions = CopyArray(argOptions, argCount);
    command.defaults = CopyArray(defaults, argCount);
    command.name = name != nullptr ? name : "";
    command.group = hasGroup ? group : kDefaultGroup;
    command.handler = handler;

    if (!hasGroup) return;
    GroupTable::Node* groupNode = registry.groups.Find(group);
    if (groupNode == nullptr) groupNode = registry.groups.Insert(group);
    if (groupNode == nullptr) return;
    MemberTable& members = groupNode->value;
    // Members are unique by key, so registering a name twice in one group leaves one entry, with
    // the name from the first registration.
    if (members.Find(key) == nullptr) members.Insert(key, command.name);
}

void RemoveFromGroup(ConsoleRegistry& registry, const ConsoleCommand& command, std::uint64_t key) {
    GroupTable::Node* const groupNode = registry.groups.Find(command.group.c_str());
    if (groupNode == nullptr) return;
    // Find may return null, for instance when the key is not a member, so DeleteNode has to accept
    // null.
    groupNode->value.DeleteNode(groupNode->value.Find(key));
}

void RunText(const std::string& text, int echo) {
    std::size_t start = 0;
    // Each pass handles one line, possibly empty. In "a\r\nb" the passes see "a", the empty piece
    // between the two line end characters, then "b"; start becomes 5, past the size of 4, and the
    // loop ends. Treating both characters as line ends covers either style, since empty pieces are
    // skipped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Only the very first character marks a comment; a line with a space before the ";" is run
        // as a command.
        if (!line.empty() && line[0] != '/' && line[0] != ';') {
            if (echo != 0) ConsolePrint(line.c_str(), 1);
            RunConsoleLine(line.c_str());
        }
        start = end + 1;
    }
}

// Counts the nesting of RunConsoleLine. The registry may be destroyed by a handler, so the
// counter is looked up again on the way out.
struct LineDepthGuard {
    LineDepthGuard() { ++Registry().lineDepth; }
    ~LineDepthGuard() {
        int& depth = Registry().lineDepth;
        // A registry created anew after a handler destroyed the old one starts at 0, and the count
        // must not drop below that.
        if (depth > 0) --depth;
    }
    LineDepthGuard(const LineDepthGuard&) = delete;
    LineDepthGuard& operator=(const LineDepthGuard&) = delete;
};

}  // namespace

void RegisterConsoleCommand(const char* name, int argCount, const std::uint32_t* argTypes,
                            const std::uint32_t* argOptions, ConsoleCommandHandler handler,
                            const std::uint32_t* defaults, const char* group) {
    if (name == nullptr) return;
    // The whole name is hashed here, while a typed name is cut to 31 characters before hashing, so
    // a name must fit that length to be found from a line.
    Register(support::HashString64(name), name, argCount, argTypes, argOptions, handler, defaults, group);
}

void RegisterConsoleCommandByKey(int argCount, const std::uint32_t* argTypes, std::uint32_t keyLow,
                                 std::uint32_t keyHigh, const std::uint32_t* argOptions,
                                 ConsoleCommandHandler handler, const std::uint32_t* defaults,
                                 const char* group) {
    Register(MakeKey(keyLow, keyHigh), nullptr, argCount, argTypes, argOptions, handler, defaults, group);
}

void UnregisterConsoleCommands(ConsoleCommandHandler handler) {
    ConsoleRegistry& registry = Registry();
    CommandTable::Node* node = registry.commands.First();
    while (node != nullptr) {
        // Fetched before the deletion, because the node can no longer be used to step on
        // afterwards.
        CommandTable::Node* const next = registry.commands.Next(node);
        if (node->value.handler == handler) {
            // Has to come before DeleteNode, since it reads the group and key out of the node.
            RemoveFromGroup(registry, node->value, node->Key());
            registry.commands.DeleteNode(node);
        }
        node = next;
    }
}

void UnregisterConsoleCommand(const char* name) {
    if (name == nullptr) return;
    CommandTable& commands = Registry().commands;
    commands.DeleteNode(commands.Find(support::HashString64(name)));
}

void RemoveAllConsoleCommands() {
    // Only the two tables are emptied; the last line, target, observer and nesting count stay.
    ConsoleRegistry& registry = Registry();
    registry.commands.RemoveAll();
    registry.groups.RemoveAll();
}

void DestroyConsoleRegistry() {
    // References obtained from Registry() earlier are dead after this and must not be used again.
    RegistrySlot().reset();
}

int RunConsoleLine(const char* line) {
    if (line == nullptr) return 0;
    ConsoleRegistry& registry = Registry();
    // Checked before the guard counts this line. The sixteenth nested line sees 15 and runs,
    // raising the count to 16; a seventeenth is refused without a message.
    if (registry.lineDepth >= kMaxLineDepth) return 0;
    const LineDepthGuard depth;
    std::string current = line;
    // The comparison is exact, so the repeat text followed by a space is looked up as an ordinary
    // command name. The stored line takes its place in current, which keeps the repeat text itself
    // from becoming the last line.
    if (current == kRepeatText) {
        if (registry.lastLine.empty()) {
            ConsolePrint(kNothingToRepeatText, 0);
            return 0;
        }
        current = registry.lastLine;
    }

    // The cursor points into current and moves past the name, leaving the arguments for the
    // parser. For that reason current must not change until parsing is done.
    const char* cursor = current.c_str();
    char token[kCommandNameSize];
    support::StrTokenize(&cursor, token, sizeof token, kSeparators);
    // A blank line ends quietly: no message, and the last line is kept.
    if (token[0] == '\0') return 0;

    const CommandTable::Node* const node = registry.commands.Find(support::HashString64(token));
    if (node == nullptr) {
        char message[kUnknownMessageSize];
        support::StrPrintF(message, sizeof message, "Unknown command: %s", token);
        ConsolePrint(message, 0);
        return 0;
    }

    const ConsoleCommand& command = node->value;
    platform::objects::CommandArguments args;
    if (!platform::objects::ParseCommandArguments(
            cursor, kSeparators, command.argCount, ArrayOrNull(command.argTypes),
            ArrayOrNull(command.argOptions), ArrayOrNull(command.defaults), &args)) {
        ConsolePrint(kBadArgumentsText, 0);
        return 0;
    }
    // The handler may register or remove commands, this one included: nothing of the node is
    // used after the call.
    const ConsoleCommandHandler handler = command.handler;
    if (handler != nullptr) handler(args);

    // Only the stored copy is cut, to 255 characters; the handler has already had the full line.
    // Repeating a longer line therefore runs the shortened text.
    if (current.size() > kLineSize - 1) current.resize(kLineSize - 1);
    // Saved after the handler, so a repeat issued from inside it refers to the line before this
    // one, and an outer line overwrites what its nested lines saved. Unknown commands and bad
    // arguments return earlier and leave the previous line repeatable. The registry is looked up
    // again because the handler may have destroyed it.
    Registry().lastLine = current;
    return 1;
}

void RunConsoleText(const char* text, std::size_t length, int echo) {
    if (text == nullptr) return;
    // The text ends at its first zero byte, as a loaded file's terminator would end it.
    std::size_t used = 0;
    while (used < length && text[used] != '\0') ++used;
    RunText(std::string(text, used), echo);
}

void RunConsoleFile(const char* fileName, int echo) {
    char* data = nullptr;
    std::size_t size = 0;
    if (fileName == nullptr || !support::LoadFile(fileName, &data, &size)) return;
    // Copied before running: a command may load files of its own.
    std::string text(data, size);
    // The loaded buffer is released before any line runs, so nested files do not pile up loaded
    // buffers on top of their text copies.
    support::FreeFileData(data);
    RunConsoleText(text.data(), text.size(), echo);
}

void ConsolePrint(const char* text, int kind) {
    // The system shows no console feedback; only an observer (tests) sees it.
    const ConsolePrintObserver observer = Registry().printObserver;
    if (observer != nullptr) observer(text, kind);
}

void SetConsolePrintObserver(ConsolePrintObserver observer) {
    Registry().printObserver = observer;
}

void SetConsoleTarget(void* target) {
    Registry().target = target;
    // The flag is inverted: 1 reports that there is no target, 0 that there is one.
    platform::objects::SetConsoleWithoutTarget(target == nullptr ? 1 : 0);
}

void* GetConsoleTarget() {
    return Registry().target;
}

void ClearConsoleTarget() {
    SetConsoleTarget(nullptr);
}

void StartDisplayHooks(int enableConsole) {
    ConsoleRegistry& registry = Registry();
    DisplayHookPort::Get().RegisterDisplayEventHandlers();
    registry.consoleEnabled = enableConsole;
    DisplayHookPort::Get().CreateDefaultFonts();
}

void StopDisplayHooks() {
    ConsoleRegistry& registry = Registry();
    // Runs only if StartDisplayHooks was given a nonzero flag; otherwise the commands stay
    // registered after the hooks stop.
    if (registry.consoleEnabled != 0) RemoveAllConsoleCommands();
    DisplayHookPort::Get().UnregisterDisplayEventHandlers();
    DisplayHookPort::Get().ReleaseDefaultFonts();
}

void DrawFrameNow() {
    DisplayHookPort::Get().RenderFrame();
}

}  // namespace tessera
