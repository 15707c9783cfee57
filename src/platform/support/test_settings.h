#pragma once
// For tests: the settings file lives in a fresh temporary folder for the object's lifetime, so
// every test starts without settings and never touches the user's own.

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {

class TestSettingsFolder {
  public:
    TestSettingsFolder() {
        if (folder_.path().empty()) return;
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
        ResetRegistry(folder_.path().c_str());
    }
    ~TestSettingsFolder() { ResetRegistry(""); }
    TestSettingsFolder(const TestSettingsFolder&) = delete;
    TestSettingsFolder& operator=(const TestSettingsFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return folder_.path(); }
    std::string operator/(std::string_view relative) const { return folder_ / relative; }
    // Writes a file below the folder; returns its full path.
    std::string Write(std::string_view relative, std::string_view content) const {
        return folder_.Write(relative, content);
    }
    // What a new process reads: only what reached the settings file.
    void Restart() const { ResetRegistry(folder_.path().c_str()); }

  private:
    TestTempDir folder_;
};

}  // namespace tessera::platform::support
