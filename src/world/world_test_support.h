#pragma once
// Test scaffolding of the world's map files: the golden map parts of tests/fixtures/maps (written
// by tools/make-map-parts from map_parts.json), streams over bytes, and a console that keeps the
// logged lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/message_log.h"
#include "platform/objects/memory_stream.h"

namespace tessera::testing_support {

using Bytes = std::vector<std::uint8_t>;

inline std::string MapFixturePath(const std::string& name) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tests/fixtures/maps/" + name;
}

inline Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The golden file's bytes; a missing fixture fails the test that asks for it.
inline Bytes MapFixture(const std::string& name) {
    Bytes bytes = ReadFileBytes(MapFixturePath(name));
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

inline Bytes StreamBytes(const platform::objects::MemoryStream& stream) {
    return Bytes(stream.Data(), stream.Data() + stream.Length());
}

// Keeps every line the message log shows while it is registered.
class CapturedLog : public ConsoleFrameSink {
  public:
    CapturedLog() {
        ResetMessageLog();
        ConsoleFramePort::Install(*this);
    }
    ~CapturedLog() override { ConsoleFramePort::TakeBack(); }
    void AddLine(const char* text, float /*displayTime*/, std::uint32_t /*color*/) override {
        lines.emplace_back(text);
    }
    void ClearLines() override { lines.clear(); }
    bool Contains(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace tessera::testing_support
