// Linked into every test program above the platform layers: what the program keeps in the user's
// data folder (the last game's replay, screenshots) goes to a folder of the test program's own,
// removed when the program ends, never to the home of whoever runs the tests. A folder named in
// the environment before the run is kept.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessera {
namespace {

class TestUserDataFolder {
  public:
    TestUserDataFolder() {
        if (std::getenv("XDG_DATA_HOME") != nullptr) return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "tessera-data-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
    }
    ~TestUserDataFolder() {
        if (path_.empty()) return;
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TestUserDataFolder(const TestUserDataFolder&) = delete;
    TestUserDataFolder& operator=(const TestUserDataFolder&) = delete;

  private:
    std::string path_;
};

const TestUserDataFolder kTestUserDataFolder;

}  // namespace
}  // namespace tessera
