// A small host for the toolkit's screenshot check: opens the engine's OpenGL device in a window,
// draws a dialog that holds every control kind with Dear ImGui over the device's frame, and runs
// it modally until it closes. It says on standard error where the OK button is once the dialog
// has settled ("ready ok X Y"), which control kinds the last frame drew, and the modal result.
// Exit status 0 when every kind was drawn and the dialog closed with OK.

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "editor/app/dialog_base.h"
#include "editor/app/layout_profile.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/controls/editor_list_box.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "platform/app/window_system.h"
#include "platform/support/files.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/imgui_host.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Run does the whole job in order: it reads the string files, creates the render device, starts
// ImGui on the device's window, builds the dialog and hands the toolkit a frame pump. The modal
// loop calls that pump for every frame, and the pump handles window messages, draws, and notes
// which control kinds appeared. It also ends the run after a fixed number of frames, so an
// unattended dialog cannot hang the check. When the loop returns, the last frame's kinds and the
// modal result decide the exit status, and everything is taken down again.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Frames drawn before the dialog counts as settled, and the most the run may take.
constexpr int kSettleFrames = 30;
// 5400 frames. With the pump's 16 ms delay in each, that is at least about 86 seconds.
constexpr int kMaxFrames = 60 * 90;

// Red grows from left to right and blue from top to bottom over a fixed green of 0x60. In the 64
// by 64 picture the top right pixel is 0xFFFF6000 and the bottom left 0xFF0060FF. The max keeps a
// picture one pixel wide or high from dividing by zero.
std::vector<std::uint32_t> Gradient(const int width, const int height) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t red = static_cast<std::uint32_t>(255 * x / std::max(1, width - 1));
            const std::uint32_t blue = static_cast<std::uint32_t>(255 * y / std::max(1, height - 1));
            argb[static_cast<std::size_t>(y * width + x)] = 0xFF000000u | red << 16 | 0x6000u | blue;
        }
    }
    return argb;
}

std::vector<std::uint32_t> Solid(const std::uint32_t argb, const int side) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), argb);
}

