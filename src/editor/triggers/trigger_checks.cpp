// The compile checks of single triggers: a trigger compiles with the map's variable declarations
// alone, and a custom text declares its own init function. The map script writer disables the
// triggers that fail when the whole script does not compile.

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

}  // namespace

bool Trigger::CheckCustomText() const {
    if (!isCustomText_) return true;
    const std::string declaration = FillArguments(names::kInitHeaderFormat, {GetInitFunctionName()});
    if (CustomTextContains(declaration)) return true;
    ShowTriggerMessage(kNoInitFunctionKey, {name_, GetInitFunctionName()});
    return false;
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
