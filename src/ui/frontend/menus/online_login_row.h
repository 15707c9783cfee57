#pragma once
// The main menu's login when the service asks at once for the password of the account the player
// used last: the account dialog over a dimmed menu. It first checks that the account can log in
// (its progress shown), then asks for the password; a wrong one keeps the dialog and empties the
// password, any other refusal turns the dialog into its error. The menu hears how it ended.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class AccountDialog;

class OnlineLoginRow final : public platform::objects::EventListener {
  public:
    enum Handler : std::int32_t {
        kCheckProgress = 28,
        kCheckEnded = 29,
        kCancelled = 31,
        kAccepted = 32,
        kLoggedIn = 33,
    };
    static constexpr const char* kDialogDefinition = "AccountDialog";
    // The percent of the check's progress event as the dialog's fraction.
    static constexpr float kProgressScale = 0.01f;

    // How the login ended: logged in (no message), or given up with the message's definition
    // string (null: the player cancelled).
    using Finished = std::function<void(bool loggedIn, const char* messageString)>;

    OnlineLoginRow(LayoutFrame& screen, Finished finished)
        : screen_(screen), finished_(std::move(finished)) {}
    ~OnlineLoginRow();
    OnlineLoginRow(const OnlineLoginRow&) = delete;
    OnlineLoginRow& operator=(const OnlineLoginRow&) = delete;

    // Asks the connection whether the account can log in and opens the dialog: 1, or 5 (no
    // connection), 14 (a name the service's rules refuse) or 0 (the dialog's definition is missing),
    // with nothing open.
    std::uint32_t Open(const std::string& account);
    // Closes the dialog without a word to the menu (the menu gives the connection up itself).
    void Close();
    bool open() const;
    const std::string& account() const { return account_; }
    AccountDialog* dialog() const { return dialog_; }

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void OnChecked(std::uint32_t status);
    void Submit();
    void OnLoginAnswer(std::uint32_t status);
    void Finish(bool loggedIn, const char* messageString);
    void ShowShade(bool shown);
    void Unregister();

    LayoutFrame& screen_;
    Finished finished_;
    platform::objects::RefPtr<LayoutFrame> holder_;
    platform::objects::RefPtr<FileFrame> shade_;
    AccountDialog* dialog_ = nullptr;
    std::string account_;
    // The message of the error mode, shown by the menu when the dialog is answered.
    const char* errorString_ = nullptr;
    bool loggingIn_ = false;
};

}  // namespace tessera
