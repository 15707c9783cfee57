/*
 * Runs a table of key, Alt and listener combinations through HotKeyOf and checks which hot key
 * each one gives.
 */
#include "ui/frontend/online/online_chat_edit_box.h"

#include <gtest/gtest.h>

#include "platform/app/input_events.h"

namespace tessera {
namespace {

TEST(OnlineChatEditBox, AltLettersAreHotKeysOnlyWithAListener) {
    const struct {
        std::uint32_t key;
        bool alt;
        bool listening;
        std::int32_t hotKey;
    } cases[] = {
        {'N', true, true, OnlineChatEditBox::kInsertName},
        {'r', true, true, OnlineChatEditBox::kWhisperBack},
        {'W', true, true, OnlineChatEditBox::kWhisperSelected},
        {'N', false, true, OnlineChatEditBox::kNoHotKey},
        // Without a listener Alt-N is edited as any key.
        {'N', true, false, OnlineChatEditBox::kNoHotKey},
        {'X', true, true, OnlineChatEditBox::kNoHotKey},
        // F1 needs no Alt, but a listener.
        {platform::app::kInterfaceKeyF1, false, true, OnlineChatEditBox::kServiceText},
        {platform::app::kInterfaceKeyF1, false, false, OnlineChatEditBox::kNoHotKey},
    };
    // A mismatch does not end the loop, so the later rows are still checked. The streamed key and
    // flags tell which row failed, since one expectation serves the whole table.
    for (const auto& c : cases)
        EXPECT_EQ(OnlineChatEditBox::HotKeyOf(c.key, c.alt, c.listening), c.hotKey)
            << char(c.key) << c.alt << c.listening;
}

}  // namespace
}  // namespace tessera
