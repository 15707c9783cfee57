#pragma once
// The dialogs of the editor's start: the splash (a picture, five lines and a sound; on the first
// start it holds for 12 seconds and then waits for OK, on later starts it ends itself after 4
// seconds), and the text document dialog (the editor's terms, from a file of the data): on the first
// start it must be accepted before the editor goes on, otherwise it is the modeless dialog of the
// help menu.

#include <cstdint>

#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetEdit;
}

inline constexpr std::uint32_t kSplashFirstStartMs = 12000;
inline constexpr std::uint32_t kSplashLaterStartMs = 4000;
// The document the text dialog shows, found in the data.
inline constexpr const char* kEditorTermsFile = "docs\\editor_terms.txt";

class EditorSplashDialog final : public DialogBase {
  public:
    explicit EditorSplashDialog(bool firstStart);
    bool IsDone() const { return done_; }

  protected:
    int OnOk() override;
    int OnCancel() override { return done_ ? 1 : 0; }
    int OnModalIdle() override;

  private:
    bool firstStart_;
    bool done_ = false;
    std::uint32_t startMs_ = 0;
};

class TextDocumentDialog final : public DialogBase {
  public:
    // The first-start form has accept and decline buttons and shows itself.
    explicit TextDocumentDialog(bool firstStartForm);
    platform::toolkit::WidgetEdit& Document() const { return *document_; }

  private:
    platform::toolkit::WidgetEdit* document_ = nullptr;
};

// The document's text: without a leading byte-order mark (only a file longer than 3 bytes loses
// one); empty when the file cannot be read.
std::string LoadTextDocument(const char* file);

// The start-up dialogs run modally: false when the first start's terms were declined.
bool RunFirstStartAgreement();
void RunSplash(bool firstStart);

}  // namespace tessera
