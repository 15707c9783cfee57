/*
 * Shows and edits the simple values of the selected placed objects: owner, facing, hit points,
 * mana, hero level and mine gold, under a header that names the selection. CreateControls makes a
 * page's controls hidden, UpdateVisibility shows them, ShowValues fills them from record_ and
 * Store writes them into a record. On the editing pages MarkMixed empties the control so that
 * HasValue turns false; Store uses the control without a null test, so HasValue has to hold first.
 * The hero level page passes its level on to the header, hit points, mana and ability pages.
 */
#include "editor/dialogs/value_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/ability_page.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/placed_type_facts.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;
namespace facts = placed_type_facts;

namespace {

constexpr float kPi = 3.14159265358979f;
// Facings closer than this (radians) count as the same.
constexpr float kFacingTolerance = 0.001f;
constexpr int kPlayerCount = 12;
// Owner numbers of the two neutral entries, in the order OwnerPage::CreateControls adds their
// texts: hostile, then passive. Changing one order without the other would store the wrong owner.
constexpr int kNeutralOwners[] = {12, 15};
constexpr std::size_t kNameSize = 260;

// Joins a key's text and a number with a space: a text of "Level" and 5 give "Level 5". Anything
// beyond 259 characters is cut off by snprintf.
std::string Formatted(const char* const key, const long long value) {
    const std::string format = PropertiesText(key);
    char text[kNameSize];
    // The number follows the key's text, so a text of the string table is never a format.
    std::snprintf(text, sizeof text, "%s %lld", format.c_str(), value);
    return text;
}

std::string CodeName(const TypeCode code) {
    char name[kNameSize] = {};
    GetPlacedCodeName(code, name, sizeof name);
    return name;
}

int Kind(const TypeCode code) {
    return GetPlacedCodeKind(code);
}

constexpr WidgetImageOptions kHeaderIconOptions{true, true, true, 0, 0, false};

// The type's icon into the picture; a type without one (or with a hidden one) shows the fallback.
void LoadTypeIcon(tk::WidgetBitmapButton& picture, const TypeCode code) {
    // The buffer starts zeroed, so code 0, for which no icon is looked up, leaves an empty path
    // and ends at the fallback. The header passes 0 when several types are selected.
    char path[kNameSize] = {};
    if (code != 0) GetPlacedCodeIcon(code, path, sizeof path);
    std::string icon = path;
    if (icon.empty() || icon.front() == '_') icon = PropertiesText("PROPERTIES_FALLBACK_ICON");
    LoadImageIntoWidget(GetToolkitImageSlots(), icon.c_str(), ImageSlot(picture), kHeaderIconOptions);
}

}  // namespace

std::string PropertiesText(const char* const key) {
    return ResolveMenuText(key);
}

tk::WidgetStatic* MakePageLabel(tk::WidgetWindow& window, const PageLayout& layout, const std::string& key,
                                const std::string& text) {
    tk::WidgetStatic* const label =
        CreateLabel(window, layout.x + GetLayoutX(kPropertiesLayout, key.c_str()),
                    layout.y + GetLayoutY(kPropertiesLayout, key.c_str()),
                    GetLayoutWidth(kPropertiesLayout, key.c_str()), text.c_str(), 0);
    // Labels start hidden; the owning page's UpdateVisibility is what brings them up.
    label->SetVisible(false);
    return label;
}

void PlacePageControl(tk::Control& control, const PageLayout& layout, const std::string& key) {
    PlaceControlFromLayoutOffset(control, kPropertiesLayout, key.c_str(), layout.x, layout.y);
    control.SetVisible(false);
}

int PageHeight(const char* const key) {
    return StringTable::GetInt(kPropertiesLayout, (std::string(key) + "Height").c_str());
}

// --- value field pages ---------------------------------------------------------------------------

