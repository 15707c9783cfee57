#pragma once
// For the tests of the object-type data: table files and game text written into a temporary
// folder that is open as a data archive, the tables' factory registered, and every warning the
// message log shows collected.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/object_data_tables.h"
#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/map_object_data.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::testing {

// The text form of a table: rows of cells, row 0 the header. An empty cell is left out.
inline std::string TableText(const std::vector<std::vector<std::string>>& rows) {
    std::string text = std::string(kTableTextIdLine) + "\n";
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x].empty()) continue;
            text += "C;X" + std::to_string(x + 1) + ";Y" + std::to_string(y + 1) + ";K" + rows[y][x] + "\n";
        }
    }
    return text + "E\n";
}

// The header of a table with every column of the list, the key column first.
template <std::size_t N>
std::vector<std::string> Header(const char* key, const char* const (&columns)[N]) {
    std::vector<std::string> header = {key};
    header.insert(header.end(), std::begin(columns), std::end(columns));
    return header;
}

// A row of the table: the key, then the given cells by column name.
inline std::vector<std::string> Row(const std::vector<std::string>& header, const char* code,
                                    const std::vector<std::pair<std::string, std::string>>& cells) {
    std::vector<std::string> row(header.size());
    row[0] = code;
    for (const auto& [column, value] : cells) {
        for (std::size_t x = 1; x < header.size(); ++x) {
            if (header[x] == column) row[x] = value;
        }
    }
    return row;
}

class WarningSink : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
    void ClearLines() override {}
    std::vector<std::string> lines;
};

class ObjectDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Loading the game text from an archive without string files would log every file.
        savedLogLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        FlushMessageLogQueue();
        ResetMessageLog();
        SetMessageLogFilter(0, 0);
        ConsoleFramePort::Install(warnings_);
        ClearWarnOnceSet();
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
        LoadStringTable();  // the archive holds no string files: an empty store
        ASSERT_NE(StringTable::Get(), nullptr);
        // Tables an earlier test made on first use would keep that test's rows.
        ReleaseObjectDataTables();
        InstallObjectDataTables();
    }
    void TearDown() override {
        ReleaseAbilityData();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        ClearWarnOnceSet();
        platform::support::CloseArchive(archive_);
        ConsoleFramePort::TakeBack();
        FlushMessageLogQueue();
        ResetMessageLog();
        platform::support::SetDebugLogLevel(savedLogLevel_);
    }

    // A table file by its data name (backslashes allowed), extension added.
    void WriteTable(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
        WriteFile(name + kTableTextExtension, TableText(rows));
    }
    void WriteFile(std::string name, const std::string& content) {
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        dir_.Write(name, content);
    }
    // Adds key/value text to the game text.
    static void AddText(const std::string& text) { StringTable::Get()->Parse(text.data(), text.size()); }
    const std::vector<std::string>& Warnings() const { return warnings_.lines; }

    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
    WarningSink warnings_;
    platform::support::LogLevel savedLogLevel_ = platform::support::LogLevel::kInfo;
};

// The bundled demo data (data/base under TESSERA_SOURCE_DIR) open as the data archive with the
// game text and the tables installed, for as long as the object lives; what was read from it
// (the map's changes, the presentation records, the ability data) is released with it.
class DemoDataScope {
  public:
    DemoDataScope() {
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::filesystem::path base =
            std::filesystem::path(source != nullptr ? source : ".") / "data" / "base";
        opened_ = platform::support::OpenArchive(base.c_str(), 0, 2, &archive_);
        EXPECT_TRUE(opened_) << base;
        LoadStringTable();
        ReleaseObjectDataTables();
        InstallObjectDataTables();
    }
    ~DemoDataScope() {
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ReleaseAbilityData();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        if (opened_) platform::support::CloseArchive(archive_);
    }
    DemoDataScope(const DemoDataScope&) = delete;
    DemoDataScope& operator=(const DemoDataScope&) = delete;
    bool Opened() const { return opened_; }

  private:
    platform::support::ArchiveHandle archive_ = 0;
    bool opened_ = false;
};

}  // namespace tessera::testing
