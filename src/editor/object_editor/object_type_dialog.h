#pragma once
// Asks for one object type: a unit or item type of a type list, or, in the richer forms, none at
// all or a random type of a level. Some forms also ask for a weight of 1 to 100. The result is a
// type code: the chosen type's, 0 for none, or a random-level code (RandomLevelCode).

#include <cstdint>
#include <memory>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetRadioButton;
class WidgetStatic;
}  // namespace platform::toolkit

class ObjectTypeList;
class ValueField;

// Random kinds of the random choice.
enum RandomKind : std::int32_t { kRandomNone = -1, kRandomUnit = 0, kRandomBuilding = 1, kRandomItem = 2 };
inline constexpr int kRandomLevelCount = 11;

// "Y", "Y", the kind letter (U, B, I) and '0' + level (level 10 the character after '9'); 0 for a
// kind or level out of range.
TypeCode RandomLevelCode(std::int32_t kind, int level);
// Whether the code is a random-level code; its kind and level when asked.
bool ParseRandomLevelCode(TypeCode code, std::int32_t* kind, int* level);

class ObjectTypeDialog final : public DialogBase {
  public:
    enum Form : std::int32_t { kListOnly = 0, kWithNone = 1, kWithRandom = 2 };
    // Controls: the weight edit and spin 12 and 13, the none, random and type choices 14, 15 and
    // 16, the level selector 17, the list 18 (its race selector 19).
    ObjectTypeDialog(platform::toolkit::WidgetWindow& owner, std::int32_t form, bool withWeight,
                     bool itemsOnly = false);
    ~ObjectTypeDialog() override;

    // 0, 1 or 2 names the random choice's kind; the level selector shows for units and items.
    void SetRandomKind(std::int32_t kind);
    // Greying the checked none choice checks the random choice, else the type choice.
    void SetNoneEnabled(bool enabled);
    // 0 checks none; a random-level code with a random choice checks it at its level; then the
    // list tries to select the code: whether it did.
    bool SetResult(TypeCode code);
    TypeCode GetResult() const;
    void SetWeight(int weight);
    // 0 without the weight field.
    int GetWeight() const;
    void RefreshTypes();

    ObjectTypeList& Types() const { return *types_; }
    platform::toolkit::WidgetComboBox* LevelSelector() const { return level_; }
    platform::toolkit::WidgetRadioButton* NoneChoice() const { return none_; }
    platform::toolkit::WidgetRadioButton* RandomChoice() const { return random_; }
    platform::toolkit::WidgetRadioButton* TypeChoice() const { return type_; }
    ValueField* WeightField() const { return weight_.get(); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void Check(platform::toolkit::WidgetRadioButton* choice);
    bool IsChecked(const platform::toolkit::WidgetRadioButton* choice) const;
    void Layout();

    std::unique_ptr<ObjectTypeList> types_;
    std::unique_ptr<ValueField> weight_;
    platform::toolkit::WidgetRadioButton* none_ = nullptr;
    platform::toolkit::WidgetRadioButton* random_ = nullptr;
    platform::toolkit::WidgetRadioButton* type_ = nullptr;
    platform::toolkit::WidgetStatic* levelLabel_ = nullptr;
    platform::toolkit::WidgetComboBox* level_ = nullptr;
    std::int32_t randomKind_ = kRandomNone;
    std::int32_t form_;
    int listX_ = 0;
    int listY_ = 0;
};

}  // namespace tessera
