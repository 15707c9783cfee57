// The change file of a map: the store's bytes, and the files it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "objectdata/object_data_fixture.h"
#include "objectdata/object_mod_store.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

using Bytes = std::vector<std::uint8_t>;

// Little-endian pieces of a hand-written file.
class FileBytes {
  public:
    // Appends the lowest byte first, so 7 becomes 07 00 00 00. The cast to unsigned makes the
    // shifts work on the plain bit pattern, and -1 gives four FF bytes. Returning the object lets
    // a whole file be written as one chain.
    FileBytes& Int(const std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // Appends exactly four bytes in reading order and no terminator, so the text must be at least
    // four characters long.
    FileBytes& Chars(const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
        return *this;
    }
    FileBytes& Float(const float value) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Int(bits);
    }
    // Appends the characters and the zero byte that ends a kind 3 value; ReadFieldMod reads up to
    // that zero, as no length is stored.
    FileBytes& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    // The chains copy this member out before the temporary FileBytes is destroyed at the end of
    // the statement.
    Bytes bytes;
};

// Gives the tests two views of the same format: the bytes a store produces in memory, and the
// bytes that Save has put on disk.
class ObjectModFileTest : public testing::StandardDataTest {
  protected:
    // Copies the bytes out because the stream that owns them ends with this function. WriteStream
    // neither prunes records nor clears the dirty flag; Save does both.
    static Bytes Written(const ObjectModStore& store) {
        platform::objects::MemoryStream stream;
        EXPECT_TRUE(store.WriteStream(stream));
        return Bytes(stream.Data(), stream.Data() + stream.Length());
    }
    // Reads the file straight from the folder, not through the archive. A file that cannot be
    // opened gives no bytes.
    Bytes ReadBack(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

// Ten fields of four bytes: version, changed count, base code, new code, record count, field code,
// kind, value, origin code and custom count.
TEST_F(ObjectModFileTest, OneChangedUnitWithOneIntegerIsFortyBytes) {
    ObjectModStore store;
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    const Bytes golden =
        FileBytes().Int(1).Int(1).Chars("kfot").Int(0).Int(1).Chars("ulvl").Int(0).Int(7).Int(0).Int(0).bytes;
    ASSERT_EQ(golden.size(), 40u);
    EXPECT_EQ(Written(store), golden);
    // Writing to a stream leaves the store dirty; only a Save that succeeds clears the flag.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.Save((dir_ / "map").c_str()), 1);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(ReadBack("map.changes"), golden);

    ObjectModStore loaded;
    // Load adds the extension itself, so the name is given without it.
    ASSERT_EQ(loaded.Load("map"), 1);  // through the archive
    EXPECT_EQ(loaded.GetIntField(Code("kfot"), Code("ulvl")), 7);
    // For kind 0 ReadFieldMod also fills the real value from the integer, so 7 can be read back as
    // 7.0.
    EXPECT_EQ(loaded.GetRealField(Code("kfot"), Code("ulvl")), 7.0f);  // an integer read from a file
    EXPECT_FALSE(loaded.IsDirty());
}

TEST_F(ObjectModFileTest, EachValueKindRoundTrips) {
    ObjectModStore store;
    // The custom object goes into the second list of the file, so both lists carry records in this
    // test.
    const TypeCode custom = store.AddCustom(Code("nwlf"));
    store.SetRealField(Code("kfot"), Code("usca"), 2.5f);
    store.SetFloatField(Code("kfot"), Code("usel"), -0.75f);
    store.SetStringField(custom, Code("umdl"), "units\\beasts\\wolf_alpha");
    store.SetIntField(custom, Code("ulvl"), 9);
    // The origin code belongs to a single record, here the one for umdl, and is written after that
    // record's value.
    store.SetModCode(custom, Code("umdl"), Code("nspd"));
    ObjectModStore loaded;
    const Bytes bytes = Written(store);
    ASSERT_TRUE(loaded.ReadFile(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded.GetRealField(Code("kfot"), Code("usca")), 2.5f);
    EXPECT_EQ(loaded.GetFloatField(Code("kfot"), Code("usel")), -0.75f);
    EXPECT_STREQ(loaded.GetStringPtr(custom, Code("umdl")), "units\\beasts\\wolf_alpha");
    EXPECT_EQ(loaded.GetIntField(custom, Code("ulvl")), 9);
    EXPECT_EQ(loaded.GetModCode(custom, Code("umdl")), Code("nspd"));
    EXPECT_EQ(loaded.GetBaseCode(custom), Code("nwlf"));
    // Records are appended in file order when read, so writing the loaded store again must give
    // the same bytes, not just the same values.
    EXPECT_EQ(Written(loaded), bytes);
}

// Without the origin code the one record is 12 bytes long and the file 36. Saved again it gains
// four bytes for that code and has 40.
TEST_F(ObjectModFileTest, VersionZeroHasNoOriginCodesAndIsWrittenAsVersionOne) {
    const Bytes old =
        FileBytes().Int(0).Int(1).Chars("kfot").Int(0).Int(1).Chars("ulvl").Int(0).Int(7).Int(0).bytes;
    ObjectModStore store;
    ASSERT_TRUE(store.ReadFile(old.data(), old.size()));
    EXPECT_EQ(store.GetModCode(Code("kfot"), Code("ulvl")), 0u);
    const Bytes current = Written(store);
    EXPECT_EQ(current.size(), old.size() + 4);
    // The version is stored lowest byte first, so the first byte alone shows that it is now 1.
    EXPECT_EQ(current[0], 1);
}

// Whatever can be read is: the version, the counts and the kinds are taken as they stand.
TEST_F(ObjectModFileTest, AnyVersionAnyCustomCountAndUnknownKindsAreRead) {
    FileBytes customs;
    // Version 1, no changed objects, then 101 custom ones. Each is a bare 12-byte header, so the
    // 1212 bytes left are exactly what CountFits asks for. The repeated code k000 is accepted, as
    // reading does not look for duplicates.
    customs.Int(1).Int(0).Int(101);
    for (int i = 0; i < 101; ++i) customs.Chars("kfot").Chars("k000").Int(0);
    // Kind 4 has no value, so the origin code nspd follows the kind directly. A reader that
    // skipped value bytes here would lose its place and misread the ugld record.
    const Bytes unknownKind =
        FileBytes().Int(1).Int(1).Chars("kfot").Int(0).Int(2).Chars("ulvl").Int(4).Chars("nspd").Chars("ugld")
            .Int(0).Int(5).Int(0).Int(0).bytes;
    const struct Case {
        const char* what;
        Bytes bytes;
        int changed;
        int custom;
    } cases[] = {
        {"a newer version", FileBytes().Int(2).Int(1).Chars("kfot").Int(0).Int(1).Chars("ulvl").Int(0).Int(7)
                                .Chars("nspd").Int(0).bytes, 1, 0},
        {"a negative version", FileBytes().Int(-1).Int(0).Int(0).bytes, 0, 0},
        {"101 custom objects", customs.bytes, 0, 101},
        {"a kind without a value", unknownKind, 1, 0},
    };
    for (const Case& c : cases) {
        ObjectModStore store;
        // Only version 0 changes the layout. Versions 2 and -1 are read like version 1, with
        // origin codes.
        ASSERT_TRUE(store.ReadFile(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(store.GetChangedCount(), c.changed) << c.what;
        EXPECT_EQ(store.GetCustomCount(), c.custom) << c.what;
    }
    ObjectModStore store;
    ASSERT_TRUE(store.ReadFile(unknownKind.data(), unknownKind.size()));
    EXPECT_EQ(store.GetModCode(Code("kfot"), Code("ulvl")), Code("nspd")) << "no value bytes before the origin";
    EXPECT_EQ(store.GetIntField(Code("kfot"), Code("ugld")), 5) << "the next record is found";
    EXPECT_EQ(Written(store), unknownKind) << "written back as it came";
}

// ReadStream fills two local lists and moves them into the store only once both are complete, so a
// failure at any point leaves the old content in place.
TEST_F(ObjectModFileTest, BadFilesAreRefusedWholeAndTheStoreKeepsItsContent) {
    const std::string longText(300, 'x');
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The cases fail at different depths: at the version, at a list count, at a record count, and
    // inside a text value.
    const Case cases[] = {
        {"empty", {}},
        {"cut before the custom count", FileBytes().Int(1).Int(0).bytes},
        {"a count the bytes cannot hold", FileBytes().Int(1).Int(100000000).bytes},
        {"a negative count", FileBytes().Int(1).Int(-1).Int(0).bytes},
        {"a record count the bytes cannot hold",
         FileBytes().Int(1).Int(1).Chars("kfot").Int(0).Int(1000000).Int(0).bytes},
        {"a text without its terminator",
         [] {
             FileBytes f;
             f.Int(1).Int(1).Chars("kfot").Int(0).Int(1).Chars("umdl").Int(3);
             // The letters are inserted directly because Text would add the zero byte; here the
             // stream runs out before a terminator is found.
             f.bytes.insert(f.bytes.end(), {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm'});
             return f.bytes;
         }()},
        {"an over-long text", FileBytes()
                                  .Int(1)
                                  .Int(1)
                                  .Chars("kfot")
                                  .Int(0)
                                  .Int(1)
                                  .Chars("umdl")
                                  .Int(3)
                                  .Text(longText)
                                  .Int(0)
                                  .Int(0)
                                  .bytes},
    };
    // One store serves all the cases, so damage done by one refused file would show in the checks
    // that follow it.
    ObjectModStore store;
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    store.SetIntField(Code("kfot"), Code("ugld"), 120);
    for (const Case& c : cases) {
        EXPECT_FALSE(store.ReadFile(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(store.GetIntField(Code("kfot"), Code("ulvl")), 7) << c.what;
        EXPECT_EQ(store.GetIntField(Code("kfot"), Code("ugld")), 120) << c.what;
    }
    // The longest text that fits is read.
    const Bytes fits = FileBytes()
                           .Int(1)
                           .Int(1)
                           .Chars("kfot")
                           .Int(0)
                           .Int(1)
                           .Chars("umdl")
                           .Int(3)
                           .Text(std::string(299, 'y'))
                           .Int(0)
                           .Int(0)
                           .bytes;
    // 299 characters and the terminator just fit the record's text. The 300-character text above
    // is refused at its last character, not cut.
    EXPECT_TRUE(store.ReadFile(fits.data(), fits.size()));
    EXPECT_EQ(std::strlen(store.GetStringPtr(Code("kfot"), Code("umdl"))), 299u);
    // A name that neither the archives nor a plain path can supply gives 0.
    EXPECT_EQ(store.Load("nosuchmap"), 0);
}

TEST_F(ObjectModFileTest, SavingPrunesAndKeepsTheDirtyFlagUntilAFileIsWritten) {
    // An empty store writes no file and leaves an existing one alone.
    WriteFile("kept.changes", "old");
    ObjectModStore empty;
    // With both lists empty, Save reports success before it opens any file.
    EXPECT_EQ(empty.Save((dir_ / "kept").c_str()), 1);
    EXPECT_EQ(ReadBack("kept.changes"), (Bytes{'o', 'l', 'd'}));

    ObjectModStore store;
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    // Changes the record in place, which leaves a record that holds only the default value for
    // PruneDefaultMods to remove.
    store.FindMod(Code("kfot"), Code("ulvl"), false)->intValue = 2;  // now equal to the table's
    // The custom object keeps the store from being empty after pruning; otherwise the second Save
    // would return 1 without writing a file.
    const TypeCode custom = store.AddCustom(Code("nwlf"));
    // The folder does not exist, so the write fails, and the flag must stay set for a later Save
    // to try again.
    EXPECT_EQ(store.Save((dir_ / "no-such-folder/map").c_str()), 0);
    EXPECT_TRUE(store.IsDirty());
    // The pruning is not undone when the write fails, so the changed list is already empty here.
    EXPECT_EQ(store.GetChangedCount(), 0);  // pruned before the write
    EXPECT_EQ(store.Save((dir_ / "pruned").c_str()), 1);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(custom, Code("n000"));
    // Six fields, 24 bytes: the pruned object is gone from the changed list, and the custom object
    // is written even though it has no records.
    const Bytes expected = FileBytes().Int(1).Int(0).Int(1).Chars("nwlf").Chars("n000").Int(0).bytes;
    EXPECT_EQ(ReadBack("pruned.changes"), expected);
}

}  // namespace
}  // namespace tessera
