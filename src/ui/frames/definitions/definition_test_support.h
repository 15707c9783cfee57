/*
 * Supplies the definition tests with a fixture and with checks that return a gtest result carrying
 * the reason for a failure. The fixture loads texts into its own tables and gathers reports in its
 * sink, so a test can look at both after a load. The round-trip check writes tables to text, loads
 * that text into fresh tables, compares the two sets and writes once more.
 */
#pragma once
// For the definition tests: a sink that keeps every report, loading from a text, and a deep
// comparison of two definition trees.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_compare.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/object_definition.h"

namespace tessera::definition_test {

class RecordingSink final : public DefinitionErrorSink {
  public:
    void Report(const char* const format, ...) override {
        // A report is cut after 2047 characters, so a search finds nothing beyond that point.
        char text[2048];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        reports.emplace_back(text);
    }
    // Counts reports, not occurrences: a report that holds the part twice adds 1, and an empty
    // part matches every report.
    std::size_t CountContaining(const std::string& part) const {
        std::size_t count = 0;
        for (const std::string& report : reports) count += report.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    std::string All() const {
        std::string text;
        for (const std::string& report : reports) text += report + "\n";
        return text;
    }
    std::vector<std::string> reports;
};

// Every test starts and ends with empty global tables.
class DefinitionTest : public ::testing::Test {
  protected:
    // Clearing before the test as well covers entries left by code that ran outside this fixture.
    void SetUp() override { ClearDefinitionRegistry(); }
    void TearDown() override { ClearDefinitionRegistry(); }
    // The tables and the sink are not reset here, so reports from an earlier load in the same test
    // still count.
    bool Load(const std::string& text, const char* file = "test.frames") {
        return LoadDefinitionText(text.c_str(), file, &strings, &definitions, &sink);
    }
    // Null when the name is unknown and also when the definition found is of another class.
    FrameDefinition* Frame(const char* name) { return dynamic_cast<FrameDefinition*>(definitions.Find(name)); }

    // gtest builds a new fixture object for each test, so these three start out empty.
    RecordingSink sink;
    DefinitionStringTable strings;
    DefinitionTable definitions;
};

inline ::testing::AssertionResult SameTables(const DefinitionStringTable& sa, const DefinitionTable& da,
                                             const DefinitionStringTable& sb, const DefinitionTable& db) {
    std::string why;
    // On a mismatch, the text the comparison leaves in why becomes the failure message.
    if (SameDefinitionTables(sa, da, sb, db, &why)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

// The text the writer makes of the tables (header aside).
inline std::string WriteTables(const DefinitionStringTable& strings, const DefinitionTable& definitions) {
    DefinitionWriter writer;
    writer.WriteStringBlock(strings);
    writer.WriteDefinitions(definitions);
    return writer.Text();
}

// The tables written, read again: the same tables, and written again the same text.
inline ::testing::AssertionResult ReadsBackTheSame(const DefinitionStringTable& strings,
                                                   const DefinitionTable& definitions, RecordingSink& sink) {
    const std::string written = WriteTables(strings, definitions);
    DefinitionStringTable strings2;
    DefinitionTable definitions2;
    // A load that succeeds but reports something fails the check too. The caller's sink must
    // therefore be empty on entry, as older reports would count against it.
    if (!LoadDefinitionText(written.c_str(), "written.frames", &strings2, &definitions2, &sink) || !sink.reports.empty()) {
        return ::testing::AssertionFailure() << sink.All() << written;
    }
    std::string why;
    if (!SameDefinitionTables(strings, definitions, strings2, definitions2, &why)) {
        return ::testing::AssertionFailure() << why << "\n" << written;
    }
    // Equal tables do not by themselves prove equal output, so the second text is compared
    // character by character.
    if (WriteTables(strings2, definitions2) != written) return ::testing::AssertionFailure() << "written again differs";
    return ::testing::AssertionSuccess();
}

}  // namespace tessera::definition_test
