#pragma once
// For tests: a fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. Unique per process and object, so parallel tests never share one.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tessera::platform::support {

class TestTempDir {
  public:
    TestTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TestTempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TestTempDir(const TestTempDir&) = delete;
    TestTempDir& operator=(const TestTempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

    // Writes a file (creating its folders) below the folder; returns its full path.
    std::string Write(std::string_view relative, std::string_view content) const {
        const std::filesystem::path full = std::filesystem::path(path_) / std::string(relative);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
        return full.string();
    }

  private:
    std::string path_;
};

}  // namespace tessera::platform::support
