// The player profiles file over any bytes: the store never holds more profiles than its limit,
// never an invalid or repeated name, and what it writes reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ui/frontend/campaign/campaign_progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::frontend::CampaignProgressStore;
    CampaignProgressStore store;
    store.Read(std::span(reinterpret_cast<const char*>(data), size));
    if (store.GetCount() > static_cast<int>(tessera::frontend::kMaxProfiles)) std::abort();
    for (int i = 0; i < store.GetCount(); ++i) {
        const std::string& name = store.GetAt(i)->GetName();
        if (!tessera::frontend::IsValidProfileName(name) || store.IndexOf(name) != i) std::abort();
        const int difficulty = store.GetAt(i)->GetDifficulty();
        if (difficulty < 1 || difficulty > 3) std::abort();
    }
    if (store.GetCount() > 0 && store.Current() == nullptr) std::abort();
    const std::string written = store.Write();
    CampaignProgressStore again;
    if (again.Read(std::span(written.data(), written.size())) != 0 || again.Write() != written) std::abort();
    return 0;
}
