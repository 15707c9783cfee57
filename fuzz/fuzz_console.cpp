// Console command lines and command files: the first byte picks a line (even) or a file (odd);
// the rest is the input. A handful of commands of every argument kind stand registered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/console_commands.h"
#include "base/message_log.h"
#include "platform/objects/command_arguments.h"

namespace {

using namespace tessera;
namespace objects = platform::objects;

int Touch(const objects::CommandArguments& args) {
    // Read every slot and text the parser produced.
    volatile std::uint32_t sink = 0;
    for (std::size_t i = 0; i < args.slots.size(); ++i) {
        sink = sink + args.slots[i];
        const char* const text = args.Text(i);
        for (const char* p = text; *p != '\0'; ++p) sink = sink + static_cast<unsigned char>(*p);
    }
    return 1;
}

int Nested(const objects::CommandArguments& args) {
    // A command that runs a line of its own, as command files do.
    if (!args.slots.empty()) RunConsoleLine(args.Text(0));
    return 1;
}

void RegisterCommands() {
    static const std::uint32_t kInts[] = {objects::kArgInteger, objects::kArgInteger};
    static const std::uint32_t kMixed[] = {objects::kArgFloat, objects::kArgText,
                                           objects::kArgOptionalInteger};
    static const std::uint32_t kFixed[] = {objects::kArgFixed};
    static const std::uint32_t kFixedDefault[] = {3};
    static const std::uint32_t kOptionalDefault[] = {0, 0, 0xFFFFFFFFu};
    static const std::uint32_t kText[] = {objects::kArgText};
    RegisterConsoleCommand("give", 2, kInts, nullptr, Touch, nullptr, "cheats");
    RegisterConsoleCommand("cast", 3, kMixed, nullptr, Touch, kOptionalDefault, "debug");
    RegisterConsoleCommand("flag", 1, kFixed, nullptr, Touch, kFixedDefault, nullptr);
    RegisterConsoleCommand("give", 0, nullptr, nullptr, Touch, nullptr, "shadow");
    RegisterConsoleCommand("run", 1, kText, nullptr, Nested, nullptr, "debug");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        SetMessageLogEnabled(0);
        RegisterCommands();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const bool asFile = (data[0] & 1) != 0;
    const char* const text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    if (asFile) {
        RunConsoleText(text, length, data[0] & 2);
    } else {
        const std::string line(text, length);
        RunConsoleLine(line.c_str());
    }
    return 0;
}
