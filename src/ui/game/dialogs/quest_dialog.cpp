#include "ui/game/dialogs/quest_dialog.h"

#include <string>

#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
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

std::string Text(const char* const name) {
    char text[kTextLimit] = {};
    GetDefinitionString(name, text, sizeof text);
    return text;
}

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

}  // namespace

QuestDialog::QuestDialog(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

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
    if (mapName_ == nullptr || mapInfo_ == nullptr || optionalList_ == nullptr || mainList_ == nullptr ||
        titleText_ == nullptr || description_ == nullptr || items_ == nullptr || closeButton_ == nullptr)
        return false;
    for (ControlFrame* const control :
         {static_cast<ControlFrame*>(optionalList_), static_cast<ControlFrame*>(mainList_),
          static_cast<ControlFrame*>(description_), static_cast<ControlFrame*>(items_), closeButton_})
        control->SetBehaviourBits(kControlNeverFocus);
    optionalList_->SetHandler(kListSelectionChangedEvent, this, kOptionalChosen, true);
    mainList_->SetHandler(kListSelectionChangedEvent, this, kMainChosen, true);
    closeButton_->SetHandler(kControlClickEvent, this, kCloseClicked, true);
    MapInfo info;
    const GameUI* const root = GetGameUI(0, 0);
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
    const std::uint32_t kept = SelectedQuest(mainList);
    list->ClearItems();
    rows.clear();
    const QuestBook* const book = CurrentQuestBook();
    if (book == nullptr) return;
    std::int32_t select = -1;
    for (const std::size_t index : ListedQuests(*book, mainList ? 1 : 0)) {
        const Quest& quest = book->quests[index];
        list->AddItem(RowText(quest).c_str(), kListItem);
        if (quest.id == kept) select = static_cast<std::int32_t>(rows.size());
        rows.push_back(quest.id);
    }
    if (select < 0 && !rows.empty()) select = 0;
    list->SelectItem(select, false);
}

std::uint32_t QuestDialog::SelectedQuest(const bool mainList) const {
    const ListBoxFrame* const list = this->list(mainList);
    const std::vector<std::uint32_t>& rows = rows_[mainList ? 1 : 0];
    const std::int32_t row = list != nullptr ? list->selectedIndex() : -1;
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : 0;
}

void QuestDialog::Refresh() {
    if (mainList_ == nullptr) return;
    // The list whose quest was shown keeps showing it; at first the optional list's, when it
    // has one.
    const bool wasMain = SelectedQuest(true) != 0 && SelectedQuest(false) == 0;
    Refill(true);
    Refill(false);
    ShowQuest(wasMain || SelectedQuest(false) == 0);
}

void QuestDialog::ShowQuest(const bool fromMain) {
    if (mainList_ == nullptr) return;
    const Quest* const quest = QuestOf(SelectedQuest(fromMain));
    list(!fromMain)->SelectItem(-1, false);
    items_->ClearLines();
    description_->ClearLines();
    if (quest == nullptr) {
        titleText_->SetText(Text(names::kDefaultTitle).c_str());
        return;
    }
    const bool ownTexts = (quest->flags & quest_flags::kOwnTexts) != 0;
    titleText_->SetText(ownTexts ? quest->title.c_str() : Text(names::kDefaultTitle).c_str());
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
        for (const QuestItem& condition : book->defeatConditions)
            items_->AppendLine((prefix + condition.text).c_str());
    }
}

int QuestDialog::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    switch (value) {
        case kCloseClicked: {
            FrameEvent closed(kModalDialogClosedEvent);
            closed.frame = this;
            FireEvent(closed);
            return 1;
        }
        case kMainChosen:
        case kOptionalChosen:
            ShowQuest(value == kMainChosen);
            return 1;
        default:
            return 0;
    }
}

}  // namespace tessera
