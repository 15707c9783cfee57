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

#include <algorithm>
#include <memory>
#include <set>

#include "platform/sound/recording_sound_library.h"
#include "sound/sound_clock.h"

namespace tessera::testing {

// A started manager on the recording library, on a clock of the test's own: a sleep advances it.
class SoundManagerFixture : public SoundDataTest {
  protected:
    void SetUp() override {
        SoundDataTest::SetUp();
        SetSoundClock([this] { return now_; }, [this](const std::uint32_t ms) { now_ += ms; });
        libraries_ = SoundLibraryMadeBy([this] {
            auto library = std::make_unique<platform::sound::RecordingSoundLibrary>(channels_);
            library->providers = providers_;
            library->failingProviders = failing_;
            library->badFiles = badFiles_;
            return library;
        });
        SoundLibraryPort::Install(libraries_);
    }
    void TearDown() override {
        SoundDataTest::TearDown();
        SoundLibraryPort::TakeBack();
        SetSoundClock({}, {});
    }
    void Start() { ASSERT_EQ(SoundStartup(5000, 0, 0), 1); }
    SoundLibraryMadeBy libraries_;
    static platform::sound::RecordingSoundLibrary& Library() {
        return *static_cast<platform::sound::RecordingSoundLibrary*>(GetSoundLibrary());
    }
    bool Called(const std::string& line) const {
        const auto& calls = Library().calls;
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }
    std::size_t CallCount(const std::string& prefix) const {
        const auto& calls = Library().calls;
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&prefix](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    std::size_t CountContaining(const std::string& text) const {
        const auto& calls = Library().calls;
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&text](const std::string& c) { return c.find(text) != std::string::npos; }));
    }
    void Advance(const std::uint32_t ms) { now_ += ms; }

    std::uint32_t now_ = 100000;
    int channels_ = 4;
    std::vector<std::string> providers_{"stereo", "positional", "surround"};
    std::set<std::string> failing_;
    std::set<std::string> badFiles_;
};

}  // namespace tessera::testing

#include "platform/objects/memory_stream.h"
#include "sound/sound_names.h"

namespace tessera::testing {

// A started manager with one sound ("Hum", tones\hum.wav) and one stream ("Wind"), for the tests
// of saved sounds.
class SavedSoundFixture : public SoundManagerFixture {
  protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        WriteTable(sound_names::kDefinitionFiles[0], {{"Hum", "hum.wav", "tones", "127"}});
        WriteTable(sound_names::kStreamFile, {{"Wind", "ambient", "wind.ogg", "", "90"}});
        Mount();
        Start();
    }
    static std::vector<std::uint8_t> Bytes(const platform::objects::MemoryStream& stream) {
        const auto* data = static_cast<const std::uint8_t*>(stream.Data());
        return {data, data + stream.Length()};
    }
};

}  // namespace tessera::testing
