#pragma once
// Game-constant files for tests: a temporary folder that holds the four files, mounted as a data
// archive once they are written, and the game context the constants load into. A fixture calls
// Open() from its SetUp and Close() from its TearDown.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "platform/support/archives.h"

namespace tessera::testing {

class GameConstantFiles {
  public:
    // Makes the folder (with its constants subfolder) and the game context. Call it under
    // ASSERT_NO_FATAL_FAILURE.
    void Open(const char* folderPrefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "constants");
        ASSERT_NE(CreateGameContext(), nullptr);
    }
    // Releases the constants and the game context, closes the archive and removes the folder.
    void Close() {
        ReleaseGameConstants();
        DestroyGameContext();
        if (archive_ != 0) platform::support::CloseArchive(archive_);
        archive_ = 0;
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Writes one of the four files (its name from the fixed list, with '/' for '\').
    void Write(int file, const std::string& text) {
        std::string name = fixed_names::kGameConstantFiles[file];
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Mounts the folder as a data archive. Call it under ASSERT_NO_FATAL_FAILURE.
    void Mount() { ASSERT_TRUE(platform::support::OpenArchive(dir_.c_str(), 0, 2, &archive_)); }

    // Loads the constants afresh from the first file's text, the other files empty (the folder is
    // mounted on the first call); every file must load. Call it under ASSERT_NO_FATAL_FAILURE.
    void LoadWithFirstFile(const std::string& text) {
        ReleaseGameConstants();
        for (int file = 0; file < fixed_names::kGameConstantFileCount; ++file)
            Write(file, file == 0 ? text : "");
        if (archive_ == 0) {
            ASSERT_NO_FATAL_FAILURE(Mount());
        }
        ASSERT_EQ(LoadGameConstants(), fixed_names::kGameConstantFileCount);
    }

  private:
    std::filesystem::path dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

}  // namespace tessera::testing