int FieldPage::BuildControls(const PageLayout& layout, const char* const key, const char* const labelText,
                             const bool withStatic) {
    // The one key names all the layout entries: "Mana" leads to "ManaLabel", "ManaMax", "Mana" and
    // "ManaHeight". Without the static, as for facing and gold, maxText_ is not created.
    const std::string base = key;
    label_ = MakePageLabel(window_, layout, base + "Label", PropertiesText(labelText));
    if (withStatic) {
        maxText_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
        PlacePageControl(*maxText_, layout, base + "Max");
    }
    field_ = std::make_unique<ValueField>(window_, layout.x + GetLayoutX(kPropertiesLayout, key),
                                          layout.y + GetLayoutY(kPropertiesLayout, key),
                                          GetLayoutWidth(kPropertiesLayout, key), IdBase(), IdBase() + 1, 0);
    // MarkMixed, and the mana page for a missing common default, empty the field through
    // ClearIfOptional, so the field has to be optional.
    field_->SetOptional(true);
    field_->Show(false);
    return PageHeight(key);
}

void FieldPage::DestroyControls() {
    Destroy(label_);
    Destroy(maxText_);
    // The page owns the value field itself, unlike the two statics, which the window created. Once
    // it is reset, HasValue returns false and the ShowValues methods of the derived pages do
    // nothing.
    field_.reset();
}

void FieldPage::UpdateVisibility() {
    ShowControl(label_);
    ShowControl(maxText_);
    ShowValueField(field_.get());
}

void FieldPage::MarkMixed() {
    if (field_ != nullptr) field_->ClearIfOptional();
}

bool FieldPage::HasValue() const {
    return field_ != nullptr && field_->IsValid(false);
}

// --- header --------------------------------------------------------------------------------------

int HeaderPage::CreateControls(const PageLayout& layout) {
    icon_ = window_.Create<tk::WidgetBitmapButton>(tk::kNoControlId, 0u);
    PlacePageControl(*icon_, layout, "HeaderIcon");
    name_ = MakePageLabel(window_, layout, "HeaderName", "");
    levelLabel_ = MakePageLabel(window_, layout, "HeaderLevel", "");
    // Counts the selected objects, while layout.codes holds their types. Five objects of one type
    // therefore show the type's name with " (5)", and two objects of different types show the text
    // for several types with " (2)".
    selected_ = static_cast<std::int32_t>(dialog_.Records().size());
    std::string name = layout.codes.size() == 1 ? CodeName(layout.codes.front())
                                                : PropertiesText("PROPERTIES_SEVERAL_TYPES");
    if (selected_ > 1) name += " (" + std::to_string(selected_) + ")";
    name_->SetText(name);
    LoadTypeIcon(*icon_, layout.codes.size() == 1 ? layout.codes.front() : 0);
    // Has to follow the creation of name_, which MakeTypeIcons moves to its other place.
    if (layout.codes.size() > 1) MakeTypeIcons(layout);
    if (layout.codes.size() == 1) {
        char tooltip[1024] = {};
        GetPlacedCodeTooltip(layout.codes.front(), tooltip, sizeof tooltip);
        if (tooltip[0] != '\0') {
            name_->SetTooltip(tooltip);
            icon_->SetTooltip(tooltip);
        }
    }
    // A negative level means that no page has told one yet, so ShowValues works it out from the
    // record. This also drops a level left from an earlier selection.
    level_ = -1;
    return PageHeight("Header");
}

