/*
 * These tests pin down how KeyValueStore reads, looks up, changes and writes section/key/value
 * text. Most of them build a store through Parsed or CreateKeyValueStore, act on it, and compare
 * it either value by value or through Dump, which flattens the whole store into one string.
 * Parsing is driven by a table of text and expected dump, so a new format rule needs just one more
 * row. The file tests work in a TestTempDir and save, load and compare, which ties the writer to
 * the reader: what Save accepts must come back through Load, apart from the values the format
 * cannot escape.
 */
#include "base/key_value_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
using platform::support::TestTempDir;

// Every section, key and value in store order: "[A] k=<1><2> | [B] ...".
std::string Dump(const KeyValueStore& store) {
    // The store's callbacks are plain function pointers, so the lambdas cannot capture anything.
    // Everything they need travels through the user pointer in this one struct.
    struct Context {
        const KeyValueStore* store;
        std::string out;
        const char* section;
    } context{&store, {}, nullptr};
    store.ForEachSection(
        [](const char* section, void* user) {
            auto& c = *static_cast<Context*>(user);
            if (!c.out.empty()) c.out += " | ";
            c.out += "[" + std::string(section) + "]";
            // The key callback is given the key but not its section, so the current section is
            // kept here before the nested walk starts. FindValue needs it.
            c.section = section;
            c.store->ForEachKey(
                section,
                [](const char* key, const char*, void* user) {
                    auto& c = *static_cast<Context*>(user);
                    c.out += " " + std::string(key) + "=";
                    // The first null ends the list. An empty value is a non-null pointer to "", so
                    // it does not stop the loop and shows up as <>.
                    for (int i = 0; const char* v = c.store->FindValue(c.section, key, i); ++i) {
                        c.out += "<" + std::string(v) + ">";
                    }
                },
                user);
        },
        &context);
    return context.out;
}

// Text goes in with its explicit length, so a zero byte inside it reaches the parser instead of
// ending the input early.
RefPtr<KeyValueStore> Parsed(const std::string& text) {
    auto store = CreateKeyValueStore();
    store->Parse(text.data(), text.size());
    return store;
}

// One parser row. The text is a std::string rather than a char pointer because one case holds a
// zero byte; the name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct ParseCase {
    const char* name;
    std::string text;
    const char* dump;
};

class KeyValueParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyValueParseTest, ReadsTheFileFormat) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Dump(*Parsed(c.text)), c.dump);
}

