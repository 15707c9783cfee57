// The triggers' part of the map script: the variables' declarations and initial values, and for
// every enabled trigger its comment header, its conditions and actions functions and its init
// function, built from its items and their parameters.

#include <algorithm>
#include <cstdio>

#include "editor/triggers/script_text_sink.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"

namespace tessera {

namespace names = trigger_names;

namespace {

// Text key used in place of a preset's script text when the type table is missing or does not know
// the type or the preset.
constexpr const char* kNotFoundKey = "TRIGGER_VALUE_NOT_FOUND";
// Written by the sink itself, so texts passed to it need no line end of their own.
constexpr const char* kLineEnd = "\r\n";

// Types whose variables hold a value from the start: the others are declared as the null value.
bool IsValueType(const std::string_view type) {
    // The name compared here has already gone through ScriptTypeOf, so a type that the data table
    // maps to one of these names counts as a value type too.
    for (const int typeClass : {0, 1, 2, 3, 8, 9, 10, 11, 12, 13}) {
        if (type == names::kTypeClassNames[typeClass]) return true;
    }
    return false;
}

// Maps an editor type to the type the script declares it with. The table's third text for the type
// wins; with no table, an unknown type or no such text, the name itself is used.
std::string ScriptTypeOf(const std::string& type) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int index = -1;
    if (table != nullptr && table->FindType(type.c_str(), index) && table->HasTypeThirdText(index))
        return table->GetTypeThirdText(index);
    return type;
}

// Text of map data between quotes.
std::string Quoted(const std::string_view text) {
    return names::kTextLiteralQuote + EscapeScriptText(text) + names::kTextLiteralQuote;
}

// Pads up to a column and never cuts: a line already at or past the column stays as it is, so a
// caller that needs a gap must add the separator first.
void PadTo(std::string& line, const std::size_t column) {
    while (line.size() < column) line += names::kPadSeparator;
}

// Turns the zero-based position into a number counted from one: position 0 formats the number 1.
std::string ItemNumber(const int position) {
    char number[16];
    std::snprintf(number, sizeof number, names::kItemNumberFormat, position + 1);
    return number;
}

// The operator between its two operands, in parentheses; false when the item has no operator
// with a parameter on either side.
bool WriteOperation(ScriptTextSink& sink, const TriggerItem& item, const int op,
                    const std::string_view prefix, const std::int32_t contextKind) {
    // An index of -1 (no operator) or 0 (nothing to its left) fails the first test. With op 1,
    // three parameters pass (2 < 3) and two do not. Nothing has been written yet, so on false the
    // caller can still write the item in another form.
    if (op < 1 || op + 1 >= item.ParameterCount()) return false;
    sink.Write("(", false);
    // Operands are written through WriteScript and may themselves be operations. The parentheses
    // around each level keep the nesting, as in ((a + b) * c).
    for (const int i : {op - 1, op, op + 1}) {
        if (i != op - 1) sink.Write(" ", false);
        item.Parameter(i)->WriteScript(sink, prefix, i, contextKind);
    }
    sink.Write(")", false);
    return true;
}

}  // namespace

// --- the sink ---

void ScriptTextSink::Write(const std::string_view text, const bool endLine) {
    // Indentation waits for the first text of a line that is not empty. Blank lines therefore get
    // no trailing indent, and a change of indent between two lines applies to the next one.
    if (atLineStart_ && !text.empty()) {
        for (int i = 0; i < indent_; ++i) text_ += names::kScriptIndent;
    }
    text_ += text;
    if (!text.empty()) atLineStart_ = false;
    if (!endLine) return;
    text_ += kLineEnd;
    atLineStart_ = true;
    ++lines_;
}

// --- variables ---