// Lays the type pictures out from left to right and stops where the row gets too narrow. With a
// client width of 400, pictures 32 wide and a start at 16, the limit is 336: ten pictures fit at
// 16 to 304, and an eleventh type puts the more label at 336 instead.
void HeaderPage::MakeTypeIcons(const PageLayout& layout) {
    name_->SetPosition(layout.x + GetLayoutX(kPropertiesLayout, "HeaderNameSeveral"),
                       layout.y + GetLayoutY(kPropertiesLayout, "HeaderNameSeveral"));
    const int width = GetLayoutWidth(kPropertiesLayout, "HeaderRow");
    const int height = GetLayoutHeight(kPropertiesLayout, "HeaderRow");
    const int top = layout.y + GetLayoutY(kPropertiesLayout, "HeaderRow");
    int x = layout.x + GetLayoutX(kPropertiesLayout, "HeaderRow");
    const int limit = window_.ClientWidth() - 2 * width;
    for (std::size_t i = 0; i < layout.codes.size(); ++i) {
        if (x >= limit) {
            // No room for the rest: the more label says so.
            more_ = MakePageLabel(window_, layout, "HeaderMore", PropertiesText("PROPERTIES_MORE_TYPES"));
            more_->SetPosition(x, top + GetLayoutY(kPropertiesLayout, "HeaderMore"));
            break;
        }
        auto* const picture = window_.Create<tk::WidgetBitmapButton>(tk::kNoControlId, 0u);
        picture->SetPosition(x, top);
        picture->SetSize(width, height);
        picture->SetVisible(false);
        LoadTypeIcon(*picture, layout.codes[i]);
        picture->SetTooltip(CodeName(layout.codes[i]));
        // Kept so that UpdateVisibility and DestroyControls reach each picture. The list is only
        // appended to here, which is why DestroyControls has to clear it.
        typeIcons_.push_back(picture);
        x += width;
    }
}

void HeaderPage::DestroyControls() {
    for (tk::WidgetBitmapButton*& picture : typeIcons_) Destroy(picture);
    typeIcons_.clear();
    Destroy(more_);
    Destroy(icon_);
    Destroy(name_);
    Destroy(levelLabel_);
}

void HeaderPage::UpdateVisibility() {
    ShowControl(icon_);
    for (tk::WidgetBitmapButton* const picture : typeIcons_) ShowControl(picture);
    ShowControl(more_);
    ShowControl(name_);
    // An empty level label stays hidden. As this depends on the text, ShowValues calls
    // UpdateVisibility again after setting it.
    ShowControl(levelLabel_, true, levelLabel_ != nullptr && !levelLabel_->Text().empty());
}

// Only a single selected object has a level to show; otherwise the label keeps the empty text it
// was created with. Start locations are left out as well.
void HeaderPage::ShowValues() {
    if (levelLabel_ == nullptr || selected_ != 1) return;
    const TypeCode code = record_.placement.code;
    if (Kind(code) == kPlacedStartLocationKind) return;
    std::int32_t level = level_;
    // A level told by the hero level page goes before the record's, so the header follows what is
    // being typed before it is stored.
    if (level < 0) {
        const UnitDataTable* const units = GetUnitDataTable();
        if (facts::IsHero(code)) {
            // A hero's level comes from the record, raised to at least 1. Other types take theirs
            // from the unit table; items, or a missing table, leave -1, which empties the label.
            level = std::max(record_.settings.level, 1);
        } else if (units != nullptr && Kind(code) != kPlacedItemKind) {
            level = units->GetLevel(code);
        }
    }
    levelLabel_->SetText(level >= 0 ? Formatted("PROPERTIES_LEVEL", level) : "");
    UpdateVisibility();
}

void HeaderPage::SetLevel(const std::int32_t level) {
    level_ = level;
    ShowValues();
}

// --- owner ---------------------------------------------------------------------------------------

bool OwnerPage::AppliesTo(const TypeCode code) const {
    return Kind(code) != kPlacedItemKind;
}

