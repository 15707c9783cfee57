/*
 * Keeps the players' campaign profiles in memory and in a text file of key=value lines. Load
 * passes the file to Read, which opens a profile at each "profile" line and lets ReadProfileLine
 * fill it; Save writes the whole list back through Write. Create, Select and Delete save by
 * themselves, while changes made directly on a CampaignProgress reach the file at the next Save. A
 * file that cannot be read or has another header blocks saving, so it is not overwritten.
 * GetCampaignProgressStore makes and loads the shared store on first use.
 */
#include "ui/frontend/campaign/campaign_progress_store.h"

#include <charconv>
#include <filesystem>

#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/support/user_folders.h"
#include "platform/support/utf8.h"

namespace tessera::frontend {
namespace {

namespace support = platform::support;

// Large enough for any file the store writes; a bigger one is not ours.
constexpr std::size_t kMaxFileSize = 1u << 20;
// Each campaign's missions are the bits of one 32-bit mask.
constexpr int kMaxMissions = 32;

// Takes the text only if all of it is one unsigned decimal number: an empty text, "-1", "12x" and
// anything above 4294967295 fail.
bool ParseNumber(const std::string& text, std::uint32_t& out) {
    if (text.empty()) return false;
    const char* const end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

std::unique_ptr<CampaignProgressStore> gStore;

}  // namespace

CampaignProgress::CampaignProgress(std::string name) : name_(std::move(name)) {}

void CampaignProgress::SetBit(std::uint32_t& mask, const int index, const bool on) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such an index
    // changes nothing.
    if (index < 0 || index >= 32) return;
    if (on) {
        mask |= 1u << index;
    } else {
        mask &= ~(1u << index);
    }
}

bool CampaignProgress::IsMissionEnabled(const int campaign, const int mission) const {
    return campaign >= 0 && campaign < kCampaignCount &&
           Bit(missions_[static_cast<std::size_t>(campaign)], mission);
}

void CampaignProgress::EnableMission(const int campaign, const int mission, const bool on) {
    // A negative mission passes this test and is dropped by SetBit.
    if (campaign < 0 || campaign >= kCampaignCount || mission >= kMaxMissions) return;
    SetBit(missions_[static_cast<std::size_t>(campaign)], mission, on);
}

void CampaignProgress::SetCurrentCampaign(const int campaign) {
    // A number out of range leaves the earlier choice standing.
    if (campaign >= 0 && campaign < kCampaignCount) current_ = campaign;
}

void CampaignProgress::SetDifficulty(const int difficulty) {
    if (difficulty >= 1 && difficulty <= 3) difficulty_ = difficulty;
}

// Control characters are refused because names are written raw into the line-based file, where a
// newline would split the line. For example "Ann=1" is accepted, since Read splits at the first
// equals sign.
bool IsValidProfileName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Bytes of 0x80 and up belong to UTF-8 letters. Where char is signed they would be
        // negative and fail the test below without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    // Letters, not bytes.
    return platform::support::CountCharacters(name) <= kProfileNameLength;
}

CampaignProgressStore::CampaignProgressStore(std::string path) : path_(std::move(path)) {}

// The store owns the profile. The pointer survives the adding of others, since each profile is
// allocated on its own, but not its own deletion or a new Load.
CampaignProgress* CampaignProgressStore::GetAt(const int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return profiles_[static_cast<std::size_t>(index)].get();
}

int CampaignProgressStore::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < profiles_.size(); ++i)
        if (profiles_[i]->GetName() == name) return static_cast<int>(i);
    return -1;
}

// Returns false for an invalid or taken name or a full list. True means the profile is in the
// list, whatever came of the save.
bool CampaignProgressStore::Create(const std::string& name) {
    if (!IsValidProfileName(name) || Exists(name) || profiles_.size() >= kMaxProfiles) return false;
    auto profile = std::make_unique<CampaignProgress>(name);
    // A new player may start the first campaign: its opening movie and its first mission.
    profile->Enable(0, true);
    profile->SetOpeningUnlocked(0, true);
    profile->EnableMission(0, 0, true);
    profiles_.push_back(std::move(profile));
    // The new profile becomes current just when none was; otherwise the player's choice stays.
    if (current_ < 0) current_ = GetCount() - 1;
    Save();
    return true;
}