void TriggerVariableList::WriteDeclaration(ScriptTextSink& sink, const int index, const bool initialise,
                                           TriggerSet* const set) const {
    // Writes one variable in one of two forms: its declaration, or with initialise the statement
    // that sets its initial value. An array, or a variable whose initial value is missing or comes
    // out empty, gets no statement.
    const TriggerVariable& record = GetRecord(index);
    std::string type = ScriptTypeOf(record.type);
    // Has to be decided before the array word is appended below, because the longer text would no
    // longer match a type name.
    const bool needsDefault = !IsValueType(type);
    if (record.isArray) type += std::string(names::kPadSeparator) + names::kArrayWord;
    std::string value;
    if (!initialise) {
        // Arrays are declared without a default, whatever their type.
        if (needsDefault && !record.isArray) value = names::kDeclarationDefault;
    } else {
        if (record.isArray) return;
        // A temporary parameter of the variable's type turns the stored text into a value, so
        // initial values follow the same script rules as item parameters.
        TriggerParameter initial(set, record.type);
        initial.SetText(record.initialValue, true);
        // A function's name as the initial value calls it with its defaults.
        if (initial.ValueKind() == kValueCall && initial.Call() == nullptr) {
            TriggerItem call(kTriggerCall, set);
            call.SetName(record.initialValue);
            call.ApplyDefaults();
            // SetCall keeps a copy, so the local item may end with this block.
            initial.SetCall(&call, set);
        }
        if (!initial.HasValue(true)) return;
        // The value goes to a sink of its own first, since an empty result must leave the real
        // sink untouched.
        ScriptTextSink text;
        initial.WriteScript(text, {}, 0, kTriggerAction);
        value = text.Text();
        if (value.empty()) return;
    }
    // The indent is part of the line instead of coming from the sink, so both columns below count
    // it. WriteDeclarations accordingly does not raise the sink's indent around these lines.
    std::string line = names::kScriptIndent;
    if (!initialise) {
        // The separator comes before the padding so that a type name longer than the column still
        // stands apart from the variable's name.
        line += type + names::kPadSeparator;
        PadTo(line, names::kDeclarationNameColumn);
    } else {
        line += names::kSetWord;
    }
    line += GetDeclaredName(index);
    if (!value.empty()) {
        PadTo(line, names::kDeclarationValueColumn);
        line += names::kAssignment + value;
    }
    sink.Write(line, true);
}

// Writes the declaration block, user variables first and then the generated ones, followed by the
// function that sets initial values. That function covers user variables alone. The block and the
// function are written even when there are no variables.
void TriggerVariableList::WriteDeclarations(ScriptTextSink& sink, TriggerSet* const set) const {
    const auto hasUser = [this](const bool user) {
        return std::any_of(records_.begin(), records_.end(),
                           [user](const TriggerVariable& record) { return record.userDefined == user; });
    };
    const auto group = [&](const bool user, const bool initialise) {
        for (int i = 0; i < GetCount(); ++i) {
            if (IsUserDefined(i) == user) WriteDeclaration(sink, i, initialise, set);
        }
    };
    sink.Write(names::kBlockStart, true);
    const bool users = hasUser(true);
    if (users) {
        sink.Write(names::kUserGroupHeader, true);
        group(true, false);
    }
    if (hasUser(false)) {
        // The blank line separates the two groups and is left out when there is no user group
        // above.
        if (users) sink.Write("", true);
        sink.Write(names::kGeneratedGroupHeader, true);
        group(false, false);
    }
    sink.Write(names::kBlockEnd, true);
    sink.Write("", true);
    sink.Write(names::kUserInitHeader, true);
    group(true, true);
    sink.Write(names::kEndFunction, true);
    sink.Write("", true);
}

// --- parameters ---

