/*
 * Opens the data archives at start-up, exchanges the set archive when another set is selected, and
 * closes them all at the end. The archive mode is settled first, then come the base, second and
 * third archives, and last the set named by the options. Only a missing or unreadable base archive
 * makes the start fail. The handles and the chosen set live in gArchives, where a handle of 0
 * means that nothing is open.
 */
#include "entry/data_archives.h"

#include <cstdint>

#include "base/fixed_names.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "platform/app/command_line.h"
#include "platform/app/framework_steps.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/registry.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace support = platform::support;

struct Archives {
    support::ArchiveHandle base = 0;
    support::ArchiveHandle second = 0;
    support::ArchiveHandle third = 0;
    support::ArchiveHandle set = 0;
    // Empty when no set is selected, which makes the next selection do its work whatever number it
    // is given.
    std::optional<int> currentSet;
};

Archives gArchives;

// Leaves the handle at 0 on failure, so Close can be called on it regardless.
bool Open(const char* const name, const int priority, support::ArchiveHandle* const handle) {
    *handle = 0;
    if (support::OpenArchive(name, priority, fixed_names::kArchiveOpenFlags, handle)) return true;
    *handle = 0;
    return false;
}

void Close(support::ArchiveHandle& handle) {
    if (handle == 0) return;
    support::CloseArchive(handle);
    handle = 0;
}

}  // namespace

int OpenDataArchives() {
    std::int32_t overrideValue = 0;
    // The override needs both a readable registry value and one that is not 0.
    const bool overrideFlag =
        support::RegistryGetNumber(fixed_names::kRegistryProductSection,
                                   fixed_names::kRegistryArchiveOverride, &overrideValue) &&
        overrideValue != 0;
    TraceStep("FrameworkArchiveModeStep");
    app::FrameworkArchiveModeStep(overrideFlag ? 1 : 0);
    // The mode, and the override path if there is one, are set before the first archive is opened,
    // so that they are in force for all of them.
    support::SetArchiveMode(overrideFlag ? support::kArchiveModeOverride : support::kArchiveModeNormal);
    if (overrideFlag) {
        const char* const path = app::GetCommandLineValue(app::kValueArchiveOverride);
        if (path != nullptr && path[0] != '\0') support::SetArchiveOverridePath(path);
    }

    TraceStep("OpenBaseArchive");
    if (!Open(fixed_names::kBaseArchiveName, fixed_names::kBaseArchivePriority, &gArchives.base)) {
        // A damaged archive has been named by the archive layer; a missing one is named here.
        if (support::GetLastErrorCode() == support::kErrorFileNotFound) {
            support::DebugLog(support::LogLevel::kError,
                              "data: no base archive \"%s\" (a folder or a zip file) in %s",
                              fixed_names::kBaseArchiveName, support::GetBasePath().c_str());
        }
        app::ShowMessageBox(app::GetAppWindow(app::kMessageBoxOwner), 0, fixed_names::kArchiveFailureText,
                            fixed_names::kArchiveFailureCaption);
        return 0;
    }
    // The second archive is optional.
    TraceStep("OpenSecondArchive");
    Open(fixed_names::kSecondArchiveName, fixed_names::kSecondArchivePriority, &gArchives.second);
    TraceStep("FindThirdArchiveMarker");
    support::ArchiveFileHandle marker = 0;
    // The marker is opened only to learn whether it exists and is closed at once. Without it the
    // third archive is not tried.
    if (support::OpenArchiveFile(fixed_names::kThirdArchiveMarker, &marker)) {
        support::CloseArchiveFile(marker);
        TraceStep("OpenThirdArchive");
        Open(fixed_names::kThirdArchiveName, fixed_names::kThirdArchivePriority, &gArchives.third);
    }

    std::int32_t set = 0;
    if (OptionStore* const store = GetOptionStore()) store->GetNumber(6, set);
    // The result is not looked at, so a set archive that fails to open does not stop the start.
    // Without an option store, set 0 is selected.
    SelectDataArchiveSet(set);
    return 1;
}

void CloseDataArchives() {
    TraceStep("CloseDataArchives");
    // Closed in the reverse of the order in which they were opened.
    Close(gArchives.set);
    Close(gArchives.third);
    Close(gArchives.second);
    Close(gArchives.base);
    // With the set archive closed, the next selection must open it again.
    gArchives.currentSet.reset();
}

// Going from set 0 to set 1 closes the first archive, sends the notice and opens the second;
// asking for 1 again returns at once. The old archive goes before the new one is tried, so after a
// failure no set archive is open.
int SelectDataArchiveSet(const int set) {
    TraceStep("SelectDataArchiveSet");
    if (gArchives.currentSet == set) return 1;
    gArchives.currentSet = set;
    Close(gArchives.set);
    app::NotifyArchiveClosed();
    // Keeps the index within the two archive names. Another number, such as 2, still closes the
    // old archive and is remembered as the current set, with none open for it.
    if (set != 0 && set != 1) return 1;
    if (!Open(fixed_names::kSetArchiveNames[set], fixed_names::kSetArchivePriority, &gArchives.set)) {
        // Not chosen after all, so asking for the same set again retries the open.
        gArchives.currentSet.reset();
        return 0;
    }
    return 1;
}

std::optional<int> GetCurrentArchiveSet() {
    return gArchives.currentSet;
}

}  // namespace tessera
