/*
 * Writes and reads the map script's part of a saved game. Saving is left whole to the game's
 * scripts; loading first compiles the open map's script, then hands over the program and reads the
 * part against it.
 */
#include "mapscript/map_script_saved_part.h"

#include <string>

#include "game/game.h"
#include "mapscript/map_script_names.h"
#include "mapscript/map_script_start.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "script/script_program.h"
#include "world/world_names.h"

namespace tessera {

bool WriteMapScriptPart(const Game& game, platform::objects::MemoryStream& out) {
    return game.Scripts().Save(out);
}

bool LoadMapScriptPart(Game& game, const std::span<const std::uint8_t> part) {
    std::shared_ptr<const ScriptProgram> program;
    std::string text;
    if (LoadMapScriptText(text)) {
        const std::string name =
            std::string(world_names::kMapPartBaseName) + map_script_names::kScriptPartExtension;
        program = CompileMapScript(text, name.c_str());
    }
    // Must come before Load. The program is null when the map has no script or it does not
    // compile.
    game.Scripts().SetProgramForLoad(program);
    platform::objects::MemoryStream in(part.data(), static_cast<std::uint32_t>(part.size()));
    // Bytes left over refuse the part too.
    if (game.Scripts().Load(in) && in.AtEnd()) return true;
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "saved game: the map script's part does not fit the map's script");
    return false;
}

}  // namespace tessera