std::string TriggerParameter::GetScriptText() const {
    // The order of the tests matters: a variable is resolved before the function and call cases
    // return empty, and presets are looked up before the literal forms. The deep check also turns
    // a variable with an unset index into the null text.
    if (!HasValue(true)) return names::kNullText;
    const bool function =
        typeClass_ >= names::kTypeConditionFunction && typeClass_ <= names::kTypeActionFunction;
    // A name the set does not know, or a parameter without a set, yields the name unchanged.
    const auto declaredName = [this](const std::string& name) {
        const int variable = set_ != nullptr ? set_->Variables().Find(name) : -1;
        return variable >= 0 ? set_->Variables().GetDeclaredName(variable) : name;
    };
    // Where the parameter's type asks for a variable's name rather than its value, the test fails
    // on purpose and the declared name is quoted further down.
    if (valueKind_ == kValueVariable && typeClass_ != names::kTypeVariableName) return declaredName(value_);
    if (function || valueKind_ == kValueCall) return {};
    // A preset of the type-name class skips the table and ends up at the last return as its plain
    // value.
    if (valueKind_ == kValuePreset && typeClass_ != names::kTypeTypeName) {
        const TriggerDataTable* const table = GetTriggerDataTable();
        int type = -1;
        int preset = -1;
        if (table == nullptr || !table->FindType(typeName_.c_str(), type) ||
            !table->FindPreset(type, value_.c_str(), preset))
            return TriggerText(kNotFoundKey);
        std::string text = table->GetPresetFirstText(type, preset);
        // A preset's text between backquotes is a text literal.
        if (text.size() >= 2 && text.front() == '`' && text.back() == '`') {
            text.front() = '"';
            text.back() = '"';
        }
        return text;
    }
    // Codes take the first four characters of the value; a shorter value is quoted as it is.
    if (typeClass_ >= names::kTypeUnitCode && typeClass_ <= names::kTypeAbilityCode)
        return names::kCodeLiteralQuote + value_.substr(0, 4) + names::kCodeLiteralQuote;
    if (typeClass_ == names::kTypeText || typeClass_ == names::kTypeMapText) return Quoted(value_);
    if (typeClass_ == names::kTypeVariableName) return Quoted(declaredName(value_));
    return value_;
}

void TriggerParameter::WriteScript(ScriptTextSink& sink, const std::string_view prefix, const int,
                                   const std::int32_t contextKind) const {
    // Everything but a real call goes here. The index is written recursively, so it may be a
    // variable with its own index or a call, giving forms such as a[b[i]].
    if (call_ == nullptr || valueKind_ != kValueCall) {
        sink.Write(GetScriptText(), false);
        if (index_ == nullptr) return;
        sink.Write("[", false);
        index_->WriteScript(sink, prefix, 0, contextKind);
        sink.Write("]", false);
        return;
    }
    const TriggerItem& call = *call_;
    // A parameter of the operator type is preferred; the item's own operator index is the
    // fallback. If neither gives an operator with both neighbours, the item is written as an
    // ordinary call with its arguments in parentheses.
    int op = call.FindParameterOfType(names::kTypeOperator);
    if (op < 0) op = call.OperatorIndex();
    if (WriteOperation(sink, call, op, prefix, contextKind)) return;
    sink.Write(call.GetScriptName() + "(", false);
    call.WriteParameters(sink, prefix, contextKind);
    sink.Write(")", false);
}

// --- items ---

void TriggerItem::WriteParameters(ScriptTextSink& sink, const std::string_view prefix,
                                  const std::int32_t contextKind) const {
    for (int i = 0; i < ParameterCount(); ++i) {
        if (i > 0) sink.Write(names::kParameterSeparator, false);
        Parameter(i)->WriteScript(sink, prefix, i, contextKind);
    }
}

// Writes a condition's expression without a line end, which WriteBody adds. An operator wins over
// the special kinds; a silent item then writes nothing, and a bare one its arguments without name
// or parentheses.
void TriggerItem::WriteExpression(ScriptTextSink& sink, const std::string_view prefix,
                                  const std::int32_t contextKind) const {
    if (WriteOperation(sink, *this, OperatorIndex(), prefix, contextKind)) return;
    if (specialKind_ == names::kSpecialSilent) return;
    if (specialKind_ == names::kSpecialBareArguments) {
        WriteParameters(sink, prefix, contextKind);
        return;
    }
    sink.Write(GetScriptName() + "(", false);
    WriteParameters(sink, prefix, contextKind);
    sink.Write(")", false);
}

