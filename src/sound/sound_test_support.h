#pragma once
// For the sound tests: a data folder of their own, mounted as the only archive, with table files
// written from rows of cells (row 0 the header), and a fresh sound manager and tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "sound/sound_manager.h"
#include "sound/sound_tables.h"

namespace tessera::testing {

using SoundRows = std::vector<std::vector<std::string>>;

inline std::string SoundTableText(const SoundRows& rows) {
    std::string text = "ID;PTESSERA;N;E\n";
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x].empty()) continue;
            text += "C;X" + std::to_string(x + 1) + ";Y" + std::to_string(y + 1) + ";K\"" + rows[y][x] + "\"\n";
        }
    }
    return text + "E\n";
}

class SoundDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSoundManager();
        ResetSoundTables();
    }
    void TearDown() override {
        ResetSoundManager();
        ResetSoundTables();
        if (mounted_) platform::support::CloseArchive(archive_);
    }
    // name as the readers give it (backslashes, no extension).
    void WriteTable(std::string name, SoundRows rows) {
        for (char& c : name) c = c == '\\' ? '/' : c;
        rows.insert(rows.begin(), std::vector<std::string>{"header"});
        dir_.Write(name + ".slk", SoundTableText(rows));
    }
    void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
    // Mounts the folder after its files are written (the archive indexes its names when opened).
    void Mount() {
        if (mounted_) platform::support::CloseArchive(archive_);
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
        mounted_ = true;
    }

    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_{};
    bool mounted_ = false;
};

}  // namespace tessera::testing