bool CampaignProgressStore::Select(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    current_ = index;
    Save();
    return true;
}

bool CampaignProgressStore::Delete(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    profiles_.erase(profiles_.begin() + index);
    // The current index must follow the erased element: with current 2, deleting 0 gives 1.
    // Deleting the current profile falls back to the first one left, or to -1 when the list is
    // empty.
    if (current_ == index) {
        current_ = profiles_.empty() ? -1 : 0;
    } else if (current_ > index) {
        --current_;
    }
    Save();
    return true;
}

// Null while there are no profiles, since GetAt refuses -1.
CampaignProgress* CampaignProgressStore::Current() {
    return GetAt(current_);
}

// The name must come first, because Read gives each later line to the profile opened last.
void CampaignProgressStore::WriteProfile(const CampaignProgress& p, std::string& out) {
    out += "profile=" + p.name_ + "\n";
    out += "difficulty=" + std::to_string(p.difficulty_) + "\n";
    out += "campaign=" + std::to_string(p.current_) + "\n";
    out += std::string("confirmed=") + (p.confirmed_ ? "1" : "0") + "\n";
    out += "campaigns=" + std::to_string(p.campaigns_) + "\n";
    out += "missions=";
    for (std::size_t c = 0; c < p.missions_.size(); ++c) {
        // Commas stand just between the numbers; ReadProfileLine refuses a list with one too many
        // or too few.
        if (c != 0) out += ",";
        out += std::to_string(p.missions_[c]);
    }
    out += "\n";
    out += "openings=" + std::to_string(p.openings_) + "\n";
    out += "endings=" + std::to_string(p.endings_) + "\n";
    out += "seen=" + std::to_string(p.seen_) + "\n";
    out += "startmaps=" + std::to_string(p.startMaps_) + "\n";
}

std::string CampaignProgressStore::Write() const {
    std::string out = std::string(kProfilesHeader) + "\n";
    // The current profile is stored by name, not by index, because profiles skipped on reading
    // would shift the positions.
    if (current_ >= 0) out += "current=" + profiles_[static_cast<std::size_t>(current_)]->GetName() + "\n";
    for (const auto& profile : profiles_) WriteProfile(*profile, out);
    return out;
}

// Applies one line to the profile. False means the key is unknown or the value is malformed or out
// of range; the field then keeps what it had.
bool CampaignProgressStore::ReadProfileLine(CampaignProgress& p, const std::string& key,
                                            const std::string& value) {
    if (key == "missions") {
        // Filled aside and copied at the end, so a bad number halfway leaves the profile's masks
        // as they were.
        std::array<std::uint32_t, kCampaignCount> masks{};
        std::size_t start = 0;
        for (std::size_t c = 0; c < masks.size(); ++c) {
            const std::size_t comma = value.find(',', start);
            const bool last = c + 1 == masks.size();
            // Every number but the last must be followed by a comma and the last must not: a short
            // list fails at its early end, a long one at the final position.
            if (last != (comma == std::string::npos)) return false;
            if (!ParseNumber(value.substr(start, last ? std::string::npos : comma - start), masks[c]))
                return false;
            // After the last number comma is npos and this wraps to 0, but the loop is over by
            // then.
            start = comma + 1;
        }
        p.missions_ = masks;
        return true;
    }
    std::uint32_t number = 0;
    // All remaining keys hold one number, so it is parsed before the key is looked at.
    if (!ParseNumber(value, number)) return false;
    if (key == "difficulty") {
        if (number < 1 || number > 3) return false;
        p.difficulty_ = static_cast<int>(number);
    } else if (key == "campaign") {
        if (number >= kCampaignCount) return false;
        p.current_ = static_cast<int>(number);
    } else if (key == "confirmed") {
        if (number > 1) return false;
        p.confirmed_ = number == 1;
    } else if (key == "campaigns") {
        p.campaigns_ = number;
    } else if (key == "openings") {
        p.openings_ = number;
    } else if (key == "endings") {
        p.endings_ = number;
    } else if (key == "seen") {
        p.seen_ = number;
    } else if (key == "startmaps") {
        p.startMaps_ = number;
    } else {
        return false;
    }
    return true;
}