// Writes the item as a statement. The item's own kind chooses the form, while contextKind is just
// handed down to the parameters. asReturn matters for conditions alone.
void TriggerItem::WriteBody(ScriptTextSink& sink, const std::string_view prefix,
                            const std::int32_t contextKind, const bool asReturn) const {
    if (kind_ == kTriggerCondition) {
        // As a return, the condition is the result of its own function. Otherwise it becomes a
        // negated test with an early return, so several conditions in a row must all hold for the
        // script to get past them.
        sink.Write(asReturn ? names::kReturnOpening : names::kIfNotOpening, false);
        WriteExpression(sink, prefix, contextKind);
        if (asReturn) {
            sink.Write("", true);
            return;
        }
        sink.Write(names::kThenText, true);
        sink.IncreaseIndent();
        sink.Write(names::kEarlyReturn, true);
        sink.DecreaseIndent();
        sink.Write(names::kEndIf, true);
        return;
    }
    // With fewer than two parameters there is no target and value to assign, and the item falls
    // through to the call form.
    if (specialKind_ == names::kSpecialAssignment && ParameterCount() >= 2) {
        sink.Write(names::kSetWord, false);
        Parameter(0)->WriteScript(sink, prefix, 0, contextKind);
        sink.Write(names::kAssignmentOperator, false);
        Parameter(1)->WriteScript(sink, prefix, 1, contextKind);
        sink.Write("", true);
        return;
    }
    sink.Write(names::kCallStatement + GetScriptName() + "(", false);
    WriteParameters(sink, prefix, contextKind);
    sink.Write(")", true);
}

void TriggerItem::WriteDeclarations(ScriptTextSink& sink, const std::string_view prefix,
                                    const int position) const {
    // Items of other kinds, events among them, get no function here; an event appears through
    // WriteRegistration instead.
    if (kind_ != kTriggerCondition && kind_ != kTriggerAction) return;
    const char* const format =
        kind_ == kTriggerCondition ? names::kItemConditionFormat : names::kItemActionFormat;
    // The position counts through the trigger's whole item list, not per kind. With an event, a
    // condition and an action in that order, the action is numbered 3, and a disabled item leaves
    // a gap.
    sink.Write(FillArguments(format, {prefix, ItemNumber(position)}), true);
    sink.IncreaseIndent();
    WriteBody(sink, prefix, kind_, true);
    sink.DecreaseIndent();
    sink.Write(names::kEndFunction, true);
    sink.Write("", true);
}

void TriggerItem::WriteRegistration(ScriptTextSink& sink, const std::string_view variable,
                                    const std::string_view, const int) const {
    // The map script runs a map-start trigger itself.
    if (kind_ != kTriggerEvent || name_ == names::kMapInitEventName) return;
    // The trigger's variable is the first argument, followed by the event's own parameters; the
    // separator is needed only when there are some.
    sink.Write(names::kCallStatement + GetScriptName() + "(" + std::string(variable), false);
    if (ParameterCount() > 0) sink.Write(names::kParameterSeparator, false);
    WriteParameters(sink, {}, kind_);
    sink.Write(")", true);
}

// --- triggers ---

void Trigger::WriteHeaderComment(ScriptTextSink& sink) const {
    sink.Write(names::kSeparatorLine, true);
    sink.Write(FillArguments(names::kHeaderFormat, {name_}), true);
    if (!description_.empty()) {
        sink.Write(names::kDescriptionIntro, true);
        std::size_t start = 0;
        // Splits the description at either line-end character. For "a\r\nb" the piece between the
        // two characters is empty and writes nothing, so neither CRLF pairs nor blank lines
        // produce comment lines.
        while (start < description_.size()) {
            std::size_t end = description_.find_first_of("\r\n", start);
            if (end == std::string::npos) end = description_.size();
            // A long line is cut into pieces, each with its own prefix, so that the continuation
            // stays inside the comment.
            for (std::size_t at = start; at < end; at += names::kDescriptionPiece) {
                const std::size_t length = std::min(names::kDescriptionPiece, end - at);
                sink.Write(names::kDescriptionPrefix + description_.substr(at, length), true);
            }
            start = end + 1;
        }
    }
    sink.Write(names::kSeparatorLine, true);
}

