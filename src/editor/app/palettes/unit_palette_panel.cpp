/*
 * Runs the page on which an owner and a unit type are chosen. The entries of the owner selector
 * run parallel to owners_, which turns an entry into an owner value. A change of owner goes
 * through OnOwnerChanged, which sets the type list to that owner's race and refills it, and a pick
 * by the user is then reported through NotifyChoiceChanged. The selector stays empty until
 * RebuildOwners has run with a workspace.
 */
#include "editor/app/palettes/unit_palette_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/game_text.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/map/map_info.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kOwnerSelectorId = 0xD00;
constexpr int kRaceSelectorId = 0xD01;
constexpr int kTypeListId = 0xD02;
constexpr int kPlayerCount = 12;
// The variation of a unit record, and the fixed real the page puts in it.
constexpr std::int32_t kDefaultVariation = 0;
constexpr float kUnitChoiceReal = 1.0f;

// Owners count from 0, so owner 0 starts as "Player 1"; a non-empty name in the map replaces that.
// A colour name, where there is one, follows in parentheses.
std::string OwnerText(const MapDocument* const document, const std::int32_t owner) {
    if (owner == kOwnerNeutralHostile) return PaletteText("PALETTE_OWNER_NEUTRAL_HOSTILE");
    if (owner == kOwnerNeutralPassive) return PaletteText("PALETTE_OWNER_NEUTRAL_PASSIVE");
    if (owner == kOwnerItems) return PaletteText("PALETTE_OWNER_ITEMS");
    std::string name = "Player " + std::to_string(owner + 1);
    if (document != nullptr) {
        for (const MapPlayer& player : document->GetPlayers()) {
            if (player.number == owner && player.name[0] != '\0') name = player.name;
        }
    }
    // Zeroed, so that a lookup that writes nothing reads as having no colour name.
    char colour[64] = {};
    GetPlayerColorName(owner, colour, sizeof colour);
    return colour[0] != '\0' ? name + " (" + colour + ")" : name;
}

// The map's race of a player (1 to 4, 6) as the list's race value; -1 unknown.
std::int32_t PlayerRace(const MapDocument* const document, const std::int32_t owner) {
    if (document == nullptr) return -1;
    for (const MapPlayer& player : document->GetPlayers()) {
        // Race 1 becomes 0 and race 6 becomes 5; a stored 0 comes out as -1, the same as unknown.
        if (player.number == owner) return player.race - 1;
    }
    return -1;
}

}  // namespace

UnitPalettePanel::UnitPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    types_ = std::make_unique<ObjectTypeList>(Parent(), kRaceSelectorId, kTypeListId, true);
    types_->SetSelectionCallback([this] { NotifyChoiceChanged(true); });
    owner_ = Parent().Create<tk::WidgetComboBox>(kOwnerSelectorId, 0u);
    owner_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged) return 0;
        // The list is brought up to date before the notification, so that a listener calling
        // GetChoice reads the type selected for the new owner.
        OnOwnerChanged(false);
        NotifyChoiceChanged(true);
        return 1;
    });
    SetActive(false);
}

UnitPalettePanel::~UnitPalettePanel() {
    // The selector is created in the parent window and held by a bare pointer, so it is destroyed
    // here; its handler captures this page.
    Parent().DestroyChild(owner_);
}

// Callers must compare with -1 exactly: kOwnerItems is -2, so a negative value alone does not mean
// that nothing is selected.
std::int32_t UnitPalettePanel::CurrentOwner() const {
    const int entry = owner_->GetValue();
    return entry >= 0 && entry < static_cast<int>(owners_.size()) ? owners_[entry] : -1;
}

void UnitPalettePanel::GetChoice(ChoiceRecord& record) const {
    // Cleared first, so that without a selected type the caller gets an empty record and not its
    // old contents.
    record = ChoiceRecord{};
    const TypeCode code = types_->SelectedCode();
    if (code == 0) return;
    record.kind = kChoiceUnit;
    record.values[0] = static_cast<std::int32_t>(code);
    const std::int32_t owner = CurrentOwner();
    // Without a selected owner the record names player 0.
    record.values[1] = owner == -1 ? 0 : owner;
    record.values[2] = kDefaultVariation;
    record.reals[0] = kUnitChoiceReal;
}

