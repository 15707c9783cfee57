// The compile checks of single triggers: a trigger compiles with the map's variable declarations
// alone, and a custom text declares its own init function. The map script writer disables the
// triggers that fail when the whole script does not compile.

#include "base/desktop_messages.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/script_text_sink.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"

namespace tessera {

namespace names = trigger_names;

namespace {

constexpr const char* kCheckFailedKey = "TRIGGER_CHECK_FAILED";
constexpr const char* kNoInitFunctionKey = "TRIGGER_CUSTOM_TEXT_NO_INIT";
constexpr const char* kEnableItemsInvalidKey = "TRIGGER_ENABLE_ITEMS_INVALID";
constexpr const char* kEnableVariableMissingKey = "TRIGGER_ENABLE_VARIABLE_MISSING";
constexpr const char* kConfirmDisableKey = "TRIGGER_CONFIRM_DISABLE";
constexpr const char* kConfirmConvertKey = "TRIGGER_CONFIRM_CONVERT";

}  // namespace

bool Trigger::CheckCustomText() const {
    if (!isCustomText_) return true;
    const std::string declaration = FillArguments(names::kInitHeaderFormat, {GetInitFunctionName()});
    if (CustomTextContains(declaration)) return true;
    ShowTriggerMessage(kNoInitFunctionKey, {name_, GetInitFunctionName()});
    return false;
}

bool Trigger::SetEnabled(const bool on, const bool ask, CompoundUndoAction* const compound) {
    if (on == enabled_) return true;
    if (on) {
        std::string missing;
        if (!AreItemsValid(&missing)) {
            if (missing.empty()) {
                ShowTriggerMessage(kEnableItemsInvalidKey, {name_});
            } else {
                ShowTriggerMessage(kEnableVariableMissingKey, {name_, missing});
            }
            return false;
        }
        if (!set_->CheckTrigger(*this) || !CheckCustomText()) return false;
    } else if (ask) {
        // The trigger's own use of its variable does not count.
        beingDeleted_ = true;
        const bool used = set_->IsNameUsedByTriggers(GetVariableName(), false);
        beingDeleted_ = false;
        if (used) {
            const std::string question = FillArguments(TriggerText(kConfirmDisableKey), {GetVariableName()});
            if (ShowMessageTextStyled(question.c_str(), nullptr, true) == 0) return false;
        }
    }
    enabled_ = on;
    modified_ = true;
    set_->SetModified(true);
    if (!on) set_->DisableItemsUsingVariable(GetVariableName(), false, compound);
    return true;
}

bool Trigger::ConvertToCustomText(const bool ask) {
    if (isCustomText_) return false;
    if (ask && ShowMessageTextStyled(TriggerText(kConfirmConvertKey).c_str(), nullptr, true) == 0)
        return false;
    const bool runOnMapInit = HasMapInitEvent();
    // The text is what the map script would hold for the items.
    ScriptTextSink sink;
    WriteFunctions(sink);
    isCustomText_ = true;
    runOnMapInit_ = runOnMapInit;
    SetCustomText(sink.Text().c_str(), sink.Text().size());
    items_.clear();
    modified_ = true;
    set_->SetModified(true);
    return true;
}

bool TriggerSet::CheckTrigger(const Trigger& trigger, const std::string_view objectGlobals) {
    ScriptTextSink sink;
    variables_.WriteDeclarations(sink, this);
    sink.Write(objectGlobals, false);
    trigger.WriteBody(sink);
    return ScriptCheck(sink.Text(), trigger.Name().c_str()) != 0;
}

bool TriggerSet::CheckAllTriggers(const std::string_view objectGlobals) {
    bool allPass = true;
    for (Trigger* const trigger : TriggersInFileOrder()) {
        if (!trigger->IsEnabled()) continue;
        if (CheckTrigger(*trigger, objectGlobals) && trigger->CheckCustomText()) continue;
        ShowTriggerMessage(kCheckFailedKey, {trigger->Name()});
        trigger->SetEnabledFlag(false);
        trigger->SetModified(true);
        modified_ = true;
        // What used the trigger's variable cannot run without it.
        DisableItemsUsingVariable(trigger->GetVariableName(), false);
        allPass = false;
    }
    return allPass;
}

}  // namespace tessera