// Writes the item functions, the conditions function, the actions function and last the init
// function that registers them. Disabled items are left out throughout.
void Trigger::WriteFunctions(ScriptTextSink& sink) const {
    const std::string base = GetFunctionBaseName();
    const std::string variable = GetVariableName();
    // Passes the index in the full item list, which the item functions use for their numbers.
    const auto each = [this](const std::int32_t kind, const auto& write) {
        for (int i = 0; i < ItemCount(); ++i) {
            const TriggerItem& item = *GetItem(i);
            if (item.GetKind() == kind && item.IsEnabled()) write(item, i);
        }
    };
    each(kTriggerEvent, [&](const TriggerItem& item, const int i) { item.WriteDeclarations(sink, base, i); });
    // Kept for the init function as well, so the conditions function is registered exactly when it
    // has been written.
    const bool conditions = CountItems(kTriggerCondition, true) > 0;
    if (conditions) {
        each(kTriggerCondition,
             [&](const TriggerItem& item, const int i) { item.WriteDeclarations(sink, base, i); });
        sink.Write(FillArguments(names::kConditionsHeaderFormat, {base}), true);
        sink.IncreaseIndent();
        // Second use of the conditions: first each got a function returning its expression, now
        // they are inlined as tests. The closing line is reached when none of them returned early.
        each(kTriggerCondition,
             [&](const TriggerItem& item, int) { item.WriteBody(sink, base, kTriggerCondition, false); });
        sink.Write(names::kConditionsClosing, true);
        sink.DecreaseIndent();
        sink.Write(names::kEndFunction, true);
        sink.Write("", true);
    }
    each(kTriggerAction,
         [&](const TriggerItem& item, const int i) { item.WriteDeclarations(sink, base, i); });
    // Written even when the trigger has no enabled action, because the init function registers it
    // without a test.
    sink.Write(FillArguments(names::kActionsHeaderFormat, {base}), true);
    sink.IncreaseIndent();
    each(kTriggerAction,
         [&](const TriggerItem& item, int) { item.WriteBody(sink, base, kTriggerAction, false); });
    sink.DecreaseIndent();
    sink.Write(names::kEndFunction, true);
    sink.Write("", true);

    sink.Write(names::kSeparatorLine, true);
    sink.Write(FillArguments(names::kInitHeaderFormat, {GetInitFunctionName()}), true);
    sink.IncreaseIndent();
    // Creation has to come first, since the lines after it work on the trigger's variable.
    sink.Write(FillArguments(names::kCreationFormat, {variable}), true);
    if (initiallyOff_) sink.Write(FillArguments(names::kInitiallyOffFormat, {variable}), true);
    each(kTriggerEvent,
         [&](const TriggerItem& item, const int i) { item.WriteRegistration(sink, variable, base, i); });
    if (conditions) sink.Write(FillArguments(names::kConditionRegistrationFormat, {variable, base}), true);
    sink.Write(FillArguments(names::kActionRegistrationFormat, {variable, base}), true);
    sink.DecreaseIndent();
    sink.Write(names::kEndFunction, true);
    sink.Write("", true);
}

void Trigger::WriteBody(ScriptTextSink& sink) const {
    // Custom text replaces all generated functions, the init function included, and is passed on
    // without an added line end.
    if (!isCustomText_) {
        WriteFunctions(sink);
        return;
    }
    // Up to the first zero byte, as stored.
    sink.Write(customText_.c_str(), false);
}

void Trigger::WriteScript(ScriptTextSink& sink) const {
    // A disabled trigger leaves no trace in the script, not even its header comment.
    if (!enabled_) return;
    WriteHeaderComment(sink);
    WriteBody(sink);
}

// Custom text is not searched for events, so its stored flag answers instead. Otherwise an enabled
// event of the name that WriteRegistration skips is needed. The trigger's own enabled state is not
// considered here.
bool Trigger::HasMapInitEvent() const {
    if (isCustomText_) return runOnMapInit_;
    return std::any_of(items_.begin(), items_.end(), [](const auto& item) {
        return item->GetKind() == kTriggerEvent && item->IsEnabled() &&
               item->GetName() == names::kMapInitEventName;
    });
}

// The script keeps the order of the set's trigger list.
void TriggerSet::WriteScript(ScriptTextSink& sink) const {
    for (const auto& trigger : triggers_) trigger->WriteScript(sink);
}

}  // namespace tessera
