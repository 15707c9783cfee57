#pragma once
// For the document's tests: the editor's preferences in a folder of their own and the game text
// the undo lists and the workspace read; and the bundled demo data for tests over the real maps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/editor_mode.h"
#include "base/editor_support/dialog_services.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/key_value_file.h"
#include "base/object_data_tables.h"
#include "objectdata/data_table_singletons.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_settings.h"
#include "world/map/map_caches.h"

namespace tessera::testing_support {

inline constexpr const char* kDocumentTextFixture = R"([Strings]
EDITOR_UNDO=Undo
EDITOR_REDO=Redo
EDITOR_LOADING_MAP=Loading
UNDO_KIND_NONE=Something
UNDO_KIND_0=Ground
UNDO_KIND_3=Paste
UNDO_KIND_7=
[EditorTime]
DAY_HOURS=24
DAY_SECONDS=480
DAWN_TIME=6
DUSK_TIME=18
)";

// The editor runs in editor mode: its layers keep every destructable a map holds. A document
// made here makes the object data tables (empty without the demo data) and may fill the map
// caches; both go at the end, so a later test over the demo data reads its own.
class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(settings_.path().empty());
        SetEditorModeFlag(1);
        if (StringTable::Get() == nullptr) CreateEmptyStringTable();
        Strings(kDocumentTextFixture);
    }
    void TearDown() override {
        ResetWaitPanels();
        ResetDialogServiceHooks();
        ReleaseStringTable();
        SetEditorModeFlag(0);
        ClearMapCaches();
        ReleaseObjectDataTables();
    }
    static void Strings(const std::string& text) { StringTable::Get()->Parse(text.data(), text.size()); }

    platform::support::TestSettingsFolder settings_;
};

inline std::string SourcePath(const std::string& relative) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/" + relative;
}

// The demo data open as the data archive with its constants, text and object tables.
class DemoDocumentTest : public DocumentTest {
  protected:
    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        ASSERT_TRUE(platform::support::OpenArchive(SourcePath("data/base").c_str(), 0, 0, &data_));
        ASSERT_NE(CreateGameContext(), nullptr);
        LoadGameConstants();
        LoadStringTable();
        InstallObjectDataTables();
        DocumentTest::SetUp();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        ObjectDataTablePort::TakeBack();
        ReleaseGameConstants();
        DestroyGameContext();
        platform::support::CloseArchive(data_);
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    platform::support::ArchiveHandle data_ = 0;
    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
};

using SavedFiles = std::map<std::string, std::string>;

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a folder by name.
inline SavedFiles ReadFolder(const std::filesystem::path& folder) {
    SavedFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadWhole(entry.path());
    return files;
}

// The names of the files that differ between two saves (empty when they are the same).
inline std::vector<std::string> Differences(const SavedFiles& a, const SavedFiles& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end() || other->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : b) {
        if (a.count(name) == 0) names.push_back(name);
    }
    return names;
}

}  // namespace tessera::testing_support