// Every control kind of the toolkit, and the editor's own value field and picture list.
class ShowcaseDialog final : public DialogBase {
  public:
    // Run fails unless every control kind was drawn in the last frame, so a kind added to the
    // toolkit also needs a control here, placed where it is visible.
    ShowcaseDialog() : DialogBase(Owner::kNone) {
        tk::WidgetWindow& w = Window();
        w.SetTitle("Unit properties");
        w.SetPosition(80, 40);
        Resize(640, 500, 1);
        CreateLabel(w, 12, 14, 60, "Name", kLabelAppendSuffix);
        auto* name = w.Create<tk::WidgetEdit>(12, 0u);
        name->SetText("Footman");
        Place(name, 80, 10, 150, 20);
        auto* race = w.Create<tk::WidgetComboBox>(13, 0u);
        race->AddItem("Human");
        race->AddItem("Orc");
        race->SetValue(0);
        Place(race, 240, 10, 120, 20);
        auto* vision = w.Create<tk::WidgetCheckBox>(14, 0u);
        // The third state is allowed first and then chosen, so the box is shown undetermined,
        // neither ticked nor clear.
        vision->SetThreeState(true);
        vision->SetValue(tk::kUndetermined);
        vision->SetText("Shared vision");
        Place(vision, 12, 40, 150, 20);
        auto* day = w.Create<tk::WidgetRadioButton>(15, 1u);
        day->SetText("Day");
        day->SetValue(1);
        Place(day, 170, 40, 70, 20);
        auto* night = w.Create<tk::WidgetRadioButton>(16, 1u);
        night->SetText("Night");
        Place(night, 245, 40, 80, 20);
        CreateLabel(w, 12, 74, 60, "Facing", kLabelAppendSuffix);
        // The value field is a helper object built on the window rather than a control created by
        // it, so the dialog keeps and frees it itself.
        facing_ = std::make_unique<ValueField>(w, 80, 70, 70, 17, 18, 0);
        facing_->SetReal(true);
        facing_->SetMaximum(360.0f);
        facing_->SetWrap(true);
        facing_->SetValue(270.0f);
        auto* scale = w.Create<tk::WidgetSlider>(19, 0u);
        scale->SetValue(65);
        Place(scale, 190, 70, 170, 20);
        auto* progress = w.Create<tk::WidgetProgressBar>(tk::kNoControlId, 0u);
        progress->SetValue(60);
        Place(progress, 12, 100, 348, 18);
        auto* list = w.Create<tk::WidgetListBox>(20, 0u);
        for (const char* entry : {"Attack", "Move", "Patrol", "Hold position"}) list->AddItem(entry);
        list->SetValue(2);
        Place(list, 12, 128, 160, 90);
        auto* view = w.Create<tk::WidgetListView>(21, 0u);
        view->AddColumn("Field", 90);
        view->AddColumn("Value", 80);
        view->AddRow({"Hit points", "420"});
        view->AddRow({"Armor", "2"});
        view->AddRow({"Speed", "270"});
        view->SetSelectedRow(1);
        Place(view, 182, 128, 178, 90);
        auto* tree = w.Create<tk::WidgetTreeView>(22, 0u);
        // The returned node is kept because the two units are inserted under it and it is expanded
        // below, which brings the coloured and selected Archer row into view.
        const tk::TreeNode units = tree->Insert(tk::kNoNode, tk::kInsertLast, "Units", 0, 0);
        tree->Insert(units, tk::kInsertLast, "Footman", 0, 1);
        const tk::TreeNode archer = tree->Insert(units, tk::kInsertLast, "Archer", 0, 2);
        tree->SetLabelColor(archer, 0xFFE0A040u);
        tree->Insert(tk::kNoNode, tk::kInsertLast, "Buildings", 0, 0);
        tree->Expand(units, true);
        tree->Select(archer);
        Place(tree, 372, 10, 250, 120);
        auto* tabs = w.Create<tk::WidgetTabControl>(23, 0u);
        for (const char* tab : {"Stats", "Abilities", "Sounds"}) tabs->AddItem(tab);
        tabs->SetValue(0);
        Place(tabs, 372, 140, 250, 78);
        auto* frame = w.Create<tk::WidgetPanel>(tk::kNoControlId, 0u);
        Place(frame, 12, 228, 348, 170);
        auto* picture = w.Create<tk::WidgetPicture>(tk::kNoControlId, 0u);
        // The pixel vector is a temporary that lives until the end of this statement, so its data
        // pointer is good only for the duration of this call.
        picture->SetImage(ArgbWidgetImage(64, 64, Gradient(64, 64).data()));
        Place(picture, 20, 236, 64, 64);
        auto* bitmap = w.Create<tk::WidgetBitmapButton>(24, 0u);
        bitmap->SetImage(ArgbWidgetImage(16, 16, Solid(0xFF40C060u, 16).data()));
        Place(bitmap, 92, 236, 40, 40);
        auto* link = w.Create<tk::WidgetLink>(25, 0u);
        link->SetText("Open the unit's help");
        Place(link, 20, 310, 200, 18);
        // A value's links as a sentence shows them: red while unset, blue once set.
        auto* unset = w.Create<tk::WidgetLink>(tk::kNoControlId, 0u);
        unset->SetText("Player");
        unset->SetTextColour(0xffff0000u);
        unset->SetSecondColour(0xffff00ffu);
        Place(unset, 230, 310, 60, 18);
        auto* set = w.Create<tk::WidgetLink>(tk::kNoControlId, 0u);
        set->SetText("100");
        set->SetTextColour(0xff0000ffu);
        set->SetSecondColour(0xffff00ffu);
        Place(set, 296, 310, 40, 18);
        auto* toolbar = w.Create<tk::WidgetToolbar>(26, 0u);
        toolbar->AddButton(101, "New", "Make a new unit");
        toolbar->AddButton(102, "Copy", "Copy the unit");
        toolbar->AddButton(0, "", "");
        toolbar->AddButton(103, "Delete", "Delete the unit");
        Place(toolbar, 20, 336, 300, 22);
        auto* bar = w.Create<tk::WidgetScrollBar>(27, 0u);
        bar->SetRange(0, 10);
        bar->SetValue(3);
        Place(bar, 336, 236, 16, 150);
        auto* splitter = w.Create<tk::WidgetSplitter>(28, 1u);
        splitter->SetRange(0, 600);
        // The value is the splitter's own x position in the dialog, so it has to change together
        // with the Place call below.
        splitter->SetValue(366);
        Place(splitter, 366, 228, 4, 170);
        palette_ = std::make_unique<EditorListBox>(w, 380, 228, 40, 40, 5, 1);
        palette_->SetTitle("Tiles");
        for (const std::uint32_t colour :
             {0xFF3A7D2Cu, 0xFF8C6B3Fu, 0xFFB0B0B0u, 0xFF2D5C9Au, 0xFFD8C88Au, 0xFF5A3A22u, 0xFF9AD0E0u}) {
            // The items are made without pictures, and each button's image slot is then filled
            // with one plain colour, so no art file is read for them.
            EditorListBox::Item& item = palette_->AddItem("tile", nullptr, nullptr);
            FillWidgetImage(GetToolkitImageSlots(), ImageSlot(*item.button), colour);
        }
        palette_->Show(true);
        palette_->ShowTitle(true);
        palette_->Select(1);
        // Run looks up the OK button by its id and uses its bounds straight away, so the buttons
        // have to exist by the time the constructor is done.
        CreateButtons(true);
        w.Show(true);
    }
    // Both helpers were built on the window that belongs to the base class, so they are freed
    // here, before the base's destructor runs.
    ~ShowcaseDialog() override {
        facing_.reset();
        palette_.reset();
    }

