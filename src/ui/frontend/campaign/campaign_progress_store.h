#pragma once
// The player profiles under which single-player progress is kept: per profile its name, the
// campaigns and missions it may play, the movies it has unlocked and seen, its difficulty and the
// campaign it played last. The store keeps them in the order they were made, one of them current,
// and writes its file whole (temporary file, then rename) after every change.
//
// Saved form (text, one entry a line, lines end at LF; unknown keys and bad lines are skipped):
//   # tessera profiles 1
//   current=NAME
//   profile=NAME            opens a profile; the keys below belong to the last one opened
//   difficulty=N            1, 2 or 3
//   campaign=N              current campaign 0..4
//   confirmed=0|1
//   campaigns=MASK          bit c: campaign c is offered
//   missions=M0,M1,M2,M3,M4 per campaign, bit j: mission j is available
//   openings=MASK endings=MASK seen=MASK startmaps=MASK    per campaign bits

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessera::frontend {

inline constexpr int kCampaignCount = 5;
inline constexpr std::size_t kProfileNameLength = 15;
inline constexpr std::size_t kMaxProfiles = 64;
inline constexpr const char* kProfilesFileName = "profiles.cfg";
inline constexpr const char* kProfilesHeader = "# tessera profiles 1";

class CampaignProgress {
  public:
    explicit CampaignProgress(std::string name);

    const std::string& GetName() const { return name_; }
    bool IsEnabled(int campaign) const { return Bit(campaigns_, campaign); }
    bool IsMissionEnabled(int campaign, int mission) const;
    bool IsOpeningUnlocked(int campaign) const { return Bit(openings_, campaign); }
    bool IsEndingUnlocked(int campaign) const { return Bit(endings_, campaign); }
    bool IsOpeningSeen(int campaign) const { return Bit(seen_, campaign); }
    bool HasStartMap(int campaign) const { return Bit(startMaps_, campaign); }
    int GetCurrentCampaign() const { return current_; }
    int GetDifficulty() const { return difficulty_; }
    bool IsConfirmed() const { return confirmed_; }

    void Enable(int campaign, bool on) { SetBit(campaigns_, campaign, on); }
    void EnableMission(int campaign, int mission, bool on);
    void SetOpeningUnlocked(int campaign, bool on) { SetBit(openings_, campaign, on); }
    void SetEndingUnlocked(int campaign, bool on) { SetBit(endings_, campaign, on); }
    void SetOpeningSeen(int campaign, bool on) { SetBit(seen_, campaign, on); }
    // The start-map flag of the campaign (0 clears it).
    void Store(int campaign, bool startMap) { SetBit(startMaps_, campaign, startMap); }
    // Values outside 0..4 are refused.
    void SetCurrentCampaign(int campaign);
    // Values outside 1..3 are refused.
    void SetDifficulty(int difficulty);
    void SetConfirmed(bool on) { confirmed_ = on; }

  private:
    friend class CampaignProgressStore;
    static bool Bit(std::uint32_t mask, int index) {
        return index >= 0 && index < 32 && (mask >> index & 1u) != 0;
    }
    static void SetBit(std::uint32_t& mask, int index, bool on);

    std::string name_;
    int difficulty_ = 1;
    int current_ = 0;
    bool confirmed_ = false;
    std::uint32_t campaigns_ = 0;
    std::array<std::uint32_t, kCampaignCount> missions_{};
    std::uint32_t openings_ = 0;
    std::uint32_t endings_ = 0;
    std::uint32_t seen_ = 0;
    std::uint32_t startMaps_ = 0;
};

// A name the store takes: 1 to 15 characters, none of them a control character.
bool IsValidProfileName(const std::string& name);

class CampaignProgressStore {
  public:
    // An empty path keeps the profiles in memory only.
    explicit CampaignProgressStore(std::string path = {});

    int GetCount() const { return static_cast<int>(profiles_.size()); }
    // Null past the end.
    CampaignProgress* GetAt(int index);
    // Letter case counts; -1 when no profile has the name.
    int IndexOf(const std::string& name) const;
    bool Exists(const std::string& name) const { return IndexOf(name) >= 0; }
    // A new profile with the first campaign and its first mission offered; false for an invalid
    // name, a name taken, or a full store.
    bool Create(const std::string& name);
    bool Select(const std::string& name);
    // The current profile goes with it; the first one left becomes current.
    bool Delete(const std::string& name);
    CampaignProgress* Current();
    // Writes the file after a change made through a profile's own setters.
    bool Save() const;

    // The saved form; Read replaces what the store holds and answers the lines it skipped.
    std::string Write() const;
    int Read(std::span<const char> text);
    // Reads the file; a missing file is an empty store. False when it exists but cannot be read:
    // the file is then left as it is and the store saves nothing. A file with damaged lines is
    // copied to NAME.corrupt before the store writes it again.
    bool Load();
    const std::string& path() const { return path_; }

  private:
    static bool ReadProfileLine(CampaignProgress& profile, const std::string& key, const std::string& value);
    static void WriteProfile(const CampaignProgress& profile, std::string& out);

    std::string path_;
    std::vector<std::unique_ptr<CampaignProgress>> profiles_;
    int current_ = -1;
    bool saveBlocked_ = false;
};

// The program's store, loaded from the user's config folder on first use.
CampaignProgressStore& GetCampaignProgressStore();
// Drops it (tests and shut-down); the next use loads the file again.
void ResetCampaignProgressStore();

}  // namespace tessera::frontend