int OwnerPage::CreateControls(const PageLayout& layout) {
    label_ = MakePageLabel(window_, layout, "OwnerLabel", PropertiesText("PROPERTIES_OWNER"));
    owners_ = window_.Create<tk::WidgetComboBox>(IdBase(), 0u);
    PlacePageControl(*owners_, layout, "Owner");
    // players_ runs parallel to the combo box: entry i of the list stands for owner players_[i].
    // Entries 0 to 11 are the players of the same number, entry 12 is owner 12 and entry 13 is
    // owner 15.
    players_.clear();
    const MapDocument* const document = dialog_.Workspace().GetDocument();
    for (int player = 0; player < kPlayerCount; ++player) {
        const std::string name = document != nullptr ? document->GetPlayerName(player) : std::string();
        // Without a document or a name the player is shown by number, counted from 1: player 0
        // gets the number 1.
        owners_->AddItem(name.empty() ? Formatted("PROPERTIES_PLAYER", player + 1) : name);
        players_.push_back(player);
    }
    owners_->AddItem(PropertiesText("PROPERTIES_NEUTRAL_HOSTILE"));
    owners_->AddItem(PropertiesText("PROPERTIES_NEUTRAL_PASSIVE"));
    players_.insert(players_.end(), std::begin(kNeutralOwners), std::end(kNeutralOwners));
    return PageHeight("Owner");
}

void OwnerPage::DestroyControls() {
    Destroy(label_);
    Destroy(owners_);
}

void OwnerPage::UpdateVisibility() {
    ShowControl(label_);
    ShowControl(owners_);
}

void OwnerPage::ShowValues() {
    if (owners_ == nullptr) return;
    // Turns the owner into its place in the list, so owner 15 selects entry 13. An owner that is
    // not listed selects nothing, and HasValue is then false.
    const auto found = std::find(players_.begin(), players_.end(), record_.settings.owner);
    owners_->SetValue(found != players_.end() ? static_cast<std::int32_t>(found - players_.begin())
                                              : tk::kNoSelection);
}

void OwnerPage::MarkMixed() {
    if (owners_ != nullptr) owners_->SetValue(tk::kNoSelection);
}

bool OwnerPage::HasValue() const {
    return owners_ != nullptr && owners_->GetValue() != tk::kNoSelection;
}

void OwnerPage::Store(PlacedObjectProperties& record) const {
    const std::int32_t index = owners_->GetValue();
    // An index outside the list, such as no selection, leaves the record's owner as it was. The
    // listed owners go up to 15, so the narrowing cast loses nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < players_.size())
        record.settings.owner = static_cast<std::int16_t>(players_[static_cast<std::size_t>(index)]);
}

// --- facing --------------------------------------------------------------------------------------

bool FacingPage::AppliesTo(const TypeCode code) const {
    return Kind(code) == kPlacedUnit;
}

int FacingPage::CreateControls(const PageLayout& layout) {
    const int height = BuildControls(layout, "Facing", "PROPERTIES_FACING", false);
    // Store reads the field with GetRealValue, so fractions of a degree are kept. The limits and
    // the wrapping are in degrees, the unit shown to the user.
    field_->SetReal(true);
    field_->SetMinimum(0.0f);
    field_->SetMaximum(360.0f);
    field_->SetWrap(true);
    return height;
}

void FacingPage::ShowValues() {
    // The record holds radians and the field degrees: a facing of about 1.5708 shows as 90, and
    // Store turns 90 back into about 1.5708.
    if (field_ != nullptr) field_->SetValue(record_.placement.facing * 180.0f / kPi);
}

bool FacingPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    // The tolerance is about 0.06 of a degree, so the rounding of a trip through degrees and back
    // does not make two facings differ.
    return std::fabs(a.placement.facing - b.placement.facing) < kFacingTolerance;
}

void FacingPage::Store(PlacedObjectProperties& record) const {
    record.placement.facing = field_->GetRealValue() * kPi / 180.0f;
}

// --- hit points ----------------------------------------------------------------------------------

bool HitPointsPage::AppliesTo(const TypeCode code) const {
    const int kind = Kind(code);
    if (kind != kPlacedUnit && kind != kPlacedBuilding) return false;
    const UnitDataTable* const units = GetUnitDataTable();
    // Types for which HasAvulOrAneu is true get no hit points page. Without a unit table this
    // cannot be asked, and the page is offered.
    return units == nullptr || !units->HasAvulOrAneu(code);
}

