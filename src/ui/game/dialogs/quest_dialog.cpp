/*
 * Fills and runs the quest log from the current quest book, which is looked up again at each use
 * and not kept. Refresh refills both lists through Refill, which records each row's quest id in
 * rows_; SelectedQuest turns a chosen row back into an id, and ShowQuest prints that quest's
 * texts. Choices in the lists and the close click arrive in OnEvent. PlaceRowMarks lays the icons
 * and markers over the visible rows, also before each draw while the dialog is visible.
 * LoadFromDefinition has to find the frames before the rest can work.
 */
#include "ui/game/dialogs/quest_dialog.h"

#include <algorithm>
#include <string>

#include "base/ini_registry.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/list_box_frame.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/modal/modal_dialog_mode.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

namespace names = quest_dialog_names;

// The dialog's handler numbers.
constexpr std::int32_t kOptionalChosen = 0x1A00CA;
constexpr std::int32_t kMainChosen = 0x1A00C9;
constexpr std::int32_t kCloseClicked = 8;
constexpr std::size_t kTextLimit = 1024;
constexpr FramePoint kLeftPoint = 3;
constexpr FramePoint kRightPoint = 5;
// The row's icon is a square of the row's height, less a margin, left of its text.
constexpr float kMarkMargin = 0.002f;

// The buffer starts zeroed, so a lookup that writes nothing gives an empty string.
std::string Text(const char* const name) {
    char text[kTextLimit] = {};
    GetDefinitionString(name, text, sizeof text);
    return text;
}

// Id 0 stands for no quest, matching what SelectedQuest returns without a choice. The pointer
// leads into the book, so callers use it at once and store only ids.
const Quest* QuestOf(const std::uint32_t id) {
    const QuestBook* const book = CurrentQuestBook();
    if (book == nullptr || id == 0) return nullptr;
    for (const Quest& quest : book->quests) {
        if (quest.id == id) return &quest;
    }
    return nullptr;
}

// A list row: the title, with the completed or failed label after it.
std::string RowText(const Quest& quest) {
    std::string text = (quest.flags & quest_flags::kOwnTexts) != 0 ? quest.title : Text(names::kDefaultTitle);
    switch (StateOf(quest)) {
        case QuestState::kCompleted:
            return text + " - " + Text(names::kCompletedLabel);
        case QuestState::kFailed:
            return text + " - " + Text(names::kFailedLabel);
        default:
            return text;
    }
}

// A mark from its definition inside the list; null when the data lacks it.
platform::objects::RefPtr<BackdropFrame> MakeMark(const char* const name, ListBoxFrame& list) {
    auto made = CreateFrameFromDefinition(name, &list, 0, 0);
    auto* const mark = dynamic_cast<BackdropFrame*>(made.Get());
    // A definition of another frame type fails the cast; its frame is closed here because the
    // caller only gets null.
    if (mark == nullptr && made != nullptr) made->Close(true);
    return platform::objects::RefPtr<BackdropFrame>(mark);
}

void ShowMark(BackdropFrame* const mark, const bool shown) {
    if (mark != nullptr) mark->ShowOrHide(shown);
}

// The quest's own icon counts only with kOwnTexts set and a path given; otherwise the settings'
// icon is used, or an empty path when that is missing too.
std::string IconOf(const Quest& quest) {
    if ((quest.flags & quest_flags::kOwnTexts) != 0 && !quest.icon.empty()) return quest.icon;
    const char* const fallback = GetIniRegistry().Lookup(names::kDefaultIconKey);
    return fallback != nullptr ? fallback : "";
}

}  // namespace