  private:
    // Coordinates are relative to the dialog; Run adds the dialog's own position to get a place on
    // the screen.
    static void Place(tk::Control* control, const int x, const int y, const int width, const int height) {
        control->SetPosition(x, y);
        control->SetSize(width, height);
    }
    std::unique_ptr<ValueField> facing_;
    std::unique_ptr<EditorListBox> palette_;
};

// The string table must already exist. LoadFile hands over a buffer that this function owns, and
// it is given back once it has been parsed; a file that cannot be read returns false with nothing
// to free.
bool LoadStrings(const char* path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(path, &data, &size)) return false;
    StringTable::Get()->Parse(data, size);
    platform::support::FreeFileData(data);
    return true;
}

// Returns 2 when strings cannot be read, 3 without a display, 4 when the device or ImGui does not
// start, 1 when a control kind is missing or the dialog closed another way, and 0 otherwise.
int Run(const std::vector<const char*>& stringFiles) {
    LoadStringTable();
    for (const char* path : stringFiles) {
        // The table is tested first because LoadStrings uses it without asking.
        if (StringTable::Get() == nullptr || !LoadStrings(path)) {
            std::fprintf(stderr, "showcase: cannot read %s\n", path);
            return 2;
        }
    }
    if (!platform::app::GetWindowSystem().HasDisplay()) {
        std::fprintf(stderr, "showcase: no display\n");
        return 3;
    }
    const RenderDeviceFactories maker{&gl::CreatePlatformRenderDevice, nullptr};
    // The port must hold the OpenGL maker before CreateRenderDevice is called, as that call is
    // given no maker of its own.
    RenderDevicePort::Install(maker);
    RenderDevice* const device = CreateRenderDevice(0, &platform::app::DefaultWindowProcedure, -1, 0, 0);
    if (device == nullptr || device->GetWindow() == nullptr) {
        std::fprintf(stderr, "showcase: no OpenGL device\n");
        return 4;
    }
    tk::ImGuiHost imgui;
    if (!imgui.Start(device->GetWindow(), kScreenWidth, kScreenHeight)) {
        std::fprintf(stderr, "showcase: ImGui does not start\n");
        return 4;
    }
    tk::Toolkit& toolkit = tk::GetToolkit();
    auto* const dialog = new ShowcaseDialog;
    const tk::Control* const ok = dialog->Window().FindControl(kOkButtonId);
    // The centre of the button: with the dialog at x 80, a button 80 wide at x 500 gives 80 + 500
    // + 40 = 620. The height is worked out the same way but leaves out the title bar, which can
    // only be measured once ImGui has a frame.
    const int okX = dialog->Window().X() + ok->Bounds().x + ok->Bounds().width / 2;
    const int okY = dialog->Window().Y() + ok->Bounds().y + ok->Bounds().height / 2;
    int frames = 0;
    std::array<int, tk::kControlKindCount> drawn{};
    // The lambda refers to locals of Run, so it must be removed from the toolkit before they go.
    // Its return value tells the modal loop whether to carry on.
    toolkit.SetFramePump([&] {
        platform::app::PumpWindowMessagesIfAny();
        // When no frame can be begun the drawing is skipped, but the frame is still counted below,
        // so the limit holds even then.
        if (BeginFrame() != 0) {
            // The scene the frame runtime would draw: here only the device's clear.
            SetBackgroundColor(0xFF1E2A3Au);
            ClearTarget(true, true);
            imgui.BuildFrame(toolkit);
            imgui.RenderFrame();
            // ImGui's drawing is fenced, but the numbered states go out again all the same.
            device->InvalidateRenderStates();
            PresentFrame(0);
        }
        // Replaced on every call rather than added up, so the final check sees only the last
        // frame: a control that appeared once and then vanished counts as missing.
        drawn = imgui.Drawing().DrawnKinds();
        // The equality holds for one frame only, so the ready line is printed once.
        if (++frames == kSettleFrames) {
            // GetFrameHeight reads the current context, so the host's own is selected first. The
            // height is added because ImGui puts the title bar above the dialog's contents.
            ImGui::SetCurrentContext(imgui.Context());
            std::fprintf(stderr, "ready ok %d %d\n", okX, okY + static_cast<int>(ImGui::GetFrameHeight()));
            // Pushed out at once, so that a script waiting for the line can click while the dialog
            // is still open.
            std::fflush(stderr);
        }
        SDL_Delay(16);
        return frames < kMaxFrames;
    });
    // Does not return until the dialog closes or the pump answers false at the frame limit.
    const int result = RunModalDialog(*dialog);
    toolkit.SetFramePump(nullptr);
    int kinds = 0;
    for (int kind = 0; kind < tk::kControlKindCount; ++kind) {
        if (drawn[static_cast<std::size_t>(kind)] > 0) {
            ++kinds;
        } else {
            std::fprintf(stderr, "showcase: no %s drawn\n",
                         tk::ControlKindName(static_cast<tk::ControlKind>(kind)));
        }
    }
    std::fprintf(stderr, "drawn kinds %d of %d\nmodal result %d\n", kinds, tk::kControlKindCount, result);
    // ImGui goes before the device whose window it draws in, and the device before the port that
    // supplied its maker is reset.
    imgui.Stop();
    DestroyRenderDevice();
    RenderDevicePort::TakeBack();
    tk::ResetToolkit();
    ReleaseStringTable();
    // The conditional binds last, so both conditions must hold for status 0: all kinds drawn, and
    // a modal result of 1, which is OK.
    return kinds == tk::kControlKindCount && result == 1 ? 0 : 1;
}

}  // namespace
}  // namespace tessera

int main(int argc, char** argv) {
    std::vector<const char*> strings;
    // Stopping one short of the end means an option always has a file after it. The inner
    // increment steps over that file, so "--strings a --strings b" collects a and b. The pointers
    // lead into argv, which outlives Run.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--strings") == 0) strings.push_back(argv[++i]);
    }
    if (strings.empty()) {
        std::fprintf(stderr, "usage: toolkit_showcase_host --strings FILE...\n");
        return 2;
    }
    return tessera::Run(strings);
}