// Replaces the list with the profiles in the text. Returns how many lines were skipped, or -1 when
// the header is missing or different, in which case the list is left empty.
int CampaignProgressStore::Read(const std::span<const char> text) {
    profiles_.clear();
    current_ = -1;
    int skipped = 0;
    std::string currentName;
    CampaignProgress* open = nullptr;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n') ++end;
        std::string line(text.data() + at, end - at);
        // Steps past the newline. A last line without one puts this beyond the size, which ends
        // the loop.
        at = end + 1;
        // Lines ending in CR LF are read like those ending in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            first = false;
            // A file of another form is not read as profiles at all.
            if (line != kProfilesHeader) return -1;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            ++skipped;
            continue;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "current") {
            // Kept until the end, since the profile it names comes further down in the file.
            currentName = value;
        } else if (key == "profile") {
            // Closed before the checks, so the lines of a refused profile count as skipped and do
            // not change the one before it.
            open = nullptr;
            if (!IsValidProfileName(value) || Exists(value) || profiles_.size() >= kMaxProfiles) {
                ++skipped;
                continue;
            }
            profiles_.push_back(std::make_unique<CampaignProgress>(value));
            open = profiles_.back().get();
        } else if (open == nullptr || !ReadProfileLine(*open, key, value)) {
            ++skipped;
        }
    }
    // Still set when the text is empty, where no header was seen.
    if (first) return -1;
    current_ = IndexOf(currentName);
    // A missing or unknown current name falls back to the first profile.
    if (current_ < 0 && !profiles_.empty()) current_ = 0;
    return skipped;
}

// An empty path means the profiles live in memory alone, and that counts as success.
bool CampaignProgressStore::Save() const {
    if (path_.empty()) return true;
    // Set by a failed Load: writing now would replace a file whose contents are not in memory.
    if (saveBlocked_) return false;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // A bare file name has no folder to make.
    if (!folder.empty() && !support::MakeFolders(folder.string())) return false;
    const std::string text = Write();
    if (support::WriteFileWhole(path_.c_str(), text.data(), text.size())) return true;
    support::DebugLog(support::LogLevel::kWarning, "the player profiles cannot be saved as %s",
                      path_.c_str());
    return false;
}

// A missing file is a normal first start and gives an empty list. False is returned for a file
// that exists but cannot be used, and saving stays blocked until a later Load succeeds.
bool CampaignProgressStore::Load() {
    profiles_.clear();
    current_ = -1;
    saveBlocked_ = false;
    if (path_.empty()) return true;
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return true;
    const auto size = std::filesystem::file_size(path_, error);
    char* data = nullptr;
    std::size_t length = 0;
    // The size is tested before LoadFile, so an oversized file is not read into memory.
    if (error || size > kMaxFileSize || !support::LoadFile(path_.c_str(), &data, &length)) {
        support::DebugLog(support::LogLevel::kWarning, "the player profiles in %s cannot be read",
                          path_.c_str());
        saveBlocked_ = true;
        return false;
    }
    const int skipped = Read(std::span<const char>(data, length));
    // Read has copied what it needs into strings, so the buffer can go at once.
    support::FreeFileData(data);
    if (skipped < 0) {
        support::DebugLog(support::LogLevel::kWarning, "%s holds no player profiles", path_.c_str());
        saveBlocked_ = true;
        return false;
    }
    if (skipped > 0) {
        support::DebugLog(support::LogLevel::kWarning, "%d lines of %s were skipped", skipped, path_.c_str());
        // The next Save writes just the lines that were understood, so the file is copied
        // beforehand, replacing an earlier copy. A failed copy does not fail the load.
        std::filesystem::copy_file(path_, path_ + ".corrupt",
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    return true;
}

CampaignProgressStore& GetCampaignProgressStore() {
    if (gStore == nullptr) {
        const std::string folder = support::UserConfigFolder();
        // Without a user folder the path is empty and the store works in memory alone.
        gStore = std::make_unique<CampaignProgressStore>(
            folder.empty() ? std::string() : (std::filesystem::path(folder) / kProfilesFileName).string());
        // The result can be ignored here: after a failure the store is empty and blocks its own
        // saving.
        gStore->Load();
    }
    return *gStore;
}

// The next GetCampaignProgressStore loads the file again. References to the store and pointers to
// its profiles taken before this call are no longer valid.
void ResetCampaignProgressStore() {
    gStore.reset();
}

}  // namespace tessera::frontend