// Some rows worth tracing: "=a=b" gives key "=a" and value "b", because the search for '=' starts
// after the first character, and for the same reason a lone "=" has no separator and is ignored.
// "k=a," gives one value but "k=," gives one empty value, since a single empty item at the line's
// end is dropped. In ZeroByteEndsText the length 14 is needed to keep the bytes after the zero;
// the value stops at "a", the rest of that line is lost, and the next line is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueParseTest,
    ::testing::Values(
        ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[A]\nk=1\n", "[A] k=<1>"},
        ParseCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", ""},
        ParseCase{"SectionReopenedAddsToIt", "[A]\nk=1\n[B]\nx=y\n[A]\nk=2\n", "[A] k=<1><2> | [B] x=<y>"},
        ParseCase{"EntryBeforeAnyHeaderIgnored", "k=1\n[A]\nj=2\n", "[A] j=<2>"},
        ParseCase{"IndentedHeaderIsAKeyLineWithoutEquals", "[A]\n [B]\nk=1\n", "[A] k=<1>"},
        ParseCase{"UnterminatedHeaderKeepsPreviousSection", "[A]\n[B\nk=1\n", "[A] k=<1>"},
        ParseCase{"TextAfterBracketIgnored", "[A] tail=1\nk=1\n", "[A] k=<1>"},
        ParseCase{"EmptySectionName", "[]\nk=1\n", "[] k=<1>"},
        ParseCase{"CommentLine", "[A]\n//k=1\nj=2\n", "[A] j=<2>"},
        ParseCase{"SingleSlashIsAKey", "[A]\n/k=1\n", "[A] /k=<1>"},
        ParseCase{"CommentMarkerNotInFirstColumn", "[A]\n //k=1\n", "[A]  //k=<1>"},
        ParseCase{"LineWithoutEqualsIgnored", "[A]\nnothing here\nk=1\n", "[A] k=<1>"},
        ParseCase{"EmptyValueCreatesNothing", "[A]\nk=\nj=1\n", "[A] j=<1>"},
        ParseCase{"LoneCommaIsOneEmptyValue", "[A]\nk=,\n", "[A] k=<>"},
        ParseCase{"CommaList", "[A]\nk=a,b\n", "[A] k=<a><b>"},
        ParseCase{"LongListKeepsEveryValue", "[A]\nk=1,2,3,4,5,6\nk=7\n", "[A] k=<1><2><3><4><5><6><7>"},
        ParseCase{"EmptyMiddleItem", "[A]\nk=a,,b\n", "[A] k=<a><><b>"},
        ParseCase{"TrailingCommaDropped", "[A]\nk=a,\n", "[A] k=<a>"},
        ParseCase{"QuotedItemKeepsComma", "[A]\nk=\"a,b\"\n", "[A] k=<a,b>"},
        ParseCase{"QuotedItemThenItem", "[A]\nk=\"x,y\",z\n", "[A] k=<x,y><z>"},
        ParseCase{"QuotedItemDirectlyFollowed", "[A]\nk=\"x\"y\n", "[A] k=<x><y>"},
        ParseCase{"UnclosedQuoteRunsToEnd", "[A]\nk=\"a,b\n", "[A] k=<a,b>"},
        ParseCase{"BlanksAreKept", "[A]\nk = v \n", "[A] k =< v >"},
        ParseCase{"FurtherEqualsBelongToValue", "[A]\nk=a=b\n", "[A] k=<a=b>"},
        ParseCase{"FirstCharacterBelongsToTheKeyEvenWhenEquals", "[A]\n=a=b\n=\nk=1\n", "[A] =a=<b> k=<1>"},
        ParseCase{"CrLfLineEnds", "[A]\r\nk=1\r\n\r\nj=2\r\n", "[A] k=<1> j=<2>"},
        ParseCase{"CrLineEnds", "[A]\rk=1\rj=2", "[A] k=<1> j=<2>"},
        ParseCase{"LastLineWithoutLineEnd", "[A]\nk=1", "[A] k=<1>"},
        ParseCase{"KeysCaseInsensitive", "[A]\nKey=1\n[a]\nKEY=2\n", "[A] Key=<1><2>"},
        ParseCase{"ZeroByteEndsText", std::string("[A]\nk=a\0b\nj=2\n", 14), "[A] k=<a> j=<2>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreTest, LookupsIgnoreLetterCaseAndIndexOutOfRange) {
    const auto store = Parsed("[Units]\nSpeed=1,2\n");
    EXPECT_STREQ(store->FindValue("UNITS", "speed", 1), "2");
    EXPECT_EQ(store->FindValue("Units", "Speed", 2), nullptr);
    EXPECT_EQ(store->FindValue("Units", "Speed", -1), nullptr);
    EXPECT_EQ(store->FindValue("Other", "Speed", 0), nullptr);
    EXPECT_TRUE(store->HasSection("units"));
    // A name must match in full: "Unit" is only the beginning of "Units".
    EXPECT_FALSE(store->HasSection("Unit"));
    EXPECT_EQ(store->GetValueCount("units", "SPEED"), 2);
    EXPECT_EQ(store->GetValueCount("units", "missing"), 0);
    EXPECT_EQ(store->FindValueIndex("Units", "Speed", "2"), 1);
    EXPECT_EQ(store->FindValueIndex("Units", "Speed", "3"), -1);
    EXPECT_EQ(store->FindValueIndex("Units", "None", "1"), -1);
}

// The keys are written as b then a, so alphabetical order would give a different string. Section T
// checks that the walk stays inside the section asked for.
TEST(KeyValueStoreTest, ForEachKeyGivesFirstValueInCreationOrder) {
    const auto store = Parsed("[S]\nb=1,2\na=3\n[T]\nz=0\n");
    std::string seen;
    store->ForEachKey(
        "s",
        [](const char* key, const char* value, void* user) {
            *static_cast<std::string*>(user) += std::string(key) + ":" + value + ";";
        },
        &seen);
    EXPECT_EQ(seen, "b:1;a:3;");
    std::string none;
    // This callback leaves a mark if it is called even once, so an empty string proves that a
    // missing section calls nothing.
    store->ForEachKey(
        "missing", [](const char*, const char*, void* user) { *static_cast<std::string*>(user) = "x"; },
        &none);
    EXPECT_EQ(none, "");
}

struct IntCase {
    const char* text;
    std::int32_t expected;
};

TEST(KeyValueStoreTest, GetIntReadsCodesAndPrefixedNumbers) {
    // Code characters are packed from the left, one byte each: 'AB is 0x41 * 256 + 0x42 = 0x4142.
    // A second apostrophe ends the code and a fifth character is ignored. Numbers stop at the
    // first character that does not fit, so "12abc" is 12 and "abc" is 0.
    const IntCase cases[] = {
        {"'A", 65},
        {"'ABCD", 0x41424344},
        {"'AB", 0x4142},
        {"'AB'CD", 0x4142},
        {"'ABCDE", 0x41424344},
        {"'", 0},
        {"0x10", 16},
        {"0X1f", 31},
        {"010", 8},
        {"12abc", 12},
        {"-5", -5},
        {"  7", 7},
        {"-0x10", -16},
        {"abc", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const IntCase& c : cases) {
        // A new store for each row keeps the tested text at index 0; in a shared store AddText
        // would append it behind the earlier ones.
        const auto store = CreateKeyValueStore();
        store->AddText("S", "k", c.text);
        // Starting at -1, which no row expects, shows that GetInt really wrote the result, above
        // all where 0 is expected. The return value reports that the value exists, not that it is
        // a number, so "abc" still returns true.
        std::int32_t out = -1;
        EXPECT_TRUE(store->GetInt("S", "k", out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(KeyValueStoreTest, TypedReadsOfValuesAndIndices) {
    // 9000000000 lies beyond the 32-bit maximum of 2147483647, so it comes back whole only if
    // GetInt64 never narrows it.
    const auto store = Parsed("[S]\nf=2.5,-1e3\nb=TRUE,yes,false\nbig=9000000000\nt=abcdef\n");
    float f = 0;
    EXPECT_TRUE(store->GetFloat("S", "f", f, 1));
    EXPECT_EQ(f, -1000.0f);
    EXPECT_TRUE(store->GetReal("S", "f", f));
    EXPECT_EQ(f, 2.5f);
    bool b = false;
    EXPECT_TRUE(store->GetBool("S", "b", b, 0));
    EXPECT_TRUE(b);
    // The value "yes" exists, so the call returns true, but it is not the true text and reads as
    // false. Since b was true before, the read must have overwritten it.
    EXPECT_TRUE(store->GetBool("S", "b", b, 1));
    EXPECT_FALSE(b);
    std::int64_t big = 0;
    EXPECT_TRUE(store->GetInt64("S", "big", big));
    EXPECT_EQ(big, 9000000000LL);
    // Four bytes hold three characters and the terminator, so "abcdef" becomes "abc". Cutting does
    // not count as failure.
    char buffer[4] = "xyz";
    EXPECT_TRUE(store->GetText("S", "t", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "abc");
}

// Each read sets its out value to the default before it looks, so a miss never leaves garbage.
TEST(KeyValueStoreTest, MissingValuesGiveDefaults) {
    const auto store = Parsed("[S]\nk=1\n");
    // In order: an index past the last value, an unknown key, an unknown section, a null section
    // and a null key. All must behave as an ordinary miss.
    const struct {
        const char* section;
        const char* key;
        int index;
    } misses[] = {{"S", "k", 1}, {"S", "x", 0}, {"T", "k", 0}, {nullptr, "k", 0}, {"S", nullptr, 0}};
    for (const auto& m : misses) {
        // Every variable starts with something other than its default, so a read that returned
        // without writing would be noticed.
        std::int32_t i = 7;
        std::int64_t i64 = 7;
        float f = 7;
        float r = 7;
        bool b = true;
        char text[8] = "garbage";
        EXPECT_FALSE(store->GetInt(m.section, m.key, i, m.index));
        EXPECT_FALSE(store->GetInt64(m.section, m.key, i64, m.index));
        EXPECT_FALSE(store->GetFloat(m.section, m.key, f, m.index));
        EXPECT_FALSE(store->GetReal(m.section, m.key, r, m.index));
        EXPECT_FALSE(store->GetBool(m.section, m.key, b, m.index));
        EXPECT_FALSE(store->GetText(m.section, m.key, text, sizeof(text), m.index));
        EXPECT_EQ(i, 0);
        EXPECT_EQ(i64, 0);
        EXPECT_EQ(f, 0.0f);
        EXPECT_EQ(r, 0.0f);
        EXPECT_FALSE(b);
        EXPECT_STREQ(text, "");
    }
}

TEST(KeyValueStoreTest, SetReplacesEveryValueAddAppends) {
    const auto store = Parsed("[S]\nk=1,2\n");
    // The list 1,2 shrinks to the single value 5; the additions below then go behind it.
    store->SetInt("S", "k", 5);
    EXPECT_EQ(store->GetValueCount("S", "k"), 1);
    EXPECT_STREQ(store->FindValue("S", "k", 0), "5");
    store->AddBool("S", "k", true);
    store->AddInt64("S", "k", -9000000000LL);
    EXPECT_EQ(Dump(*store), "[S] k=<5><true><-9000000000>");
    // Setting a key that does not exist yet creates both the section and the key.
    store->SetBool("new", "flag", false);
    EXPECT_STREQ(store->FindValue("NEW", "FLAG", 0), "false");
}

// Replacing a key by its own current text: the text must survive its old copy being released.
TEST(KeyValueStoreTest, SetTextWithItsOwnValueKeepsIt) {
    // The text starts out in a store filled by Parse here and in one filled by SetText below, so
    // both ways of storing a value are covered.
    const auto fromFile = Parsed("[S]\nk=keep me\n");
    fromFile->SetText("S", "k", fromFile->FindValue("S", "k", 0));
    EXPECT_STREQ(fromFile->FindValue("S", "k", 0), "keep me");

    const auto added = CreateKeyValueStore();
    added->SetText("S", "k", "first value");
    // Each round passes in a pointer to the text that the same call is about to replace.
    for (int i = 0; i < 3; ++i) added->SetText("S", "k", added->FindValue("S", "k", 0));
    // A further addition gives the store a chance to reuse released memory; a value still pointing
    // there could then read back changed.
    added->AddText("S", "other", "x");
    EXPECT_STREQ(added->FindValue("S", "k", 0), "first value");
}

// Released values give their pool blocks back, so a value set over and over does not grow the
// store without bound.
TEST(KeyValueStoreTest, RepeatedReplacementReusesPoolBlocks) {
    const auto store = CreateKeyValueStore();
    // The digits of 0 to 19999 alone come to 88,890 bytes, far above the 12,288 allowed below, so
    // the limit holds only if released space is used again.
    for (int i = 0; i < 20000; ++i) store->SetInt("S", "counter", i);
    EXPECT_STREQ(store->FindValue("S", "counter", 0), "19999");
    EXPECT_LE(store->PoolCapacity(), 3u * 4096u);
}

TEST(KeyValueStoreTest, LoadAddsToStoreAndFailsCleanly) {
    TestTempDir dir;
    const std::string first = dir.Write("one.txt", "[A]\nk=1\n");
    const std::string second = dir.Write("two.txt", "[A]\nk=2\n[B]\nj=3\n");
    const auto store = CreateKeyValueStore();
    EXPECT_TRUE(store->Load(first.c_str()));
    EXPECT_TRUE(store->Load((second + " \t\n").c_str(), true));  // trailing white space stripped
    // The second load appended 2 to the existing key k and created B after A, so loading merges
    // and does not replace.
    EXPECT_EQ(Dump(*store), "[A] k=<1><2> | [B] j=<3>");
    EXPECT_FALSE(store->Load((dir / "missing.txt").c_str()));
    EXPECT_FALSE(store->Load(nullptr));
    EXPECT_EQ(Dump(*store), "[A] k=<1><2> | [B] j=<3>");
}

// Binary mode keeps line ends exactly as they are on disk. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(KeyValueStoreTest, SaveThenLoadGivesTheSameStore) {
    TestTempDir dir;
    const std::string path = dir / "saved.txt";
    const auto store = CreateKeyValueStore();
    const std::string longValue(1000, 'v');
    const std::string longKey(400, 'k');
    const std::string longSection(300, 's');
    store->AddText("Text", "plain", "hello world ");
    store->AddText("Text", "comma", "a,b");
    // The key now holds "a,b" and "c". An unquoted comma splits items, so the first value survives
    // the trip only if it is written in quotes.
    store->AddText("Text", "comma", "c");
    store->AddText("Text", "quoteInside", "say \"hi\"");
    store->AddText("Text", "equals", "x=y");
    store->AddText("Text", "list", "");
    store->AddText("Text", "list", "second");
    // An empty value at the end of a list, or alone, reads back too.
    store->AddText("Text", "endsEmpty", "first");
    // Written as "first," this list would read back with one value, because the reader drops one
    // empty item at the end. The extra comma, "first,,", keeps the second.
    store->AddText("Text", "endsEmpty", "");
    store->AddText("Text", "onlyEmpty", "");
    store->AddText("Text", longKey.c_str(), longValue.c_str());
    store->AddText(longSection.c_str(), "k", "v");
    store->AddInt("Numbers", "int", INT32_MIN);
    store->AddInt64("Numbers", "int64", INT64_MAX);
    // The decimal text must carry enough digits to give back the identical float, also near both
    // ends of the normal range.
    store->AddFloat("Numbers", "float", 0.1f);
    store->AddFloat("Numbers", "float", 3.4028235e38f);
    store->AddFloat("Numbers", "float", 1.17549435e-38f);
    store->AddReal("Numbers", "real", 1.0f / 3.0f);
    store->AddBool("Numbers", "bool", true);
    store->AddText("", "emptySection", "1");
    ASSERT_TRUE(store->Save(path.c_str()));

    const auto loaded = CreateKeyValueStore();
    ASSERT_TRUE(loaded->Load(path.c_str()));
    EXPECT_EQ(Dump(*loaded), Dump(*store));
    // Values are not cut at any length.
    EXPECT_STREQ(loaded->FindValue("Text", longKey.c_str(), 0), longValue.c_str());
    // The dumps compare only texts. These reads compare the numbers exactly, without tolerance, so
    // a lost digit in the written text would fail here.
    float f = 0;
    ASSERT_TRUE(loaded->GetFloat("Numbers", "float", f, 0));
    EXPECT_EQ(f, 0.1f);
    ASSERT_TRUE(loaded->GetFloat("Numbers", "float", f, 1));
    EXPECT_EQ(f, 3.4028235e38f);
    ASSERT_TRUE(loaded->GetFloat("Numbers", "float", f, 2));
    EXPECT_EQ(f, 1.17549435e-38f);
    ASSERT_TRUE(loaded->GetReal("Numbers", "real", f));
    EXPECT_EQ(f, 1.0f / 3.0f);
    std::int64_t big = 0;
    ASSERT_TRUE(loaded->GetInt64("Numbers", "int64", big));
    EXPECT_EQ(big, INT64_MAX);
}

// The format has no escapes: these values are written as they stand and read back otherwise.
TEST(KeyValueStoreTest, SaveWritesUnescapableValuesAsTheyStand) {
    TestTempDir dir;
    // In the first row the leading quote opens a quoted item that ends at the next quote, and the
    // remaining " start" becomes a second item. In the second row the quote is not the first
    // character, so it is ordinary text and the comma splits the value.
    const struct {
        const char* value;
        const char* readBack;
    } cases[] = {
        {"\"quoted\" start", "<quoted>< start>"},
        {"both \" and , here", "<both \" and >< here>"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / "odd.txt";
        const auto store = CreateKeyValueStore();
        store->AddText("S", "k", c.value);
        // A second key shows that the oddly read line does not disturb the one after it.
        store->AddText("S", "after", "1");
        ASSERT_TRUE(store->Save(path.c_str())) << c.value;
        EXPECT_NE(ReadFile(path).find(std::string("k=") + c.value + "\n"), std::string::npos) << c.value;
        const auto loaded = CreateKeyValueStore();
        ASSERT_TRUE(loaded->Load(path.c_str()));
        const std::string expected =
            *c.readBack ? std::string("[S] k=") + c.readBack + " after=<1>" : "[S] after=<1>";
        EXPECT_EQ(Dump(*loaded), expected) << c.value;
    }
}

// A piece the reader would cut or misread fails the save, and the last good file stays.
TEST(KeyValueStoreTest, SaveRefusesPiecesThatCannotReadBack) {
    TestTempDir dir;
    const std::string path = dir / "kept.txt";
    {
        const auto good = CreateKeyValueStore();
        good->AddText("S", "k", "v");
        ASSERT_TRUE(good->Save(path.c_str()));
    }
    const std::string goodFile = ReadFile(path);
    // What the reader would make of some rows: "k=x" with value v becomes key k with value "x=v";
    // an empty key gives "=v", a line with no usable separator; "Bad]Name" becomes section Bad.
    // Line ends would break the piece in two.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "k", "line\nbreak"},
        {"S", "k", "carriage\rreturn"},
        {"S", "k=x", "v"},
        {"S", "", "v"},
        {"S", "[looks like a header", "v"},
        {"S", "//looks like a comment", "v"},
        {"S", "new\nline", "v"},
        {"Bad]Name", "k", "v"},
        {"Bad\nName", "k", "v"},
    };
    for (const auto& c : cases) {
        const auto store = CreateKeyValueStore();
        // A valid entry comes first, so the refusal is also tested when the store holds something
        // that could be written. The old file must still be untouched.
        store->AddText("First", "ok", "1");
        store->AddText(c.section, c.key, c.value);
        EXPECT_FALSE(store->Save(path.c_str())) << c.section << " / " << c.key << " / " << c.value;
        EXPECT_EQ(ReadFile(path), goodFile);
    }
    // This store holds nothing that would be refused, so the failures come from the path alone: a
    // missing folder, then a null name.
    const auto store = CreateKeyValueStore();
    store->AddText("S", "k", "v");
    EXPECT_FALSE(store->Save((dir / "no/such/folder/file.txt").c_str()));
    EXPECT_FALSE(store->Save(nullptr));
}

}  // namespace
}  // namespace tessera
