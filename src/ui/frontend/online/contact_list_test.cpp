/*
 * Checks how a contact's raw location kind and flag word become stored state, and which colour and
 * tooltip follow from it. The table test builds one entry per case through Contact and renders the
 * tooltip with the fixed vocabulary of Words, so the expected texts don't depend on definition
 * strings. The second test changes an existing entry and looks at what survives.
 */
#include "ui/frontend/online/contact_list.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using frontend::ContactListEntry;
using platform::objects::RefPtr;

RefPtr<ContactListEntry> Contact(const std::uint32_t kind, const std::uint32_t flags,
                                 const char* location = "") {
    return RefPtr<ContactListEntry>(new ContactListEntry(0, "bob", 0, kind, flags, location));
}

frontend::ContactTipWords Words() {
    // The values follow the member order of ContactTipWords; the two empty braces are the where
    // formats, filled in the loop below.
    frontend::ContactTipWords words{"Contact ", ", ",       "offline", "online", "away",
                                    "busy",     "unmarked", {},        {}};
    for (int i = 0; i < 4; ++i) {
        // Index i serves location kind i + 2: kind 2 reads "where2 %s" at index 0, kind 4 without
        // a name "where4" at index 2.
        words.whereNamed[i] = "where" + std::to_string(i + 2) + " %s";
        words.whereUnnamed[i] = "where" + std::to_string(i + 2);
    }
    return words;
}

TEST(ContactEntries, TheirStateGivesTheColourAndTheTooltip) {
    // The flags 0x07 set bits 0, 1 and 2 together: the bit-2 word wins over the bit-1 word and
    // takes the place of "online", and the set bit 0 keeps "unmarked" out.
    const struct {
        const char* what;
        std::uint32_t kind;
        std::uint32_t flags;
        const char* location;
        std::uint32_t storedKind;
        std::uint32_t colour;
        const char* tooltip;
    } cases[] = {
        {"a kind beyond 5 is no location", 9, 1, "", 0, frontend::kContactNowhereColour,
         "Contact bob, offline"},
        {"status bits 1 and 2: grey and the bit-2 word", 1, 0x07, "", 1, frontend::kContactStatusColour,
         "Contact bob, busy"},
        {"bit 0 clear adds the unmarked word", 1, 0, "", 1, frontend::kContactLocatedColour,
         "Contact bob, online, unmarked"},
        {"a channel with its name", 2, 1, "Lobby", 2, frontend::kContactLocatedColour,
         "Contact bob, online, where2 Lobby"},
        {"a game without a name", 4, 1, "", 4, frontend::kContactLocatedColour,
         "Contact bob, online, where4"},
    };
    for (const auto& c : cases) {
        const auto entry = Contact(c.kind, c.flags, c.location);
        EXPECT_EQ(entry->locationKind, c.storedKind) << c.what;
        EXPECT_EQ(frontend::ContactColour(*entry), c.colour) << c.what;
        EXPECT_EQ(frontend::ContactTooltip(*entry, Words()), c.tooltip) << c.what;
    }
}

TEST(ContactEntries, AnUpdateKeepsTheNameAndPosition) {
    // Position 3 differs from the member's default of 0, so a reset would show.
    const auto entry = RefPtr<ContactListEntry>(new ContactListEntry(3, "carol", 0, 0, 1, ""));
    entry->Update(CodeFromString("QRLX"), 2, 1, "Lobby");
    EXPECT_EQ(entry->name, "carol");
    EXPECT_EQ(entry->position, 3);
    EXPECT_EQ(entry->locationKind, 2u);
    EXPECT_EQ(entry->location, "Lobby");
}

}  // namespace
}  // namespace tessera
