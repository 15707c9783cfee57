#pragma once
// The quest log: the map's name and text, the two lists of the game's discovered quests (the
// main and the optional ones), and the title, description and requirements of the quest chosen
// in either list, with the game's defeat conditions under them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/dialogs/quest_book.h"

namespace tessera {

class BackdropFrame;
class ControlFrame;
class ListBoxFrame;
class TextAreaFrame;
class TextFrame;

namespace quest_dialog_names {
inline constexpr const char* kDefinition = "QuestDialog";
inline constexpr const char* kMapName = "QuestDialogMapName";
inline constexpr const char* kMapInfo = "QuestDialogMapInfo";
inline constexpr const char* kOptionalList = "QuestDialogOptionalList";
inline constexpr const char* kMainList = "QuestDialogMainList";
inline constexpr const char* kTitle = "QuestDialogQuestTitle";
inline constexpr const char* kDescription = "QuestDialogDescription";
inline constexpr const char* kItems = "QuestDialogItems";
inline constexpr const char* kCloseButton = "QuestDialogCloseButton";
// Interface strings.
inline constexpr const char* kDefaultTitle = "QuestDefaultTitle";
inline constexpr const char* kDefaultDescription = "QuestDefaultDescription";
inline constexpr const char* kNoMapText = "QuestNoMapText";
inline constexpr const char* kCompletedLabel = "QuestCompleted";
inline constexpr const char* kFailedLabel = "QuestFailed";
inline constexpr const char* kItemPrefix = "QuestItemPrefix";
inline constexpr const char* kItemCompleted = "QuestItemCompleted";
// The marks beside each row of a quest list: the quest's icon left of its title, and the
// completed, failed and highlight markers at the row's right end.
inline constexpr const char* kRowIcon = "QuestRowIcon";
inline constexpr const char* kRowCompleted = "QuestRowCompleted";
inline constexpr const char* kRowFailed = "QuestRowFailed";
inline constexpr const char* kRowHighlight = "QuestRowHighlight";
// The interface settings' icon of a quest without its own.
inline constexpr const char* kDefaultIconKey = "QuestDefaultIcon";
}  // namespace quest_dialog_names

class QuestDialog final : public LayoutFrame, private platform::objects::EventListener {
  public:
    explicit QuestDialog(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Refills both lists from the game's quests, keeping the chosen quest chosen and shown.
    void Refresh();
    // Shows the quest chosen in the main list (fromMain) or the optional list; the other list
    // lets go of its choice.
    void ShowQuest(bool fromMain);

    // The id of the quest of a list's chosen row; 0 for none.
    std::uint32_t SelectedQuest(bool mainList) const;
    ListBoxFrame* list(bool mainList) const { return mainList ? mainList_ : optionalList_; }
    TextFrame* titleText() const { return titleText_; }
    TextAreaFrame* description() const { return description_; }
    TextAreaFrame* items() const { return items_; }
    TextFrame* mapName() const { return mapName_; }
    // The marks of a shown row of a list: its icon's texture and its three markers.
    struct RowMarks {
        platform::objects::RefPtr<BackdropFrame> icon;
        platform::objects::RefPtr<BackdropFrame> completed;
        platform::objects::RefPtr<BackdropFrame> failed;
        platform::objects::RefPtr<BackdropFrame> highlight;
        std::string iconPath;
    };
    const std::vector<RowMarks>& rowMarks(bool mainList) const { return marks_[mainList ? 1 : 0]; }
    // Puts each shown row's marks beside it (after a refill, and as the lists scroll).
    void PlaceRowMarks(bool mainList);
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  protected:
    ~QuestDialog() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void Refill(bool mainList);

    TextFrame* mapName_ = nullptr;
    TextFrame* mapInfo_ = nullptr;
    ListBoxFrame* optionalList_ = nullptr;
    ListBoxFrame* mainList_ = nullptr;
    TextFrame* titleText_ = nullptr;
    TextAreaFrame* description_ = nullptr;
    TextAreaFrame* items_ = nullptr;
    ControlFrame* closeButton_ = nullptr;
    // The id of each row's quest, per list (optional, main).
    std::vector<std::uint32_t> rows_[2];
    std::vector<RowMarks> marks_[2];
    // The quest last chosen in either list: its row shows the highlight marker.
    std::uint32_t highlighted_ = 0;
};

}  // namespace tessera
