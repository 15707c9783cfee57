/*
 * Checks the lazy making, reuse and ordered release of the table singletons. Each test installs a
 * factory that counts its calls and makes tables whose destructors log their kind in a shared
 * list. The singletons outlive a test body, so the fixture clears the list before each test and
 * releases the tables after it.
 */
#include "base/object_data_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

std::vector<int>& Destroyed() {
    static std::vector<int> destroyed;
    return destroyed;
}

class RecordingTable : public ObjectDataTableInterface {
  public:
    explicit RecordingTable(const ObjectDataTableKind kind) : kind_(kind) {}
    ~RecordingTable() override { Destroyed().push_back(static_cast<int>(kind_)); }
    bool GetCategoryText(TypeCode, char*, std::size_t) const override { return false; }
    std::int32_t GetSortInteger(TypeCode) const override { return 0; }
    bool GetName(TypeCode, char*, std::size_t) const override { return false; }
    ObjectDataTableKind kind() const { return kind_; }

  private:
    ObjectDataTableKind kind_;
};

class ObjectDataTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { Destroyed().clear(); }
    void TearDown() override {
        // A table left here would be found by the next test, whose own factory would then not be
        // asked. These destructions are logged too, which is why SetUp clears the list.
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
    }
};

ObjectDataTableInterface* Table(const int kind) {
    return GetObjectDataTable(static_cast<ObjectDataTableKind>(kind));
}

TEST_F(ObjectDataTablesTest, EachGetterMakesItsTableOnceAndReleaseGoesInTheListedOrder) {
    int made = 0;
    const ObjectDataTableFactories tables{[&made](const ObjectDataTableKind kind) {
        ++made;
        return std::make_unique<RecordingTable>(kind);
    }};
    ObjectDataTablePort::Install(tables);
    // Made in the reverse order, released in the listed one.
    for (int i = kObjectDataTableCount - 1; i >= 0; --i) {
        // The downcast holds because the factory above makes nothing but RecordingTable.
        const auto* const table = static_cast<const RecordingTable*>(Table(i));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(static_cast<int>(table->kind()), i);
        // The second call must return the same object; the count of made tables after the loop
        // confirms that the factory was not asked again.
        EXPECT_EQ(Table(i), table);
    }
    EXPECT_EQ(made, kObjectDataTableCount);
    ReleaseObjectDataTables();
    std::vector<int> order;
    for (int i = 0; i < kObjectDataTableCount; ++i) order.push_back(i);
    EXPECT_EQ(Destroyed(), order);
    // Released, the next call makes a new one.
    ASSERT_NE(GetObjectDataTable(ObjectDataTableKind::kCliff), nullptr);
    EXPECT_EQ(made, kObjectDataTableCount + 1);
}

TEST_F(ObjectDataTablesTest, WithoutATableEveryCallAsksAgain) {
    EXPECT_EQ(GetObjectDataTable(ObjectDataTableKind::kUnit), nullptr);  // no factory
    int asked = 0;
    const ObjectDataTableFactories tables{
        [&asked](const ObjectDataTableKind kind) -> std::unique_ptr<ObjectDataTableInterface> {
            // The first attempt fails, as an allocation or a load may.
            if (++asked == 1) return nullptr;
            return std::make_unique<RecordingTable>(kind);
        }};
    ObjectDataTablePort::Install(tables);
    EXPECT_EQ(GetObjectDataTable(ObjectDataTableKind::kUnit), nullptr);
    EXPECT_NE(GetObjectDataTable(ObjectDataTableKind::kUnit), nullptr);
    EXPECT_EQ(asked, 2);
    // One past the last kind is refused by the range check, even with a factory installed.
    EXPECT_EQ(GetObjectDataTable(static_cast<ObjectDataTableKind>(kObjectDataTableCount)), nullptr);
}

}  // namespace
}  // namespace tessera
