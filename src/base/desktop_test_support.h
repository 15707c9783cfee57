#pragma once
// Test scaffolding of the desktop services: a private temporary folder that is also the settings
// folder, a string table filled from text, and every message box recorded and answered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "platform/app/message_box.h"
#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera::testing_support {

struct ShownMessage {
    int style = 0;
    std::string text;
    std::string caption;
};

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        LoadStringTable();
        ASSERT_NE(StringTable::Get(), nullptr);
        platform::app::SetMessageBoxResponder(&DesktopTest::Respond, this);
    }
    void TearDown() override {
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        ReleaseStringTable();
        ClearWarnOnceSet();
    }
    static void Strings(const std::string& text) { StringTable::Get()->Parse(text.data(), text.size()); }
    std::string Path(const std::string& relative) const { return temp_ / relative; }

    platform::support::TestSettingsFolder temp_;
    std::vector<ShownMessage> shown_;
    // The button the next message boxes answer.
    int answer_ = 0;

  private:
    static int Respond(void* context, const int style, const char* text, const char* caption) {
        auto* self = static_cast<DesktopTest*>(context);
        self->shown_.push_back({style, text != nullptr ? text : "", caption != nullptr ? caption : ""});
        return self->answer_;
    }
};

}  // namespace tessera::testing_support