QuestDialog::QuestDialog(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

// The controls' handlers name this dialog as their listener, so it leaves the subscription table
// before it is gone.
QuestDialog::~QuestDialog() {
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool QuestDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    mapName_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kMapName, context));
    mapInfo_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kMapInfo, context));
    optionalList_ = dynamic_cast<ListBoxFrame*>(GetFrameByName(names::kOptionalList, context));
    mainList_ = dynamic_cast<ListBoxFrame*>(GetFrameByName(names::kMainList, context));
    titleText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTitle, context));
    description_ = dynamic_cast<TextAreaFrame*>(GetFrameByName(names::kDescription, context));
    items_ = dynamic_cast<TextAreaFrame*>(GetFrameByName(names::kItems, context));
    closeButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kCloseButton, context));
    // A missing frame and one of the wrong type both end as null, and either fails the load before
    // any handler is set.
    if (mapName_ == nullptr || mapInfo_ == nullptr || optionalList_ == nullptr || mainList_ == nullptr ||
        titleText_ == nullptr || description_ == nullptr || items_ == nullptr || closeButton_ == nullptr)
        return false;
    for (ControlFrame* const control :
         {static_cast<ControlFrame*>(optionalList_), static_cast<ControlFrame*>(mainList_),
          static_cast<ControlFrame*>(description_), static_cast<ControlFrame*>(items_), closeButton_})
        control->SetBehaviourBits(kControlNeverFocus);
    // Leaves room for the icon left of the text. With a row height of 0.020 the icon is 0.018 wide
    // and ends 0.002 before the text, so it takes 0.020 of the 0.022 reserved besides
    // kListTextInset.
    for (ListBoxFrame* const list : {optionalList_, mainList_})
        list->SetTextInset(list->itemHeight() + kMarkMargin + kListTextInset);
    // Both lists send the same event; the number given here is what tells OnEvent which list it
    // came from.
    optionalList_->SetHandler(kListSelectionChangedEvent, this, kOptionalChosen, true);
    mainList_->SetHandler(kListSelectionChangedEvent, this, kMainChosen, true);
    closeButton_->SetHandler(kControlClickEvent, this, kCloseClicked, true);
    MapInfo info;
    const GameUI* const root = GetGameUI();
    // The conditional yields a temporary whose life the const reference extends. Without a game UI
    // the path is empty, which leads to the no-map text below.
    const std::string& path = root != nullptr ? root->mapPath() : std::string();
    if (!path.empty() && GetCachedMapInfo(path.c_str(), &info, nullptr, nullptr, nullptr) != 0) {
        mapName_->SetText(info.name);
        mapInfo_->SetText(info.text97);
    } else {
        mapName_->SetText(" ");
        mapInfo_->SetText(Text(names::kNoMapText).c_str());
    }
    return true;
}

void QuestDialog::Refill(const bool mainList) {
    ListBoxFrame* const list = this->list(mainList);
    std::vector<std::uint32_t>& rows = rows_[mainList ? 1 : 0];
    // Read before the clearing below, since the chosen row can only be turned into an id while
    // rows_ still holds the old ids.
    const std::uint32_t kept = SelectedQuest(mainList);
    list->ClearItems();
    rows.clear();
    const QuestBook* const book = CurrentQuestBook();
    if (book == nullptr) return;
    std::int32_t select = -1;
    for (const std::size_t index : ListedQuests(*book, mainList ? 1 : 0)) {
        const Quest& quest = book->quests[index];
        list->AddItem(RowText(quest).c_str(), kListItem);
        // The size before the push is the index of the row just added. If quest 9 was chosen and
        // the new rows are 12, 9, 7, select becomes 1.
        if (quest.id == kept) select = static_cast<std::int32_t>(rows.size());
        rows.push_back(quest.id);
    }
    // When the kept quest is no longer listed the first row takes over; an empty list keeps -1, no
    // choice.
    if (select < 0 && !rows.empty()) select = 0;
    list->SelectItem(select, false);
    PlaceRowMarks(mainList);
}

std::uint32_t QuestDialog::SelectedQuest(const bool mainList) const {
    const ListBoxFrame* const list = this->list(mainList);
    const std::vector<std::uint32_t>& rows = rows_[mainList ? 1 : 0];
    const std::int32_t row = list != nullptr ? list->selectedIndex() : -1;
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : 0;
}

// Does nothing until the frames are loaded. Which list was shown must be settled before the
// refills, because each Refill chooses a row in any list that has one, and afterwards both may
// hold a choice. ShowQuest then clears the other list's choice again. The main list is also shown
// when the optional one ends up without a choice.
void QuestDialog::Refresh() {
    if (mainList_ == nullptr) return;
    // The list whose quest was shown keeps showing it; at first the optional list's, when it
    // has one.
    const bool wasMain = SelectedQuest(true) != 0 && SelectedQuest(false) == 0;
    Refill(true);
    Refill(false);
    ShowQuest(wasMain || SelectedQuest(false) == 0);
}

