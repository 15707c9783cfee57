// Linked into every test program above the platform layers: after each test every port is back
// at its defaults, so a test that installs an implementation and forgets to take it back fails,
// and the next test still starts on the defaults.

#include <gtest/gtest.h>

#include <string>

#include "base/port.h"

namespace tessera {
namespace {

class PortCheck final : public ::testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
        std::string left;
        port_registry::ForEach(
            [](const char* name, const bool isDefault, void* context) {
                if (!isDefault) *static_cast<std::string*>(context) += std::string(" ") + name;
            },
            &left);
        if (left.empty()) return;
        ADD_FAILURE() << "ports left installed after the test:" << left;
        port_registry::TakeAllBack();
    }
};

// Ahead of the result printer, so the failure shows with the test it belongs to.
const bool kPortCheckInstalled = [] {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* const printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new PortCheck);
    if (printer != nullptr) listeners.Append(printer);
    return true;
}();

}  // namespace
}  // namespace tessera
