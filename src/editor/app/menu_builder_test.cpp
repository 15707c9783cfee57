#include "editor/app/menu_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "editor/app/input_dispatcher.h"

namespace tessera {
namespace {

TEST(MenuShortcutTextTest, EveryBoundKeyReadsAsItsNameWithItsModifiers) {
    struct Case {
        std::int32_t code;
        std::uint32_t modifiers;
        const char* text;
    };
    const std::array<Case, 7> cases{{
        {'z', kModControl, "Ctrl+Z"},
        {0x40000052, kModAlt, "Alt+Up"},
        {0x40000051, kModAlt, "Alt+Down"},
        {0x4000003A, 0, "F1"},
        {127, kModShift, "Shift+Del"},
        {'[', kModControl | kModShift, "Ctrl+Shift+["},
        {0x40000100, 0, "#1073742080"},  // a key without a name still shows which one
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::array<InputBinding, 1> bindings{{{7, BindingKind::kKey, c.code, c.modifiers, 0, 0}}};
        const InputDispatcher dispatcher(bindings);
        EXPECT_EQ(ShortcutText(dispatcher, 7), c.text);
        EXPECT_EQ(ShortcutText(dispatcher, 8), "") << "an unbound command shows no shortcut";
    }
}

}  // namespace
}  // namespace tessera
