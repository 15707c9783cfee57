#pragma once
// One line of a random group, edited beside the random group dialog: in kinds mode the kind (unit,
// building, item) of each position; in row mode the row's chance and each position's object,
// chosen in an object type dialog that also offers none and a random object of a level.

#include <array>
#include <cstdint>
#include <memory>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"
#include "world/map/map_info.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetComboBox;
class WidgetStatic;
}  // namespace platform::toolkit

class ObjectTypeDialog;
class ValueField;

// What a position shows for its code: the object's name (with its level), the none text or the
// random object of a level.
std::string RandomGroupCodeText(TypeCode code, std::int32_t kind);

class RandomGroupRowDialog final : public DialogBase {
  public:
    static constexpr int kChanceEditId = 12;
    static constexpr int kChanceSpinId = 13;
    static constexpr int kFirstChooseId = 14;
    static constexpr int kFirstKindId = 24;

    RandomGroupRowDialog(platform::toolkit::WidgetWindow& owner, bool kindsMode);
    ~RandomGroupRowDialog() override;

    void SetKinds(std::int32_t count, const std::int32_t* kinds);
    // Positions whose selector shows take its entry; the others stay.
    void GetKinds(std::int32_t* kinds) const;
    void SetChance(std::int32_t chance);
    std::int32_t GetChance() const;
    void SetCodes(std::int32_t count, const TypeCode* codes, const std::int32_t* kinds);
    // Positions that show take their code; the others stay.
    void GetCodes(TypeCode* codes) const;

    bool KindsMode() const { return kindsMode_; }
    platform::toolkit::WidgetComboBox* KindSelector(int p) const {
        return rows_[static_cast<std::size_t>(p)].kind;
    }
    platform::toolkit::WidgetButton* ChooseButton(int p) const {
        return rows_[static_cast<std::size_t>(p)].choose;
    }
    platform::toolkit::WidgetStatic* NameLabel(int p) const {
        return rows_[static_cast<std::size_t>(p)].name;
    }
    ValueField* ChanceField() const { return chance_.get(); }
    ObjectTypeDialog* OpenObjectDialog() const { return objectDialog_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    struct Position {
        platform::toolkit::WidgetStatic* label = nullptr;
        platform::toolkit::WidgetComboBox* kind = nullptr;
        platform::toolkit::WidgetButton* choose = nullptr;
        platform::toolkit::WidgetStatic* name = nullptr;
        std::int32_t objectKind = 0;
        TypeCode code = 0;
    };
    void ShowPosition(int p);
    void ChooseObject(int p);
    int OnObjectDialogClosed(int accepted);

    bool kindsMode_;
    std::unique_ptr<ValueField> chance_;
    std::array<Position, kRandomGroupMaxColumns> rows_{};
    ObjectTypeDialog* objectDialog_ = nullptr;
    int choosing_ = -1;
};

}  // namespace tessera