int HitPointsPage::CreateControls(const PageLayout& layout) {
    const int height = BuildControls(layout, "HitPoints", "PROPERTIES_HIT_POINTS", true);
    field_->SetMinimum(1.0f);
    field_->SetMaximum(100.0f);
    // SetLevel reads codes_ to choose its text, so the codes have to be set before the call below.
    // That call also applies a level that was told before the controls existed.
    codes_ = layout.codes;
    SetLevel(level_);
    return height;
}

void HitPointsPage::SetLevel(const std::int32_t level) {
    level_ = level;
    if (maxText_ == nullptr) return;
    // The field itself is always a percentage. A single type also shows its maximum at this level;
    // several types have no common number, so the text only says what the percentage refers to.
    maxText_->SetText(codes_.size() == 1
                          ? Formatted("PROPERTIES_MAX_HIT_POINTS", facts::MaxHitPoints(codes_[0], level))
                          : PropertiesText("PROPERTIES_PERCENT_OF_MAX"));
}

// A stored -1 means full life and shows as 100; other values are percentages and show as they are.
// Store makes the reverse step, so 100 is written as -1 and 55 as 55.
void HitPointsPage::ShowValues() {
    if (field_ != nullptr)
        field_->SetValue(record_.settings.hitPoints == -1 ? 100.0f
                                                          : static_cast<float>(record_.settings.hitPoints));
}

void HitPointsPage::Store(PlacedObjectProperties& record) const {
    const std::int32_t value = field_->GetIntValue();
    // Full life is the type's default.
    record.settings.hitPoints = value == 100 ? -1 : value;
}

// --- mana ----------------------------------------------------------------------------------------

bool ManaPage::AppliesTo(const TypeCode code) const {
    // Only units whose maximum mana at level 1 is above 0 have this page.
    return Kind(code) == kPlacedUnit && facts::MaxMana(code, 1) > 0;
}

int ManaPage::CreateControls(const PageLayout& layout) {
    const int height = BuildControls(layout, "Mana", "PROPERTIES_MANA", true);
    field_->SetMinimum(0.0f);
    // A mixed selection can hold types without mana. They are left out here so that SetLevel takes
    // the maximum only over types this page applies to.
    codes_.clear();
    for (const TypeCode code : layout.codes) {
        if (AppliesTo(code)) codes_.push_back(code);
    }
    // -1 marks that several types are selected and share no default. The field's minimum is 0, so
    // no value within its range is mistaken for that mark in Store.
    defaultMana_ = layout.codes.size() == 1 ? facts::DefaultMana(layout.codes.front()) : -1;
    SetLevel(level_);
    return height;
}

void ManaPage::SetLevel(const std::int32_t level) {
    level_ = level;
    std::int32_t maximum = 0;
    // The field accepts up to the highest maximum of the types: with 200 and 350 it allows 350.
    // Store then cuts the value down for each record.
    for (const TypeCode code : codes_) maximum = std::max(maximum, facts::MaxMana(code, level));
    if (field_ != nullptr) field_->SetMaximum(static_cast<float>(maximum));
    if (maxText_ != nullptr) maxText_->SetText(Formatted("PROPERTIES_MAX_MANA", maximum));
}

void ManaPage::ShowValues() {
    if (field_ == nullptr) return;
    // Several types have no common default: an untouched -1 stays empty and is kept.
    if (record_.settings.mana == -1 && defaultMana_ < 0) {
        field_->ClearIfOptional();
        return;
    }
    field_->SetValue(static_cast<float>(record_.settings.mana == -1 ? defaultMana_ : record_.settings.mana));
}

