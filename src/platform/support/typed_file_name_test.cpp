#include "platform/support/typed_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera::platform::support {
namespace {

TEST(TypedFileName, TheLimitCountsCharactersOrBytesAndCutsOnlyBetweenCharacters) {
    const std::string umlaut = "\xC3\xA4";
    const struct {
        std::string typed;
        std::size_t limit;
        NameLength unit;
        std::string clean;
    } cases[] = {
        {"abc" + umlaut + "d", 4, NameLength::kCharacters, "abc" + umlaut},
        // The two-byte letter does not fit in the fourth byte and goes whole.
        {"abc" + umlaut + "d", 4, NameLength::kBytes, "abc"},
        {"abc" + umlaut + "d", 5, NameLength::kBytes, "abc" + umlaut},
        // The blank the cut uncovers goes too; a name that is only blanks is none.
        {"  ab cd", 3, NameLength::kCharacters, "ab"},
        {" \t ", 10, NameLength::kBytes, ""},
        // The refusal looks at what is kept: a bad character past the limit is cut away.
        {"abcd?", 4, NameLength::kBytes, "abcd"},
        {"ab?cd", 4, NameLength::kBytes, ""},
        {"game.v2", 40, NameLength::kBytes, "game.v2"},
        {"..", 40, NameLength::kBytes, ""},
        {"c:game", 40, NameLength::kCharacters, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanTypedFileName(c.typed, c.limit, c.unit), c.clean) << c.typed;
}

}  // namespace
}  // namespace tessera::platform::support
