// The globals (the trigger variables, the placed objects triggers name, the random groups'
// arrays) and the triggers' code with the functions that set them up and run the map-start ones.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editor/document/document_names.h"
#include "editor/script_writer/script_format.h"
#include "editor/script_writer/script_texts.h"
#include "editor/script_writer/script_writer.h"
#include "editor/triggers/script_text_sink.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_set.h"

namespace tessera {

namespace texts = script_texts;

namespace {

// What the trigger parts make (triggers and the placed units they name), then regions, cameras,
// sounds and music: the order in which a map's parts load.
int GeneratedKindRank(const std::string& type) {
    if (type == document_names::kRegionVariableType) return 1;
    if (type == document_names::kCameraVariableType) return 2;
    if (type == document_names::kSoundVariableType || type == document_names::kMusicVariableType) return 3;
    // Any other type ranks first, so a type unknown to the tests above is still written, ahead of
    // the regions.
    return 0;
}

// The map objects' globals declared as the variable list declares a generated one.
std::string GeneratedDeclaration(const char* type, const std::string& name) {
    // The blank after the type is added before padding, so even a long type stays apart from the
    // name. For "unit" the line is 4 + 4 + 1 = 9 characters, is padded to 24, takes the 17 of
    // gg_unit_nwlf_0004 to reach 41 and is padded to 50 before "= none".
    std::string line = std::string(texts::kIndentUnit) + type + " ";
    while (line.size() < 24) line += ' ';
    line += name;
    while (line.size() < 50) line += ' ';
    return line + "= none";
}

}  // namespace

// Collects type and name pairs for objects that need a global but are missing from the variable
// list. WriteGlobals and ObjectGlobalsBlock both build on it, so they declare the same names in
// the same order. The types are string literals, so the returned pointers stay valid.
std::vector<std::pair<const char*, std::string>> ScriptWriter::PlacedGlobals() const {
    const TriggerVariableList* const variables =
        source_.triggers != nullptr ? &source_.triggers->Variables() : nullptr;
    std::vector<std::pair<const char*, std::string>> placed;
    const auto add = [&](const std::vector<ScriptPlacedObject>& objects, const bool doodads) {
        for (const ScriptPlacedObject& object : objects) {
            const std::string used = UsedGlobal(object);
            // An object without a used global is made without one. A name already in the variable
            // list is skipped because that list writes its own declaration, and a second one would
            // clash.
            if (used.empty() || (variables != nullptr && variables->Find(used) >= 0)) continue;
            // The doodad test comes first, so a doodad's flags are not consulted. Items and units
            // share one list and are told apart by the flag.
            const char* const type = doodads                             ? "destructable"
                                     : (object.flags & kPlacedItem) != 0 ? "item"
                                                                         : "unit";
            placed.emplace_back(type, used);
        }
    };
    add(source_.units, false);
    add(source_.doodads, true);
    // The map's regions, cameras and sounds are made by the script whether triggers use them or not.
    const auto addMade = [&](const char* const type, const std::string& name) {
        if (!name.empty() && (variables == nullptr || variables->Find(name) < 0))
            placed.emplace_back(type, name);
    };
    for (const ScriptSound& sound : source_.sounds) addMade("sound", sound.globalName);
    for (const ScriptRegion& region : source_.regions) addMade("region", region.globalName);
    for (const ScriptCamera& camera : source_.cameras) addMade("camera", camera.globalName);
    return placed;
}

// Builds a complete globals block for the placed objects alone, as a string and without touching
// out_, which is why it adds the line ends itself. With nothing to declare it returns an empty
// string instead of an empty block.
std::string ScriptWriter::ObjectGlobalsBlock() const {
    const auto placed = PlacedGlobals();
    if (placed.empty()) return {};
    std::string block = std::string(texts::kGlobalsOpening) + texts::kLineEnd;
    for (const auto& [type, name] : placed) block += GeneratedDeclaration(type, name) + texts::kLineEnd;
    return block + texts::kGlobalsClosing + texts::kLineEnd;
}

// Writes user variables in two passes over the same list: first plain declarations inside the
// block, then their values inside InitGlobals. Generated variables get only the first pass.
void ScriptWriter::WriteGlobals() {
    out_.WriteBanner(texts::kGlobalsBanner);
    TriggerSet* const set = source_.triggers;
    const TriggerVariableList* const variables = set != nullptr ? &set->Variables() : nullptr;
    const auto countOf = [&](const bool user) {
        int n = 0;
        for (int i = 0; variables != nullptr && i < variables->GetCount(); ++i)
            if (variables->IsUserDefined(i) == user) ++n;
        return n;
    };
    // Uses the variable list without a null check, so it may be called only after countOf has
    // found something; with no trigger set both counts are 0.
    const auto group = [&](const bool user, const bool initialise) {
        std::vector<int> order;
        for (int i = 0; i < variables->GetCount(); ++i)
            if (variables->IsUserDefined(i) == user) order.push_back(i);
        // The generated ones by kind, each kind in its list's order: the order in which a load makes
        // them again, so that a map saved, loaded and saved again keeps its script.
        if (!user) {
            // A list of camera, region, trigger comes out as trigger, region, camera. An unstable
            // sort could swap two regions between saves.
            std::stable_sort(order.begin(), order.end(), [&](const int a, const int b) {
                return GeneratedKindRank(variables->GetType(a)) < GeneratedKindRank(variables->GetType(b));
            });
        }
        ScriptTextSink sink;
        for (const int i : order) variables->WriteDeclaration(sink, i, initialise, set);
        out_.WriteRaw(sink.Text());
    };
    const auto placed = PlacedGlobals();

    const int users = countOf(true);
    const int generated = countOf(false);
    out_.SetIndentation(0);
    out_.WriteLine(texts::kGlobalsOpening, true);
    out_.Indent();
    if (users > 0) {
        out_.WriteCommentLine(texts::kUserVariablesComment);
        group(true, false);
    }
    // Placed objects can need this heading even when the variable list holds no generated
    // variable.
    if (generated > 0 || !placed.empty()) {
        if (users > 0) out_.WriteEmptyLine();
        out_.WriteCommentLine(texts::kGeneratedVariablesComment);
        if (generated > 0) group(false, false);
        // The declaration already begins with its own indent, hence the false.
        for (const auto& [type, name] : placed) out_.WriteLine(GeneratedDeclaration(type, name), false);
    }
    const auto& groups = source_.info.randomGroups;
    if (!groups.empty()) {
        out_.WriteEmptyLine();
        out_.WriteCommentLine(texts::kRandomGroupsComment);
        for (std::size_t i = 0; i < groups.size(); ++i)
            out_.WriteLine(FormatScriptText(texts::kRandomGroupDeclarationFormat,
                                            FormatRandomGroupName(static_cast<int>(i)).c_str()),
                           true);
    }
    out_.Outdent();
    out_.WriteLine(texts::kGlobalsClosing, true);
    out_.WriteEmptyLine();
    // Written even without user variables, as an empty function, so main can rely on it.
    out_.BeginFunction(texts::kGlobalsInitFunction);
    if (users > 0) group(true, true);
    out_.EndFunction();
}

// Writes the code of the enabled triggers, then the function that sets them up, then the one that
// runs the map-start ones. It returns early where a part would be empty, so neither a bare banner
// nor an empty function is left in the script.
void ScriptWriter::WriteTriggerSections() {
    const TriggerSet* const set = source_.triggers;
    if (set == nullptr) return;
    std::vector<const Trigger*> enabled;
    std::vector<const Trigger*> atStart;
    for (const Trigger* const trigger : set->TriggersInFileOrder()) {
        if (!trigger->IsEnabled()) continue;
        enabled.push_back(trigger);
        // A trigger that begins off is still set up with the others but is not run at the start,
        // even if it has a map-start event.
        if (!trigger->IsInitiallyOff() && trigger->HasMapInitEvent()) atStart.push_back(trigger);
    }
    if (enabled.empty()) return;
    out_.WriteBanner(texts::kTriggersBanner);
    ScriptTextSink sink;
    for (const Trigger* const trigger : enabled) trigger->WriteScript(sink);
    out_.WriteRaw(sink.Text());

    out_.WriteLongRule();
    out_.BeginFunction(texts::kTriggerInitFunction);
    for (const Trigger* const trigger : enabled) {
        out_.BeginCall(trigger->GetInitFunctionName(), 0);
        out_.EndCall();
    }
    out_.EndFunction();
    if (atStart.empty()) return;
    out_.WriteLongRule();
    out_.BeginFunction(texts::kMapInitRunFunction);
    for (const Trigger* const trigger : atStart) {
        out_.BeginCall(texts::kRunTriggerAtStart, 1);
        // Passes the trigger's global variable as a bare name, as in
        // RunTriggerAtStart(gg_trg_Welcome).
        out_.WriteTextArgument(trigger->GetVariableName(), false);
        out_.EndCall();
    }
    out_.EndFunction();
}

}  // namespace tessera