void ManaPage::Store(PlacedObjectProperties& record) const {
    const std::int32_t value = field_->GetIntValue();
    // The type's default goes back to -1, so an object left at its default keeps following the
    // type instead of holding a fixed number.
    if (value == defaultMana_) {
        record.settings.mana = -1;
        return;
    }
    // The limit is that of the record's own type at the current level. An entry of 300 for several
    // types becomes 200 on a type whose maximum is 200.
    record.settings.mana = std::min(value, facts::MaxMana(record.placement.code, level_));
}

// --- hero level ----------------------------------------------------------------------------------

bool HeroLevelPage::AppliesTo(const TypeCode code) const {
    return Kind(code) == kPlacedUnit && facts::IsHero(code);
}

int HeroLevelPage::CreateControls(const PageLayout& layout) {
    const int height = BuildControls(layout, "HeroLevel", "PROPERTIES_HERO_LEVEL", true);
    field_->SetMinimum(1.0f);
    field_->SetMaximum(static_cast<float>(facts::MaxHeroLevel()));
    maxText_->SetText(Formatted("PROPERTIES_MAX_HERO_LEVEL", facts::MaxHeroLevel()));
    // Passes on each valid entry while the user edits, so the maxima and the header follow at
    // once. An empty or invalid field leaves the linked pages at the last level they were told.
    field_->SetChangeCallback([this] {
        if (field_->IsValid(false)) TellLevel(field_->GetIntValue());
    });
    return height;
}

// The pages are only pointed to, not owned, and each may be null; they have to outlive their use
// here.
void HeroLevelPage::Link(HeaderPage* const header, HitPointsPage* const hitPoints, ManaPage* const mana,
                         AbilityPage* const abilities) {
    header_ = header;
    hitPoints_ = hitPoints;
    mana_ = mana;
    abilities_ = abilities;
}

void HeroLevelPage::TellLevel(const std::int32_t level) const {
    // The level field starts at 1, so 0 is not a level and is not passed on.
    if (level == 0) return;
    // Pages made after this one keep the level for their controls.
    if (header_ != nullptr) header_->SetLevel(level);
    if (hitPoints_ != nullptr) hitPoints_->SetLevel(level);
    if (mana_ != nullptr) mana_->SetLevel(level);
    if (abilities_ != nullptr) abilities_->SetLevel(level);
}

void HeroLevelPage::ShowValues() {
    if (field_ == nullptr) return;
    field_->SetValue(static_cast<float>(record_.settings.level));
    // Tells the level read back from the field, so the linked pages agree with what the user sees.
    TellLevel(field_->GetIntValue());
}

void HeroLevelPage::Store(PlacedObjectProperties& record) const {
    record.settings.level = field_->GetIntValue();
}

// --- gold ----------------------------------------------------------------------------------------

bool GoldPage::AppliesTo(const TypeCode code) const {
    return Kind(code) == kPlacedBuilding && IsGoldMineCode(code);
}

int GoldPage::CreateControls(const PageLayout& layout) {
    const int height = BuildControls(layout, "Gold", "PROPERTIES_GOLD", false);
    field_->SetMinimum(1.0f);
    const std::int32_t most = GetGameConstInt("Limits", "MaxGold");
    // A constant of 0 or less cannot serve as a maximum, so 1000000 takes its place.
    field_->SetMaximum(static_cast<float>(most > 0 ? most : 1000000));
    field_->SetStep(100.0f);
    return height;
}

void GoldPage::ShowValues() {
    if (field_ == nullptr) return;
    field_->SetValue(static_cast<float>(record_.settings.amount));
    // Showing the values also moves the keyboard focus into the gold field, when it has an edit
    // control.
    if (field_->Edit() != nullptr) field_->Edit()->SetFocus();
}

void GoldPage::Store(PlacedObjectProperties& record) const {
    // The amount is unsigned, so the value is raised to at least 1 before the cast; a -1 cast
    // directly would become 4294967295.
    record.settings.amount = static_cast<std::uint32_t>(std::max(field_->GetIntValue(), 1));
}

}  // namespace tessera