// Mark sets belong to visible row positions, not to quests, and are reused as the list scrolls.
// With topIndex 4, set 2 serves row 6 of rows_. A set whose position has no visible row or no
// quest in the book is hidden.
void QuestDialog::PlaceRowMarks(const bool mainList) {
    ListBoxFrame* const list = this->list(mainList);
    if (list == nullptr) return;
    std::vector<RowMarks>& marks = marks_[mainList ? 1 : 0];
    const std::vector<std::uint32_t>& rows = rows_[mainList ? 1 : 0];
    const float size = std::max(list->itemHeight() - kMarkMargin, 0.0f);
    const auto shown = static_cast<std::size_t>(std::max(list->VisibleRows(), 0));
    // The sets only grow, up to the largest number of visible rows met. A mark that could not be
    // made stays null in its set and is not tried again.
    while (marks.size() < shown) {
        RowMarks made{MakeMark(names::kRowIcon, *list),
                      MakeMark(names::kRowCompleted, *list),
                      MakeMark(names::kRowFailed, *list),
                      MakeMark(names::kRowHighlight, *list),
                      {}};
        marks.push_back(std::move(made));
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        RowMarks& row = marks[i];
        TextFrame* const text = list->rows().RowFrame(static_cast<int>(i));
        const std::size_t index = static_cast<std::size_t>(std::max(list->topIndex(), 0)) + i;
        const Quest* const quest =
            text != nullptr && text->IsVisible() && index < rows.size() ? QuestOf(rows[index]) : nullptr;
        const QuestState state = quest != nullptr ? StateOf(*quest) : QuestState::kOpen;
        ShowMark(row.icon.Get(), quest != nullptr);
        // StateOf gives one state, so the completed and failed markers are not shown together.
        ShowMark(row.completed.Get(), quest != nullptr && state == QuestState::kCompleted);
        ShowMark(row.failed.Get(), quest != nullptr && state == QuestState::kFailed);
        ShowMark(row.highlight.Get(), quest != nullptr && quest->id == highlighted_);
        if (quest == nullptr) {
            // Forgetting the path makes the next quest at this position set its texture again.
            row.iconPath.clear();
            continue;
        }
        if (row.icon != nullptr) {
            const std::string path = IconOf(*quest);
            // This runs before each draw, so the texture is set only when the path differs from
            // the last one.
            if (path != row.iconPath) row.icon->SetTextures(path.c_str(), 0, false, nullptr, true);
            row.iconPath = path;
            // The position may have been anchored on an earlier pass, so old points go before the
            // new one is set.
            ClearFramePoints(*row.icon, false);
            SetFramePoint(*row.icon, kRightPoint, *text, kLeftPoint, -kMarkMargin, 0.0f, true);
            SetFrameWidth(*row.icon, size);
            SetFrameHeight(*row.icon, size);
        }
        // Visible markers are packed leftwards from the row's right end: with size 0.018 the first
        // sits at 0 and the next at -0.020. Hidden ones take no room, which is why the ShowMark
        // calls come first.
        float right = 0.0f;
        for (BackdropFrame* const mark : {row.completed.Get(), row.failed.Get(), row.highlight.Get()}) {
            if (mark == nullptr || !mark->IsVisible()) continue;
            ClearFramePoints(*mark, false);
            SetFramePoint(*mark, kRightPoint, *text, kRightPoint, right, 0.0f, true);
            SetFrameWidth(*mark, size);
            SetFrameHeight(*mark, size);
            right -= size + kMarkMargin;
        }
    }
}

bool QuestDialog::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The lists scroll by themselves: the marks follow their rows.
    if (IsVisible()) {
        PlaceRowMarks(false);
        PlaceRowMarks(true);
    }
    // The base call comes after the marks are placed, so it works with this frame's positions.
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void QuestDialog::ShowQuest(const bool fromMain) {
    if (mainList_ == nullptr) return;
    const Quest* const quest = QuestOf(SelectedQuest(fromMain));
    list(!fromMain)->SelectItem(-1, false);
    // Both text areas are emptied before the early returns, so no lines of the previous quest
    // remain.
    items_->ClearLines();
    description_->ClearLines();
    if (quest == nullptr) {
        titleText_->SetText(Text(names::kDefaultTitle).c_str());
        return;
    }
    const bool ownTexts = (quest->flags & quest_flags::kOwnTexts) != 0;
    titleText_->SetText(ownTexts ? quest->title.c_str() : Text(names::kDefaultTitle).c_str());
    // The lists hold discovered quests, so the second test matters for a quest whose flags changed
    // after the last refill. Such a quest gets the default description and neither requirements
    // nor defeat conditions.
    if (!ownTexts || (quest->flags & quest_flags::kDiscovered) == 0) {
        description_->AppendLine(Text(names::kDefaultDescription).c_str());
        return;
    }
    description_->AppendLine(quest->description.c_str());
    const std::string prefix = Text(names::kItemPrefix);
    for (const QuestItem& item : quest->items) {
        std::string line = prefix + item.text;
        if (item.completed) line += Text(names::kItemCompleted);
        items_->AppendLine(line.c_str());
    }
    if (const QuestBook* const book = CurrentQuestBook()) {
        // Defeat conditions share the requirements' prefix, but their completed flag is not read.
        for (const QuestItem& condition : book->defeatConditions)
            items_->AppendLine((prefix + condition.text).c_str());
    }
}

int QuestDialog::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    switch (value) {
        case kCloseClicked: {
            // Closing is only announced here, with this dialog as the event's frame; the listener
            // does the rest.
            FrameEvent closed(kModalDialogClosedEvent);
            closed.frame = this;
            FireEvent(closed);
            return 1;
        }
        case kMainChosen:
        case kOptionalChosen:
            // Set before the marks are placed, which compare each row's quest with it. Both lists
            // are redone because the earlier highlight may be in the other one.
            highlighted_ = SelectedQuest(value == kMainChosen);
            ShowQuest(value == kMainChosen);
            PlaceRowMarks(false);
            PlaceRowMarks(true);
            return 1;
        default:
            return 0;
    }
}

}  // namespace tessera
