#include "ui/game/world/hover_bars.h"

#include <algorithm>
#include <cstdio>

#include "object/handle_table.h"
#include "platform/support/debug_log.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_ground_placement.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

namespace support = platform::support;
namespace names = hover_bar_names;

constexpr FramePoint kTopMiddle = 1;
constexpr FramePoint kBottomMiddle = 7;
constexpr FramePoint kLeftPoint = 3;

Unit* LiveUnit(const ObjectHandle& handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

}  // namespace

void HoverBars::Create(Frame& parent) {
    bar_ = CreateFrameFromDefinition(names::kBar, &parent, 0, 0);
    info_ = CreateFrameFromDefinition(names::kInfo, &parent, 0, 0);
    fill_ = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kFill, 0));
    if (bar_ == nullptr || info_ == nullptr || fill_ == nullptr || dynamic_cast<TextFrame*>(info_.Get()) == nullptr) {
        support::DebugLog(support::LogLevel::kWarning, "in-game interface: no frame definitions %s, %s and %s; no "
                          "hover bars", names::kBar, names::kFill, names::kInfo);
        Destroy();
        return;
    }
    SetFrameWidth(*bar_, kBarWidth);
    SetFrameHeight(*bar_, kBarHeight);
    SetFrameAbsolutePoint(*bar_, kTopMiddle, 0.3f, 0.3f, true);
    bar_->Hide();
    info_->Hide();
}

void HoverBars::Destroy() {
    if (bar_ != nullptr) bar_->Close(true);
    if (info_ != nullptr) info_->Close(true);
    bar_ = nullptr;
    info_ = nullptr;
    fill_ = nullptr;
    shown_ = kNoHandle;
}

float HoverBars::Scale(const float cameraDistance) {
    const float s = 1.0f + (1.0f - (kReferenceDistance - cameraDistance) * kDistanceSlope);
    return std::clamp(s, 1.0f, kMaxScale);
}

void HoverBars::Show(const ObjectHandle& unit) {
    if (!made() || LiveUnit(unit) == nullptr || unit == shown_) return;
    shown_ = unit;
    Fill();
    bar_->Show();
    info_->Show();
}

void HoverBars::Hide(const ObjectHandle& unit) {
    if (!(unit == shown_) || shown_ == kNoHandle) return;
    HideAll();
}

void HoverBars::HideAll() {
    shown_ = kNoHandle;
    if (!made()) return;
    bar_->Hide();
    info_->Hide();
}

void HoverBars::Fill() {
    Unit* const unit = LiveUnit(shown_);
    if (unit == nullptr) return;
    const float life = unit->GetLife();
    const float maximum = unit->GetLifeMaximum();
    const float share = maximum > 0.0f ? std::clamp(life / maximum, 0.0f, 1.0f) : 0.0f;
    SetFramePoint(*fill_, kLeftPoint, *bar_, kLeftPoint, 0.0f, 0.0f, true);
    SetFrameWidth(*fill_, std::max(share * kBarWidth, 0.0001f));
    char text[48];
    std::snprintf(text, sizeof text, "%.0f / %.0f", life, maximum);
    static_cast<TextFrame*>(info_.Get())->SetText(text);
}

void HoverBars::Place(const WorldFrame& view, const GameCamera& camera) {
    if (!made() || shown_ == kNoHandle) return;
    Unit* const unit = LiveUnit(shown_);
    // A unit that died keeps the pair where it was until the hover goes.
    if (unit == nullptr) return;
    float x = 0.0f;
    float y = 0.0f;
    if (!view.ProjectToScreen(GetUnitViewPosition(*unit).point, x, y)) return;
    y += Scale(camera.GetField(GameCamera::kDistance)) * kRaise;
    UIRect rect;
    // Near the lower edge the pair stays inside the view.
    if (view.GetRect(rect)) y = std::max(y, rect.bottom + kBarHeight);
    placedX_ = x;
    placedY_ = y;
    SetFrameAbsolutePoint(*bar_, kTopMiddle, x, y, true);
    SetFramePoint(*info_, kBottomMiddle, *bar_, kTopMiddle, 0.0f, kInfoGap, true);
    Fill();
}

int HoverBars::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    const auto* const hover = dynamic_cast<const WorldHoverEvent*>(event);
    if (hover == nullptr || hover->code != kWorldObjectHoverEvent) return 0;
    if (hover->entering) {
        Show(hover->agent);
    } else {
        Hide(hover->agent);
    }
    // The modes hear of the hover too.
    return 0;
}

}  // namespace tessera
