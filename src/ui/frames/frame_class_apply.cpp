/*
 * Turns a type number into the function that copies a definition of that class onto a live frame.
 * The functions form chains that mirror the class hierarchy: a scroll bar's step calls the
 * slider's, then the control's, the model frame's and the plain frame's, and sets its own values
 * after that call returns. Steps that use named children as parts of the frame claim them before
 * calling the base step, so the marks in the shared build are set before any later pass reads
 * them. Once the frame's own class is confirmed by a cast, the claimed children are applied onto
 * its parts.
 */
#include <cmath>

#include "base/hash_table.h"

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/coloured_text_frame.h"
#include "ui/frames/composite_frames.h"
#include "ui/frames/definitions/frame_definition_classes.h"
#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_apply.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/layered_object.h"
#include "ui/frames/list_frames.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/model_list_frame.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frames/scroll_bar_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_button_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frames/value_bar_frame.h"
#include "ui/frames/value_control_frame.h"
#include "ui/frames/value_pair_frame.h"

namespace tessera {
namespace {

// These numbers are the same type indexes that FrameClassApplyOf switches on, for example 13 for a
// scroll bar in both places, so the two must change together.
constexpr int kButtonType = 3;
constexpr int kTextType = 6;
constexpr int kBackdropType = 7;
constexpr int kSliderType = 11;
constexpr int kTextButtonType = 8;
constexpr int kEditBoxType = 10;
constexpr int kScrollBarType = 13;
constexpr int kMenuType = 21;
// The class bits here sit at the type's own index: bit 3 for type 3, bit 15 for type 15, and bit 2
// for the control below. They are tested against ClassFlags, not TypeIndex.
constexpr std::uint32_t kButtonClassBit = 1u << 3;
constexpr std::uint32_t kColouredTextClassBit = 1u << 15;
constexpr std::uint32_t kListBehaviours = 0x200 | 0x400;
constexpr FramePoint kRightPoint = 5;
constexpr int kFileFrameType = 18;
constexpr std::uint32_t kControlClassBit = 1u << 2;

// Gives null when the definition is of another class. The steps test for that and then do no more
// than their base class's work.
template <typename Class>
const Class* As(const FrameDefinition& definition) {
    return dynamic_cast<const Class*>(&definition);
}

// Passes only the exact type index, so a child of a more derived type is refused: with 3 asked
// for, a text button of type 8 does not fit. It is a template so that each type yields a plain
// function pointer, as ClaimChild needs.
template <int Type>
bool IsOfType(const DefinitionBase& child) {
    return child.TypeIndex() == Type;
}

// PackedColour takes alpha first. A channel of 1 becomes 255 and one of 0.5 becomes 127, because
// 127.5 is truncated.
std::uint32_t Packed(const DefinitionColour& colour) {
    return PackedColour(colour.alpha, colour.red, colour.green, colour.blue);
}

void ApplyModelFrame(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto* const model = As<ModelFrameDefinition>(definition);
    auto* const target = dynamic_cast<ModelFrame*>(&frame);
    if (model == nullptr || target == nullptr) return;
    // The scale is set before the control test below, so a control still takes its scale from here
    // even though its model does not come from this step.
    if (model->model.scaleGiven) target->SetModelScale(model->model.scale);
    // A control's model comes from its control file.
    if ((definition.ClassFlags() & kControlClassBit) != 0 || model->model.modelFile.empty()) return;
    // A negative sequence stands for none and is passed as kNoModelCamera; 0 is a real sequence
    // and goes through unchanged.
    target->SetModelByName(HookedFileName(definition, model->model.modelFile).c_str(),
                           model->model.sequence < 0 ? kNoModelCamera : model->model.sequence);
}

void ApplyControl(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const control = As<ControlDefinition>(definition);
    // A definition that is not a control has no parts to claim, but the rest of the chain still
    // has to run for it.
    if (control == nullptr) {
        ApplyModelFrame(definition, frame, build);
        return;
    }
    const ControlDefinition::Values& values = control->control;
    const FrameDefinition* backdrops[4];
    const FrameDefinition* highlights[2];
    // Claiming has to come before ApplyModelFrame, while the marks can still keep these children
    // out of the children pass. A name that is empty or matches nothing leaves a null entry, which
    // the loops below skip.
    for (int i = 0; i < 4; ++i) backdrops[i] = ClaimChild(definition, build, values.stateBackdrops[i], IsOfType<kBackdropType>);
    for (int i = 0; i < 2; ++i) highlights[i] = ClaimChild(definition, build, values.highlights[i], IsOfType<kFileFrameType>);
    ApplyModelFrame(definition, frame, build);
    // The base step has already run at this point, so a frame of another class still gets its
    // general settings and only loses the control's own.
    auto* const target = dynamic_cast<ControlFrame*>(&frame);
    if (target == nullptr) return;
    // The control file goes in before the behaviour bits and the child parts, so what the
    // definition states itself is applied on top of it.
    if (!values.controlFile.empty()) target->SetControlFile(HookedFileName(definition, values.controlFile).c_str());
    target->SetBehaviourBits(values.behaviour);
    for (int state = 0; state < 4; ++state) {
        if (backdrops[state] == nullptr) continue;
        BackdropFrame* const part = target->GetStateBackdrop(true, state);
        // Only a backdrop for state 0 adds this bit. Backdrops for states 1 to 3 are applied to
        // their parts without touching it.
        if (state == 0) target->SetBehaviourBits(kControlStateBackdrops);
        ApplyChildToPart(backdrops[state], part, frame, build);
    }
    for (int kind = 0; kind < 2; ++kind) {
        if (highlights[kind] != nullptr) ApplyChildToPart(highlights[kind], target->GetTextPart(kind), frame, build);
    }
    // Zero means that the definition names no hot key, and the frame then keeps the one it has.
    if (values.hotKey != 0) target->SetOwnHotKey(values.hotKey);
}

void ApplyCheckBox(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const checkBox = As<CheckBoxDefinition>(definition);
    const FrameDefinition* marks[2] = {nullptr, nullptr};
    if (checkBox != nullptr) {
        // Index 0 is the mark fetched below with true and index 1 the one fetched with false. Both
        // are claimed here, ahead of the claims that ApplyControl makes for itself.
        for (int i = 0; i < 2; ++i) marks[i] = ClaimChild(definition, build, checkBox->checkBox.checkMarks[i], IsOfType<kFileFrameType>);
    }
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<CheckBoxFrame*>(&frame);
    if (checkBox == nullptr || target == nullptr) return;
    // The frame is asked for a mark only when a child was claimed for it; otherwise both the child
    // and the part are passed as null.
    ApplyChildToPart(marks[0], marks[0] != nullptr ? target->GetCheckMark(true) : nullptr, frame, build);
    ApplyChildToPart(marks[1], marks[1] != nullptr ? target->GetCheckMark(false) : nullptr, frame, build);
    // The change is announced only when the state really changes, so applying onto a frame that is
    // already checked fires nothing. A definition that is not checked leaves the state alone
    // instead of clearing it.
    if (checkBox->checkBox.checked && !target->HasStateBits(kControlChecked)) {
        target->SetStateBits(kControlChecked);
        target->FireCheckChanged();
    }
}

void ApplyText(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyControl(definition, frame, build);
    const auto* const text = As<TextFrameDefinition>(definition);
    auto* const target = dynamic_cast<TextFrame*>(&frame);
    if (text == nullptr || target == nullptr) return;
    const TextFrameDefinition::Values& t = text->textFrame;
    using Text = TextFrameDefinition;
    // Colour and offset share one setter, so giving either one sets both. The half that was not
    // given comes from whatever the definition holds for it.
    if ((t.setFlags & (Text::kShadowColourGiven | Text::kShadowOffsetGiven)) != 0) {
        target->SetShadow(Packed(t.shadowColour), t.shadowOffset[0], t.shadowOffset[1]);
    }
    // There is no flag for this value: 0 counts as not given, so a definition cannot use it to set
    // the value back to 0.
    if (t.value != 0.0f) target->SetLayoutValue(t.value);
    // The test is on hasText and not on the text being non-empty, so a definition can set an empty
    // text on purpose.
    if (t.hasText) target->SetText(ResolvedText(t.text).c_str());
    if (t.textFlags != 0) target->SetTextFlags(t.textFlags);
    if ((t.setFlags & Text::kOffsetGiven) != 0) target->SetTextOffset(t.offset[0], t.offset[1]);
    // The letters run opposite to the order one might expect: horizontal justification goes to
    // SetJustifyB and vertical to SetJustifyA. ApplyEditBox relies on the same pairing.
    if ((t.setFlags & Text::kJustifyHGiven) != 0) target->SetJustifyB(t.justifyH);
    if ((t.setFlags & Text::kJustifyVGiven) != 0) target->SetJustifyA(t.justifyV);
    if ((t.setFlags & Text::kColourGiven) != 0) target->SetColor(Packed(t.colour));
    // The behaviour bit is set together with the colour, so a definition that gives a highlight
    // colour need not ask for the bit separately.
    if ((t.setFlags & Text::kHighlightGiven) != 0) {
        target->SetHighlightColor(Packed(t.highlight));
        target->SetBehaviourBits(kControlShowHighlight);
    }
    if ((t.setFlags & Text::kDisabledGiven) != 0) {
        target->SetDisabledColor(Packed(t.disabled));
        target->SetBehaviourBits(kControlShowHighlight);
        target->SetTextFlags(kTextUseDisabledColor);
    }
    if ((t.setFlags & Text::kFontHeightGiven) != 0) target->SetFontHeight(t.fontHeight);
}

void ApplyMessage(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto* const message = As<MessageFrameDefinition>(definition);
    auto* const target = dynamic_cast<MessageFrame*>(&frame);
    if (message == nullptr || target == nullptr) return;
    if ((message->message.setFlags & 0x1) != 0) target->SetLineSpacing(message->message.lineSpacing);
    if ((message->message.setFlags & 0x2) != 0) {
        // Both arrangement bits are cleared before the new layout goes in, so neither stays on
        // from earlier unless the definition asks for it. A layout of 0 leaves both off.
        target->ClearArrangementFlags(kMessagesFromTop | kMessagesOneLine);
        target->SetArrangementFlags(static_cast<std::uint32_t>(message->message.lineLayout));
    }
}

void ApplyModelList(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto* const list = As<ModelListDefinition>(definition);
    auto* const target = dynamic_cast<ModelListFrame*>(&frame);
    // An empty list file ends the step here, before the file name hook is asked for a replacement.
    if (list == nullptr || target == nullptr || list->listFile.empty()) return;
    target->AddModelByName(HookedFileName(definition, list->listFile).c_str());
}

void ApplyBackdrop(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    // A backdrop builds on the model list, so a list file in its definition is added before the
    // textures are set.
    ApplyModelList(definition, frame, build);
    const auto* const backdrop = As<BackdropDefinition>(definition);
    auto* const target = dynamic_cast<BackdropFrame*>(&frame);
    if (backdrop == nullptr || target == nullptr) return;
    const BackdropDefinition::Values& b = backdrop->backdrop;
    const auto file = [&](const std::string& name) { return HookedFileName(definition, name); };
    // The result points into the string passed in and is good only while that string lives. That
    // is why the hooked names below are held in locals until the setter has returned.
    const auto orNull = [](const std::string& name) { return name.empty() ? nullptr : name.c_str(); };
    const std::string background = file(b.background);
    // One edge file takes precedence: when it is given, the corner file and the four separate edge
    // files are not looked at.
    if (!b.edgeFile.empty()) {
        target->SetTextures(orNull(background), b.edgeBits, b.tileBackground, file(b.edgeFile).c_str(), b.joinedEdgeFile);
    } else {
        // The piece files are kept by edge bit 0x1, 0x4, 0x2, 0x8.
        const std::string corner = file(b.cornerFile);
        const std::string left = file(b.edgeFiles[0]);
        // Right is index 2 and top is index 1, while the setter wants left, right, top, bottom.
        // Passing the array straight through would swap these two.
        const std::string right = file(b.edgeFiles[2]);
        const std::string top = file(b.edgeFiles[1]);
        const std::string bottom = file(b.edgeFiles[3]);
        target->SetTexturesSeparate(orNull(background), b.edgeBits, b.tileBackground, orNull(corner),
                                    orNull(left), orNull(right), orNull(top), orNull(bottom),
                                    b.joinedEdgeFile);
    }
    // This is a working copy of the frame's current geometry. Fields that the definition does not
    // give keep their values when the whole copy is written back at the end.
    BackdropFrame::Geometry geometry = target->geometry();
    const float* insets = b.insets;
    // Four zeros mean that no insets were given. One non-zero inset is enough to replace all four,
    // including those that are 0.
    if (insets[0] != 0.0f || insets[1] != 0.0f || insets[2] != 0.0f || insets[3] != 0.0f) {
        // The definition and the frame start the four sides at different places, so the values
        // move round by one: insets of 1, 2, 3, 4 are stored as 2, 3, 4, 1.
        geometry.insets[0] = insets[1];
        geometry.insets[1] = insets[2];
        geometry.insets[2] = insets[3];
        geometry.insets[3] = insets[0];
    }
    // These two switches are copied without any test for being given, so false in the definition
    // turns them off on the frame.
    geometry.splitSides = b.splitEdges;
    geometry.mirrorBackground = b.mirrorEdges;
    if ((b.setFlags & 0x1) != 0) geometry.cornerSize = b.cornerSize;
    if ((b.setFlags & 0x2) != 0) geometry.tileSize = b.tileSize;
    target->SetGeometry(geometry);
}

void ApplyFileFrame(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto* const file = As<FileFrameDefinition>(definition);
    auto* const target = dynamic_cast<FileFrame*>(&frame);
    if (file == nullptr || target == nullptr) return;
    const FileFrameDefinition::Values& f = file->file;
    // Mode and blend are always written, so a definition that leaves them out puts its stored
    // defaults on the frame. The four settings below are written only when their flag is set.
    target->SetMode(f.mode);
    target->SetBlendMode(f.blend);
    if ((f.setFlags & 0x1) != 0) target->SetColor(Packed(f.colour));
    if ((f.setFlags & 0x2) != 0) target->SetOutset(f.outset);
    if ((f.setFlags & 0x4) != 0) target->SetDepth(f.depth);
    if ((f.setFlags & 0x8) != 0) target->SetOutlineThickness(f.outlineThickness);
    // The file name goes in last, when mode, colour and the other settings are already in place.
    if (!f.fileName.empty()) target->SetFileName(HookedFileName(definition, f.fileName).c_str());
}

void ApplyValueBar(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyModelFrame(definition, frame, build);
    const auto* const bar = As<ValueBarDefinition>(definition);
    auto* const target = dynamic_cast<ValueBarFrame*>(&frame);
    if (bar == nullptr || target == nullptr) return;
    const ValueBarDefinition::Values& v = bar->valueBar;
    if ((v.setFlags & 0x1) != 0) target->SetMinMax(v.range[0], v.range[1]);
    if ((v.setFlags & 0x4) != 0) target->SetTextMode(v.mode);
    // Unlike a model frame's own model, the bar model has no sequence to choose from, so
    // kNoModelCamera is passed each time.
    if (!v.barModel.empty()) target->SetBarModel(HookedFileName(definition, v.barModel).c_str(), kNoModelCamera);
}

void ApplyValuePair(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto* const pair = As<ValuePairFrameDefinition>(definition);
    auto* const target = dynamic_cast<ValuePairFrame*>(&frame);
    if (pair == nullptr || target == nullptr) return;
    const ValuePairFrameDefinition::Values& v = pair->valuePair;
    if ((v.setFlags & 0x2) != 0) target->SetPair(v.first[0], v.first[1]);
    if ((v.setFlags & 0x1) != 0) target->SetPair(v.second[0], v.second[1]);
}

void ApplyTextButton(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const button = As<TextButtonDefinition>(definition);
    const FrameDefinition* const text =
        button != nullptr ? ClaimChild(definition, build, button->textButton.textChild, IsOfType<kTextType>) : nullptr;
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<TextButtonFrame*>(&frame);
    // Without a claimed text child the offset is skipped too. A non-null text also proves that
    // button is non-null, which the lines below depend on.
    if (target == nullptr || text == nullptr) return;
    ApplyChildToPart(text, target->GetTextPart(), frame, build);
    const float* const offset = button->textButton.textOffset;
    // The offset follows the child's own step on the text part, so it is the last word on
    // placement. An offset of 0, 0 counts as not given.
    if (offset[0] != 0.0f || offset[1] != 0.0f) target->SetTextOffset(offset[0], offset[1]);
}

void ApplyEditBox(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const edit = As<EditBoxDefinition>(definition);
    const FrameDefinition* const text =
        edit != nullptr ? ClaimChild(definition, build, edit->editBox.textChild, IsOfType<kTextType>) : nullptr;
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<EditBoxFrame*>(&frame);
    if (edit == nullptr || target == nullptr) return;
    const EditBoxDefinition::Values& e = edit->editBox;
    using Edit = EditBoxDefinition;
    // This is a reference into the frame, so the assignments below change the frame directly and
    // there is no call to write them back.
    EditBoxFrame::Look& look = target->look();
    if ((e.setFlags & Edit::kBorderGiven) != 0) look.border = e.border;
    if ((e.setFlags & Edit::kOffsetGiven) != 0) {
        look.textOffset[0] = e.offset[0];
        look.textOffset[1] = e.offset[1];
    }
    if ((e.setFlags & Edit::kTextColourGiven) != 0) look.textColour = Packed(e.textColour);
    if ((e.setFlags & Edit::kSelectionColourGiven) != 0) look.selectionColour = Packed(e.selectionColour);
    if (e.hasText) target->SetText(ResolvedText(e.text).c_str(), true);
    if ((e.setFlags & Edit::kBlinkGiven) != 0) look.cursorBlink = e.blink;
    if ((e.setFlags & Edit::kMaxLengthGiven) != 0) target->SetMaxLength(e.maxLength);
    // Either switch alone is enough to make the call, and both are then passed, so the one that is
    // off is written as off.
    if (e.concealed || e.concealedAlways) target->SetConcealed(e.concealed, e.concealedAlways);
    if ((e.setFlags & Edit::kCursorColourGiven) != 0) look.cursorColour = Packed(e.cursorColour);
    if (text != nullptr) {
        ApplyChildToPart(text, target->GetTextFrame(), frame, build);
        // The child's step may have set a horizontal justification of its own. Forcing it to 0 has
        // to come afterwards, or the child's setting would win.
        target->GetTextFrame()->SetJustifyB(0);
    }
}

void ApplySlider(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const slider = As<SliderDefinition>(definition);
    const FrameDefinition* const thumb =
        slider != nullptr ? ClaimChild(definition, build, slider->slider.thumbButton, IsOfType<kButtonType>) : nullptr;
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<SliderFrame*>(&frame);
    if (slider == nullptr || target == nullptr) return;
    const SliderDefinition::Values& v = slider->slider;
    if (!v.sliderFile.empty()) target->SetFile(HookedFileName(definition, v.sliderFile).c_str());
    // Minimum, maximum and step go in before the value, so SetValue runs with the definition's own
    // range in place and not the one the frame had before.
    if ((v.setFlags & 0x1) != 0) target->SetMinimum(v.minimum);
    if ((v.setFlags & 0x2) != 0) target->SetMaximum(v.maximum);
    if ((v.setFlags & 0x4) != 0) {
        target->SetStep(v.step);
        // A slider with a given step gives up this behaviour bit, even if the control step has
        // just set it from the definition.
        target->ClearBehaviourBits(kControlKeepUpWhilePushed);
    }
    if ((v.setFlags & 0x8) != 0) target->SetValue(v.value, true);
    // A scroll bar sets its orientation after its own files.
    if (definition.TypeIndex() == kSliderType) target->SetOrientation(v.orientation);
    if (thumb != nullptr) ApplyChildToPart(thumb, target->GetThumbPart(), frame, build);
}

void ApplyScrollBar(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const bar = As<ScrollBarDefinition>(definition);
    const FrameDefinition* buttons[2] = {nullptr, nullptr};
    if (bar != nullptr) {
        // Index 0 is the decrease button and index 1 the increase button, the same order
        // GetButtonPart uses below. They are claimed before ApplySlider goes on to claim the
        // thumb.
        buttons[0] = ClaimChild(definition, build, bar->scrollBar.decreaseButton, IsOfType<kButtonType>);
        buttons[1] = ClaimChild(definition, build, bar->scrollBar.increaseButton, IsOfType<kButtonType>);
    }
    ApplySlider(definition, frame, build);
    auto* const target = dynamic_cast<ScrollBarFrame*>(&frame);
    if (bar == nullptr || target == nullptr) return;
    if (!bar->scrollBar.trackFile.empty()) target->SetTrackFile(HookedFileName(definition, bar->scrollBar.trackFile).c_str());
    if (!bar->scrollBar.thumbFile.empty()) target->SetThumbFile(HookedFileName(definition, bar->scrollBar.thumbFile).c_str());
    // The orientation is a slider value, but ApplySlider leaves it unset for a scroll bar, whose
    // type is 13 and not 11. It is set here, once the track and thumb files are known.
    target->SetOrientation(bar->slider.orientation);
    for (int i = 0; i < 2; ++i) {
        if (buttons[i] != nullptr) ApplyChildToPart(buttons[i], target->GetButtonPart(i), frame, build);
    }
}

void ApplyColouredText(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyText(definition, frame, build);
    const auto* const text = As<ColouredTextDefinition>(definition);
    auto* const target = dynamic_cast<ColouredTextFrame*>(&frame);
    if (text == nullptr || target == nullptr) return;
    for (int i = 0; i < 2; ++i) {
        // Bit i stands for colour i: 0x1 for the first and 0x2 for the second. When both are
        // given, the frame is told of the change twice, once after each colour.
        if ((text->colouredText.setFlags & (1u << i)) == 0) continue;
        target->SetExtraColour(i, Packed(text->colouredText.colours[i]));
        target->OnColoursChanged();
    }
}

void ApplyValueControl(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyControl(definition, frame, build);
    const auto* const control = As<ValueControlDefinition>(definition);
    auto* const target = dynamic_cast<ValueControlFrame*>(&frame);
    // A separate flag says whether a value was given, so 0 can be set like any other number.
    if (control != nullptr && target != nullptr && control->valueControl.valueGiven) {
        target->SetValue(control->valueControl.value);
    }
}

// Tests the class bit instead of the exact type, so a child with another type index passes as long
// as it carries the button bit.
bool IsButton(const DefinitionBase& child) {
    return (child.ClassFlags() & kButtonClassBit) != 0;
}

void ApplyCheckBoxList(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyControl(definition, frame, build);
    const auto* const list = As<CheckBoxListDefinition>(definition);
    auto* const target = dynamic_cast<CheckBoxListFrame*>(&frame);
    if (list == nullptr || target == nullptr) return;
    // The check boxes are not claimed as parts. They are looked up by name in the build's context,
    // so they have to be registered there before this step reaches them.
    for (const std::string& name : list->checkBoxes) target->AddCheckBox(GetFrameByName(name.c_str(), build.context));
    // The frame's two list bits end up exactly as the definition has them. With only 0x200 asked
    // for, 0x400 is cleared and 0x200 is set; with neither, both are cleared.
    const std::uint32_t bits = list->control.behaviour & kListBehaviours;
    target->ClearBehaviourBits(kListBehaviours & ~bits);
    target->SetBehaviourBits(bits);
}

// Finds the list entry that names this child, ignoring case. Only children with the coloured text
// bit qualify, and the first entry wins when a name is repeated. The pointer refers into the list
// definition and lives no longer than it does.
const ListBoxDefinition::Item* ItemOf(const ListBoxDefinition& list, const DefinitionBase& child) {
    if ((child.ClassFlags() & kColouredTextClassBit) == 0) return nullptr;
    for (const ListBoxDefinition::Item& item : list.listBox.items) {
        if (hash_keys::TextEqualNoCase(item.child.c_str(), child.Name().c_str())) return &item;
    }
    return nullptr;
}

void ApplyListBox(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const list = As<ListBoxDefinition>(definition);
    const FrameDefinition* scrollBar = nullptr;
    if (list != nullptr) {
        scrollBar = ClaimChild(definition, build, list->listBox.scrollBarChild, IsOfType<kScrollBarType>);
        const auto& children = definition.Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // ClaimChild takes one child per name, but here each child that matches an entry has
            // to be held back, even when several share a name. So the marks are set directly,
            // which needs claimed to have a place for every child.
            if (ItemOf(*list, *children[i]) != nullptr) build.claimed[i] = true;
        }
    }
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<ListBoxFrame*>(&frame);
    if (list == nullptr || target == nullptr) return;
    const ListBoxDefinition::Values& v = list->listBox;
    target->SetOptions(v.options);
    if ((v.setFlags & 0x2) != 0) target->SetItemHeight(v.itemHeight);
    if ((v.setFlags & 0x8) != 0) target->SetItemGap(v.itemGap);
    QueueFrameLayout(*target, true);
    // Items are added in the order of the children, not of the item entries. The child supplies
    // only the text and the entry the kind; this loop makes no frame from the child. Using ItemOf
    // again picks out the same children that were claimed above.
    for (const auto& child : definition.Children()) {
        const ListBoxDefinition::Item* const item = ItemOf(*list, *child);
        const auto* const text = dynamic_cast<const TextFrameDefinition*>(child.get());
        if (item == nullptr || text == nullptr) continue;
        target->AddItem(ResolvedText(text->textFrame.text).c_str(), item->kind);
    }
    if (scrollBar != nullptr) ApplyChildToPart(scrollBar, target->GetScrollBarPart(), frame, build);
}

void ApplyMenu(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyControl(definition, frame, build);
    const auto* const menu = As<MenuDefinition>(definition);
    auto* const target = dynamic_cast<MenuFrame*>(&frame);
    if (menu == nullptr || target == nullptr) return;
    const MenuDefinition::Values& v = menu->menu;
    if ((v.setFlags & 0x1) != 0) target->ChangeLook().itemHeight = v.itemHeight;
    if ((v.setFlags & 0x4) != 0) target->ChangeLook().inset = v.inset;
    if ((v.setFlags & 0x3) != 0) target->ChangeLook().border = v.border;
    // Items go in by definition order, each text being looked up as a named string first and used
    // as it stands when there is none.
    for (const MenuDefinition::Item& item : v.items) target->AddItem(ResolvedText(item.text).c_str(), item.value);
    if ((v.setFlags & 0x2) != 0) target->ChangeLook().colour = Packed(v.colour);
}

void ApplyPopupMenu(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const popup = As<PopupMenuDefinition>(definition);
    const FrameDefinition* parts[3] = {nullptr, nullptr, nullptr};
    if (popup != nullptr) {
        // Each name must match a child of exactly the right type, so a plain button cannot fill
        // the text button's place, nor the other way round.
        parts[0] = ClaimChild(definition, build, popup->popup.textButtonChild, IsOfType<kTextButtonType>);
        parts[1] = ClaimChild(definition, build, popup->popup.buttonChild, IsOfType<kButtonType>);
        parts[2] = ClaimChild(definition, build, popup->popup.menuChild, IsOfType<kMenuType>);
    }
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<PopupMenuFrame*>(&frame);
    if (popup == nullptr || target == nullptr) return;
    if (parts[0] != nullptr) ApplyChildToPart(parts[0], target->GetTextButtonPart(), frame, build);
    if (parts[1] != nullptr) ApplyChildToPart(parts[1], target->GetButtonPart(), frame, build);
    if (parts[2] != nullptr) ApplyChildToPart(parts[2], target->GetMenuPart(), frame, build);
    if (popup->popup.offsetGiven) {
        // The offset places the button by its right middle alone, in place of its right edge.
        ButtonFrame* const button = target->GetButtonPart();
        // Applying the child above may have placed the button already. Its points are cleared
        // first, because one left over would still hold the button beside the new one.
        ClearFramePoints(*button, false);
        // The offset is negated, so one of 0.01 is passed as -0.01 from the popup's right middle.
        SetFramePoint(*button, kRightPoint, *target, kRightPoint, -popup->popup.buttonOffset, 0.0f, true);
    }
}

void ApplyBackdropWithButtons(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const box = As<BackdropWithButtonsDefinition>(definition);
    const FrameDefinition* backdrop = nullptr;
    const FrameDefinition* buttons[2] = {nullptr, nullptr};
    if (box != nullptr) {
        backdrop = ClaimChild(definition, build, box->buttonBox.backdropChild, IsOfType<kBackdropType>);
        // The buttons are claimed by class bit and not by exact type, since they are built from
        // their own definitions below and not laid onto a ready-made part.
        for (int i = 0; i < 2; ++i) buttons[i] = ClaimChild(definition, build, box->buttonBox.buttonChildren[i], IsButton);
    }
    ApplyFrameDefinition(definition, frame, build);
    auto* const target = dynamic_cast<BackdropWithButtonsFrame*>(&frame);
    if (box == nullptr || target == nullptr) return;
    if (backdrop != nullptr) ApplyChildToPart(backdrop, target->GetBackdropPart(), frame, build);
    for (int i = 0; i < 2; ++i) {
        if (buttons[i] == nullptr) continue;
        // Because the child is claimed, this is where its button gets made, under this frame and
        // in the same context. The build's link list is dereferenced here, so it must not be null.
        const LayoutFramePtr made = InstantiateFrameDefinition(*buttons[i], &frame, 0, build.context, *build.links);
        // The local pointer holds the new frame until SetButton has taken it. When nothing was
        // made, the frame's button is left as it was.
        if (made != nullptr) target->SetButton(i, made.Get());
    }
}

void ApplyScrollEdit(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const edit = As<ScrollEditDefinition>(definition);
    const FrameDefinition* bar = nullptr;
    const FrameDefinition* box = nullptr;
    if (edit != nullptr) {
        bar = ClaimChild(definition, build, edit->scrollEdit.scrollBarChild, IsOfType<kScrollBarType>);
        box = ClaimChild(definition, build, edit->scrollEdit.editBoxChild, IsOfType<kEditBoxType>);
    }
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<ScrollEditFrame*>(&frame);
    if (edit == nullptr || target == nullptr) return;
    if (bar != nullptr) ApplyChildToPart(bar, target->GetScrollBarPart(), frame, build);
    if (box != nullptr) ApplyChildToPart(box, target->GetEditBoxPart(), frame, build);
    // Step and delay are set after the scroll bar and edit box children have been applied, so they
    // act on finished parts.
    if ((edit->scrollEdit.setFlags & 0x1) != 0) target->SetScrollStep(edit->scrollEdit.scrollStep);
    if ((edit->scrollEdit.setFlags & 0x2) != 0) target->SetScrollDelay(edit->scrollEdit.scrollDelay);
}

void ApplyTextArea(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto* const area = As<TextAreaDefinition>(definition);
    const FrameDefinition* const bar =
        area != nullptr ? ClaimChild(definition, build, area->textArea.scrollBarChild, IsOfType<kScrollBarType>) : nullptr;
    ApplyControl(definition, frame, build);
    auto* const target = dynamic_cast<TextAreaFrame*>(&frame);
    if (area == nullptr || target == nullptr) return;
    if (bar != nullptr) ApplyChildToPart(bar, target->GetScrollBarPart(), frame, build);
    const TextAreaDefinition::Values& v = area->textArea;
    // Each look value has its own flag and is changed alone, so values that were not given stay as
    // they are on the frame.
    if ((v.setFlags & 0x2) != 0) target->ChangeLook().lineGap = v.lineGap;
    if ((v.setFlags & 0x4) != 0) target->ChangeLook().inset = v.textInset;
    if ((v.setFlags & 0x1) != 0) target->ChangeLook().margin = v.textMargin;
    if ((v.setFlags & 0x8) != 0) target->SetMaxLines(v.maxLines);
}

// A layered host's layered-object children become objects under it; its frame children are made
// as for any frame.
void ApplyLayeredHost(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    ApplyFrameDefinition(definition, frame, build);
    const auto& children = definition.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The mark and the child share an index, so claimed must cover every child. A claimed
        // child already belongs to a part and gets no object; one that is not an object definition
        // fails the cast and is passed over.
        if (build.claimed[i]) continue;
        if (const auto* const child = dynamic_cast<const ObjectDefinition*>(children[i].get())) {
            InstantiateLayeredObject(*child, &frame, build.context);
        }
    }
}

}  // namespace

