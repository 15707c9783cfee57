/*
 * Prepares a file dialog request for the installed toolkit and handles its answer. ShowFileDialog
 * resolves texts, picks the start folder, builds the filter text and passes the query to
 * FileDialogPort. An accepted path is copied to the caller, and its folder is stored under the
 * same registry value that StartFolder reads next time.
 */
#include "base/editor_support/file_dialog.h"

#include <utility>

#include "base/fixed_names.h"
#include "base/game_text.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera {
namespace {

constexpr std::size_t kTextSize = 260;

// Null is treated as an empty text, and the result is held to what fits in kTextSize.
std::string Resolved(const char* text) {
    char buffer[kTextSize];
    ResolveStringReference(text != nullptr ? text : "", buffer, sizeof buffer);
    return buffer;
}

// A remembered folder wins over the request's default; with neither, the result is empty.
std::string StartFolder(const FileDialogRequest& request) {
    if (request.registryValue != nullptr) {
        char folder[kTextSize];
        if (platform::support::RegistryGetText(fixed_names::kRegistryProductSection, request.registryValue,
                                               folder, sizeof folder)) {
            return folder;
        }
    }
    return request.defaultFolder != nullptr ? request.defaultFolder : "";
}

}  // namespace

std::string BuildFileDialogFilterText(const FileDialogFilter* filters, const int count) {
    std::string text;
    for (int i = 0; filters != nullptr && i < count; ++i) {
        text += Resolved(filters[i].description);
        // Appended as a character, since appending the literal "\0" would add nothing.
        text += '\0';
        text += '*';
        text += filters[i].extension != nullptr ? filters[i].extension : "";
        text += '\0';
    }
    // Ends the whole list, so even an empty list yields one NUL.
    text += '\0';
    return text;
}

int ShowFileDialog(const FileDialogRequest& request, char* buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    FileDialogQuery query;
    query.save = request.save;
    query.startFolder = StartFolder(request);
    query.filterText = BuildFileDialogFilterText(request.filters, request.filterCount);
    if (request.filters != nullptr && request.filterCount > 0 && request.filters[0].extension != nullptr) {
        const char* extension = request.filters[0].extension;
        // Drops a leading dot, so ".map" becomes "map"; an extension without a dot is taken as it
        // is.
        query.defaultExtension = extension[0] == '.' ? extension + 1 : extension;
    }
    if (request.title != nullptr) query.title = Resolved(request.title);
    query.owner =
        request.owner != nullptr ? request.owner : platform::app::GetAppWindow(platform::app::kMainWindow);
    query.flags = request.flags;

    std::string chosen;
    // The terminator needs a place too: a buffer of 260 takes at most 259 characters. Returning
    // here leaves both the buffer and the remembered folder as they were.
    if (!FileDialogPort::Get().Show(query, &chosen) || chosen.empty() || chosen.size() >= size) return 0;
    platform::support::StrCopy(buffer, chosen.c_str(), size);

    if (request.registryValue != nullptr) {
        const std::size_t separator = chosen.find_last_of("/\\");
        // A bare file name has no folder part, so the earlier folder stays remembered.
        if (separator != std::string::npos) {
            platform::support::RegistrySetText(fixed_names::kRegistryProductSection, request.registryValue,
                                               chosen.substr(0, separator + 1).c_str());
        }
    }
    return 1;
}

}  // namespace tessera