// The owner goes first, because it decides which race the list holds when the type is looked up.
// Owner 15 is entry 13: twelve players take 0 to 11 and the hostile neutral takes 12.
void UnitPalettePanel::ApplyChoice(const ChoiceRecord& record, const std::int32_t flag) {
    if (record.kind != kChoiceUnit) return;
    const auto found = std::find(owners_.begin(), owners_.end(), record.values[1]);
    const int entry = found == owners_.end() ? tk::kNoSelection : static_cast<int>(found - owners_.begin());
    if (entry != owner_->GetValue()) owner_->SetValue(entry);
    // Forced, so that the list is refilled for this owner even under the update lock.
    OnOwnerChanged(true);
    const TypeCode code =
        record.values[0] == 0 ? kStartLocationCode : static_cast<TypeCode>(record.values[0]);
    ChangeUpdateLock(false);
    // A type missing from the list is tried through SelectType only when flag is not 0; if that
    // fails too, the first entry is taken.
    if (!types_->FindAndSelect(code) && (flag == 0 || !types_->SelectType(code))) types_->SelectFirst();
    ChangeUpdateLock(true);
}

void UnitPalettePanel::ResetChoice() {
    ChangeUpdateLock(false);
    types_->SelectNothing();
    ChangeUpdateLock(true);
}

void UnitPalettePanel::ClearChoice(const bool /*notify*/) {
    ResetChoice();
}

std::int32_t UnitPalettePanel::IsNoChoice() const {
    return types_->SelectedCode() == 0 ? 1 : 0;
}

void UnitPalettePanel::Resize(const int width, const int height) {
    // The width stays between 0 and 140: a page 100 wide gives 62, and from 178 upwards it gives
    // 140.
    const int selectorWidth = std::clamp(width - 38, 0, 140);
    owner_->SetPosition(OriginX(), OriginY());
    owner_->SetSize(selectorWidth, 18);
    // The 45 is the 25 taken by the selector row plus 20 left free below; a height of 300 with an
    // origin of 30 leaves 225. The clamps keep a very small page from giving negative sizes.
    types_->Place(OriginX(), OriginY() + 25, std::max(0, width - 20), std::max(0, height - OriginY() - 45));
}

void UnitPalettePanel::OnPreferencesChanged() {
    types_->Refill();
}

void UnitPalettePanel::OnObjectTypesChanged() {
    types_->Refill();
}

void UnitPalettePanel::SetActive(const bool active) {
    active_ = active;
    owner_->SetVisible(active);
    types_->Show(active);
}

void UnitPalettePanel::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    RebuildOwners();
    // Forced: the workspace change holds the update lock, and the list must show the new map's
    // owner's race (and object data loaded since the page was made).
    OnOwnerChanged(true);
}

void UnitPalettePanel::RebuildOwners() {
    // Read before the clearing below, since CurrentOwner needs both the selector and owners_.
    const std::int32_t kept = CurrentOwner();
    owner_->Clear();
    owners_.clear();
    EditorWorkspace* const workspace = Workspace();
    if (workspace == nullptr) return;
    const MapDocument* const document = workspace->GetDocument();
    for (std::int32_t player = 0; player < kPlayerCount; ++player) owners_.push_back(player);
    owners_.push_back(kOwnerNeutralHostile);
    owners_.push_back(kOwnerNeutralPassive);
    owners_.push_back(kOwnerItems);
    // Entries are added in the order of owners_, which keeps entry i and owners_[i] the same
    // owner.
    for (const std::int32_t owner : owners_) owner_->AddItem(OwnerText(document, owner), owner);
    const auto found = std::find(owners_.begin(), owners_.end(), kept);
    // An owner that is no longer listed falls back to entry 0, the first player.
    owner_->SetValue(found == owners_.end() ? 0 : static_cast<int>(found - owners_.begin()));
}

// Without an owner no branch applies: the list keeps its race and is only refilled. Freeze and
// Thaw must stay paired around the changes.
void UnitPalettePanel::OnOwnerChanged(const bool force) {
    if (!force && !IsUpdateUnlocked()) return;
    const std::int32_t owner = CurrentOwner();
    types_->Freeze();
    if (owner == kOwnerItems) {
        types_->SelectRace(kItemsRaceValue);
    } else if (owner > kPlayerCount - 1) {
        types_->SelectRace(5);
    } else if (owner >= 0) {
        const MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
        const std::int32_t race = PlayerRace(document, owner);
        // An unknown race, or a player race equal to the items value, shows race value 0 instead.
        types_->SelectRace(race >= 0 && race != kItemsRaceValue ? race : 0);
    }
    // Every change above asked for one refill; it runs here, once.
    types_->Refill();
    types_->Thaw();
}

// Numbers that are not in the selector are ignored. Unlike a pick by the user, this does not
// itself call NotifyChoiceChanged, and the list follows only while updates are unlocked.
void UnitPalettePanel::SetPlayer(const std::int32_t player) {
    const auto found = std::find(owners_.begin(), owners_.end(), player);
    if (found == owners_.end()) return;
    const int entry = static_cast<int>(found - owners_.begin());
    if (entry == owner_->GetValue()) return;
    owner_->SetValue(entry);
    OnOwnerChanged(false);
}

}  // namespace tessera
