/*
 * Ties three menu classes to their frame definition names: RegisterGameMenuFrames passes the
 * registry one creator per class, all made from a single template.
 */
#include "ui/game/menu/game_menu_frames.h"

#include <iterator>
#include <new>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/game/menu/game_menu.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/options_menu.h"
#include "ui/game/menu/save_load_dialog.h"

namespace tessera {
namespace {

namespace names = game_menu_names;

template <typename Menu>
void* CreateMenuFrame(void* const parent, std::int32_t /*identifier*/, std::int32_t /*orderValue*/) {
    auto* const menu = new (std::nothrow) Menu(static_cast<Frame*>(parent));
    if (menu == nullptr) return nullptr;
    menu->AddRef();
    // The cast to Frame comes before the conversion to void pointer. GameMenu has several bases,
    // so its own address need not be that of its Frame part.
    return static_cast<Frame*>(menu);
}

}  // namespace

void RegisterGameMenuFrames() {
    static const CreatorRecord kRecords[] = {
        {names::kGameMenuDefinition, &CreateMenuFrame<GameMenu>, 0},
        {names::kSaveLoadDefinition, &CreateMenuFrame<SaveLoadDialog>, 0},
        {names::kOptionsDefinition, &CreateMenuFrame<OptionsMenu>, 0},
    };
    RegisterFrameCreators(kRecords, static_cast<int>(std::size(kRecords)));
}

}  // namespace tessera
