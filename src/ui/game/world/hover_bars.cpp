/*
 * Keeps one pair of frames, a life bar and a text, bound to a single hovered widget that is
 * remembered by handle rather than by pointer. Hover events enter through OnEvent, which calls
 * Show or Hide; these change the bound handle and the frames' visibility, while Place moves the
 * frames and refreshes their contents. Create has to succeed first: until then made() is false,
 * and Show and Place return without doing anything. The handle is resolved again on each use, so a
 * widget that dies between two calls is met as null.
 */
#include "ui/game/world/hover_bars.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/debug_log.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

namespace support = platform::support;
namespace names = hover_bar_names;

// Place hangs the bar by its top middle and stands the text on its bottom middle, so both are
// centred on the projected x.
constexpr FramePoint kTopMiddle = 1;
constexpr FramePoint kBottomMiddle = 7;
constexpr FramePoint kLeftPoint = 3;

// A null from ResolveHandle passes through the cast as null, so a handle without an object, an
// object that is no widget and a dead widget all give the same answer.
Widget* LiveWidget(const ObjectHandle& handle) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(handle));
    return widget != nullptr && !widget->IsDead() ? widget : nullptr;
}

std::string LifeText(const Widget& widget) {
    char text[48];
    // Rounded to whole numbers: 249.6 of 400 reads "250 / 400".
    std::snprintf(text, sizeof text, "%.0f / %.0f", static_cast<double>(widget.GetLife()),
                  static_cast<double>(widget.GetLifeMaximum()));
    return text;
}

// The widget's details: a unit's name over its life, a destructable's life, an item's name.
std::string Details(const Widget& widget) {
    if (const Unit* const unit = AsUnit(&widget)) return UnitDisplayName(*unit) + "\n" + LifeText(widget);
    if (const auto* const item = dynamic_cast<const Item*>(&widget)) {
        return AbilityUI::GetName(static_cast<TypeCode>(item->typeRecord), 0);
    }
    return widget.GetLifeMaximum() > 0.0f ? LifeText(widget) : std::string();
}

// Where the pair stands over the widget: a unit's display point, another widget's position.
bool AnchorPoint(Widget& widget, Vector3& point) {
    if (Unit* const unit = AsUnit(&widget)) {
        point = GetUnitViewPosition(*unit).point;
        return true;
    }
    const MovingPointRef* const at = widget.PositionPoint();
    if (at == nullptr) return false;
    point = at->GetPosition();
    return true;
}

}  // namespace

void HoverBars::Create(Frame& parent) {
    bar_ = CreateFrameFromDefinition(names::kBar, &parent, 0, 0);
    info_ = CreateFrameFromDefinition(names::kInfo, &parent, 0, 0);
    fill_ = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kFill, 0));
    // made() looks at the bar alone, so a partial set is torn down here; the TextFrame check is
    // what the static_cast in Fill rests on.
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
    // Equals 2 - (1650 - distance) * 0.001: at 1150 it is 1.5, which makes the raise 0.045. The
    // clamp takes over below 650 and above 1650.
    const float s = 1.0f + (1.0f - (kReferenceDistance - cameraDistance) * kDistanceSlope);
    return std::clamp(s, 1.0f, kMaxScale);
}

void HoverBars::Show(const ObjectHandle& widget) {
    Widget* const shown = made() ? LiveWidget(widget) : nullptr;
    // A hover over the widget already shown, or over one that is not live, leaves the pair as it
    // is.
    if (shown == nullptr || widget == shown_) return;
    shown_ = widget;
    // Set before Fill, which reads it to decide whether to size the bar's fill.
    barBound_ = AsUnit(shown) != nullptr;
    Fill();
    if (barBound_) {
        bar_->Show();
    } else {
        bar_->Hide();
    }
    info_->Show();
}

void HoverBars::Hide(const ObjectHandle& widget) {
    // When the pointer has passed from one widget to another, a late leave for the first must not
    // hide the second's pair.
    if (!(widget == shown_) || shown_ == kNoHandle) return;
    HideAll();
}

void HoverBars::HideAll() {
    shown_ = kNoHandle;
    barBound_ = false;
    if (!made()) return;
    bar_->Hide();
    info_->Hide();
}

std::string HoverBars::infoText() const {
    const auto* const text = dynamic_cast<const TextFrame*>(info_.Get());
    return text != nullptr ? text->GetText(false) : std::string();
}

void HoverBars::Fill() {
    Widget* const widget = LiveWidget(shown_);
    if (widget == nullptr) return;
    if (barBound_) {
        const float life = widget->GetLife();
        const float maximum = widget->GetLifeMaximum();
        // 150 of 600 life gives a share of 0.25 and a fill 0.01 wide; a maximum of zero counts as
        // empty, without a division.
        const float share = maximum > 0.0f ? std::clamp(life / maximum, 0.0f, 1.0f) : 0.0f;
        SetFramePoint(*fill_, kLeftPoint, *bar_, kLeftPoint, 0.0f, 0.0f, true);
        // At no life the fill keeps a sliver of 0.0001 instead of a zero width.
        SetFrameWidth(*fill_, std::max(share * kBarWidth, 0.0001f));
    }
    const std::string details = Details(*widget);
    auto* const text = static_cast<TextFrame*>(info_.Get());
    // Rewritten only when it changes: the pair is filled every frame.
    if (details != infoText()) text->SetText(details.c_str());
}

void HoverBars::Place(const WorldFrame& view, const GameCamera& camera) {
    if (!made() || shown_ == kNoHandle) return;
    Widget* const widget = LiveWidget(shown_);
    // A widget that died keeps the pair where it was until the hover goes.
    Vector3 point;
    if (widget == nullptr || !AnchorPoint(*widget, point)) return;
    float x = 0.0f;
    float y = 0.0f;
    // A point that does not project leaves the pair at its last place.
    if (!view.ProjectToScreen(point, x, y)) return;
    y += Scale(camera.GetField(GameCamera::kDistance)) * kRaise;
    UIRect rect;
    // Near the lower edge the pair stays inside the view.
    if (view.GetRect(rect)) y = std::max(y, rect.bottom + kBarHeight);
    placedX_ = x;
    placedY_ = y;
    if (barBound_) {
        SetFrameAbsolutePoint(*bar_, kTopMiddle, x, y, true);
        SetFramePoint(*info_, kBottomMiddle, *bar_, kTopMiddle, 0.0f, kInfoGap, true);
    } else {
        SetFrameAbsolutePoint(*info_, kBottomMiddle, x, y, true);
    }
    // Life changes without a hover event, so the contents are refreshed along with the place.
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