// Types 2 and 3 share the control's step, since a button adds nothing of its own here. Type 1 has
// no case and gets the plain frame step, as does a number out of range, so the result is never
// null.
FrameClassApply FrameClassApplyOf(const int typeIndex) {
    switch (typeIndex) {
        case 2:
        case 3: return ApplyControl;
        case 4: return ApplyModelFrame;
        case 5: return ApplyMessage;
        case 6: return ApplyText;
        case 8: return ApplyTextButton;
        case 10: return ApplyEditBox;
        case 11: return ApplySlider;
        case 13: return ApplyScrollBar;
        case 15: return ApplyColouredText;
        case 25: return ApplyValueControl;
        case 7: return ApplyBackdrop;
        case 9: return ApplyCheckBox;
        case 12: return ApplyValuePair;
        case 17: return ApplyValueBar;
        case 18: return ApplyFileFrame;
        case 19: return ApplyModelList;
        case 14: return ApplyCheckBoxList;
        case 16: return ApplyListBox;
        case 20: return ApplyBackdropWithButtons;
        case 21: return ApplyMenu;
        case 22: return ApplyPopupMenu;
        case 23: return ApplyScrollEdit;
        case 24: return ApplyTextArea;
        case 26:
            return ApplyLayeredHost;
        default: return ApplyFrameDefinition;
    }
}

}  // namespace tessera
