/*
 * Checks both visits of definition_visits.h against definitions loaded from short texts: the order
 * of the walk, the early stop and what a missing argument reports. The callbacks at the top write
 * the names they meet into a Visited that travels as the value pointer, and the tests compare that
 * list after the walk.
 */
#include "ui/frames/definitions/definition_visits.h"

#include <string>
#include <vector>

#include "ui/frames/definitions/definition_test_support.h"

namespace tessera {
namespace {

using definition_test::DefinitionTest;

class DefinitionVisits : public DefinitionTest {};

// Reaches the callbacks as an untyped pointer, so the address passed as value has to be that of a
// Visited; the casts check nothing.
struct Visited {
    std::vector<std::string> names;
    std::size_t stopAt = 0;  // answer false at this many visits (0: never)
};

bool NoteString(DefinitionStringTable::Table::Node& entry, void* const value, DefinitionErrorSink&, void*) {
    auto& visited = *static_cast<Visited*>(value);
    visited.names.emplace_back(entry.Key());
    // The name is added before the test, so with stopAt 2 the first visit sees 1 < 2 and goes on,
    // and the second sees 2 < 2 and stops with both names kept.
    return visited.stopAt == 0 || visited.names.size() < visited.stopAt;
}

bool RemoveDefinition(DefinitionTable::Table::Node& entry, void* const value, DefinitionErrorSink&,
                      void* const context) {
    // The key is copied out first, because the entry is gone after DeleteNode.
    static_cast<Visited*>(value)->names.emplace_back(entry.Key());
    static_cast<DefinitionTable*>(context)->Entries().DeleteNode(&entry);
    return true;
}

bool NoteChild(DefinitionBase& child, DefinitionBase& parent, void*, DefinitionErrorSink&, void* const value) {
    auto& visited = *static_cast<Visited*>(value);
    visited.names.push_back(parent.Name() + "/" + child.Name());
    return visited.stopAt == 0 || visited.names.size() < visited.stopAt;
}

TEST_F(DefinitionVisits, TableEntriesGoInListOrderUntilTheFunctionStops) {
    ASSERT_TRUE(Load(R"(Strings { B "1", A "2", C "3", })"));
    Visited all;
    EXPECT_TRUE(ForEachTableEntry(strings, &NoteString, &sink, &all, nullptr));
    // The text gives B, A, C, so a walk sorted by key would fail here.
    EXPECT_EQ(all.names, (std::vector<std::string>{"B", "A", "C"}));

    Visited two;
    two.stopAt = 2;
    EXPECT_FALSE(ForEachTableEntry(strings, &NoteString, &sink, &two, nullptr));
    EXPECT_EQ(two.names, (std::vector<std::string>{"B", "A"}));
}

TEST_F(DefinitionVisits, AFunctionMayRemoveTheEntryItIsGiven) {
    ASSERT_TRUE(Load(R"(Define "Frame" "One" { } Define "Frame" "Two" { } Define "Frame" "Three" { })"));
    Visited removed;
    EXPECT_TRUE(ForEachTableEntry(definitions, &RemoveDefinition, &sink, &removed, &definitions));
    EXPECT_EQ(removed.names, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(definitions.IsEmpty());
}

TEST_F(DefinitionVisits, ChildrenGoInOrderUntilTheFunctionStops) {
    ASSERT_TRUE(Load(R"(Define "Frame" "Parent" {
    Define "Frame" "First" { }
    Define "Frame" "Second" { }
})"));
    Visited all;
    EXPECT_TRUE(ForEachChildDefinition(Frame("Parent"), &NoteChild, &sink, nullptr, &all));
    EXPECT_EQ(all.names, (std::vector<std::string>{"Parent/First", "Parent/Second"}));

    Visited one;
    one.stopAt = 1;
    EXPECT_FALSE(ForEachChildDefinition(Frame("Parent"), &NoteChild, &sink, nullptr, &one));
    EXPECT_EQ(one.names.size(), 1u);
}

TEST_F(DefinitionVisits, AMissingFunctionOrDefinitionIsReportedEachInItsOwnWords) {
    Visited none;
    EXPECT_FALSE(ForEachTableEntry<DefinitionString>(strings, nullptr, &sink, &none, nullptr));
    // Both are missing here and the function is checked first, so this report is about the
    // function and the next about the definition.
    EXPECT_FALSE(ForEachChildDefinition(nullptr, nullptr, &sink, nullptr, &none));
    EXPECT_FALSE(ForEachChildDefinition(nullptr, &NoteChild, &sink, nullptr, &none));
    ASSERT_EQ(sink.reports.size(), 3u);
    EXPECT_NE(sink.reports[1], sink.reports[2]);
    EXPECT_TRUE(none.names.empty());
}

}  // namespace
}  // namespace tessera
