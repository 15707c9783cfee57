#pragma once
// The main menu's dialog shown when a replay was written by another version of the program: the
// file's version and build beside the program's, with accept and cancel buttons. A definition
// without one of its named parts does not open.

#include <array>
#include <cstdint>

#include "ui/frames/dialog_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

inline constexpr const char* kReplayVersionPanel = "ReplayVersionPanel";
// File version, file build, program version, program build.
inline constexpr const char* kReplayVersionTexts[4] = {"ReplayFileVersion", "ReplayFileBuild", "ReplayProgramVersion",
                                                      "ReplayProgramBuild"};
inline constexpr const char* kReplayVersionAccept = "ReplayVersionAccept";
inline constexpr const char* kReplayVersionCancel = "ReplayVersionCancel";

class ReplayVersionDialog final : public DialogFrame {
  public:
    ReplayVersionDialog(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : DialogFrame(parent, creationValue, orderValue) {}

    void SetFileVersion(std::uint32_t version) { ShowNumber(0, kVersionPattern, version); }
    void SetFileBuild(std::uint32_t build) { ShowNumber(1, kBuildPattern, build); }
    void SetProgramVersion(std::uint32_t version) { ShowNumber(2, kVersionPattern, version); }
    void SetProgramBuild(std::uint32_t build) { ShowNumber(3, kBuildPattern, build); }
    TextFrame* text(int index) const { return index >= 0 && index < 4 ? texts_[index] : nullptr; }
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

  protected:
    ~ReplayVersionDialog() override = default;

  private:
    static constexpr const char* kVersionPattern = "%u";
    static constexpr const char* kBuildPattern = "build %u";
    void ShowNumber(int index, const char* pattern, std::uint32_t number);

    Frame* panel_ = nullptr;
    std::array<TextFrame*, 4> texts_{};
};

}  // namespace tessera
