#pragma once
// For the tests of the regions, cameras, sounds and imported files: the trigger data they keep
// their variables in, as a plain record of names and types whose answers a test sets, and byte
// helpers for their files.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "editor/document/document_triggers.h"
#include "platform/app/message_box.h"
#include "platform/objects/memory_stream.h"

namespace tessera::testing_support {

class RecordedVariables final : public DocumentTriggers {
  public:
    bool IsModified() const override { return false; }
    void ClearModified() override {}
    bool SaveParts(const char*) override { return true; }
    void MarkStringsInUse() const override {}

    bool DeclareGlobal(std::string_view name, std::string_view type, bool) override {
        const auto found = types.find(std::string(name));
        if (found != types.end()) return found->second == type;
        types[std::string(name)] = std::string(type);
        return true;
    }
    bool HasVariable(std::string_view name) const override { return types.count(std::string(name)) != 0; }
    bool IsVariableUsed(std::string_view name) const override { return used.count(std::string(name)) != 0; }
    bool ConfirmVariableRemoval(std::string_view name) const override {
        return !IsVariableUsed(name) || allowRemoval;
    }
    bool RemoveVariable(std::string_view name, bool ask, CompoundUndoAction*) override {
        if (ask && !ConfirmVariableRemoval(name)) return false;
        types.erase(std::string(name));
        return true;
    }
    void RenameVariable(std::string_view oldName, std::string_view newName) override {
        const auto found = types.find(std::string(oldName));
        if (found == types.end()) return;
        const std::string type = found->second;
        types.erase(found);
        types[std::string(newName)] = type;
    }

    std::map<std::string, std::string> types;
    // Names that triggers use; the user's answer when asked to remove one of them.
    std::map<std::string, bool> used;
    bool allowRemoval = false;
};

// Answers every message box while it lives: the first button (yes) or the second; counts them.
class MessageAnswers {
  public:
    explicit MessageAnswers(bool yes) : yes_(yes) { platform::app::SetMessageBoxResponder(&Answer, this); }
    ~MessageAnswers() { platform::app::SetMessageBoxResponder(nullptr, nullptr); }
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;
    void SetYes(bool yes) { yes_ = yes; }
    int Count() const { return count_; }
    const std::string& Last() const { return last_; }

  private:
    static int Answer(void* context, int, const char* text, const char*) {
        auto* const self = static_cast<MessageAnswers*>(context);
        ++self->count_;
        self->last_ = text != nullptr ? text : "";
        return self->yes_ ? 0 : 1;
    }
    bool yes_;
    int count_ = 0;
    std::string last_;
};

// The bytes a stream holds.
inline std::string StreamBytes(const platform::objects::MemoryStream& stream) {
    return {reinterpret_cast<const char*>(stream.Data()), stream.Length()};
}

// Little-endian words and texts, for hand-made files.
class FileBytes {
  public:
    FileBytes& U32(const std::uint32_t value) {
        char bytes[4];
        std::memcpy(bytes, &value, 4);
        text_.append(bytes, 4);
        return *this;
    }
    FileBytes& I32(const std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    FileBytes& F32(const float value) {
        std::uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        return U32(word);
    }
    FileBytes& Text(const std::string& text) {
        text_ += text;
        text_ += '\0';
        return *this;
    }
    const std::string& Bytes() const { return text_; }

  private:
    std::string text_;
};

inline platform::objects::MemoryStream ReadingStream(const std::string& bytes) {
    return platform::objects::MemoryStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace tessera::testing_support
