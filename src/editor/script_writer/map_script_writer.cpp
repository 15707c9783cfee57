/*
 * Decides whether a document's script is written anew, and writes it until it compiles or no more
 * triggers can be disabled. Saving reaches it through a MapScriptMaker, whose result is kept in
 * one shared report that callers can read or clear afterwards.
 */
#include "editor/script_writer/map_script_writer.h"

#include "base/game_utilities.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/script_writer/script_texts.h"
#include "editor/script_writer/script_writer.h"
#include "editor/triggers/trigger_set.h"
#include "platform/support/debug_log.h"

namespace tessera {

namespace {

MapScriptWriteReport& LastReport() {
    static MapScriptWriteReport report;
    return report;
}

class ScriptWriterMaker final : public MapScriptMaker {
  public:
    bool Writes(const MapDocument& document) const override { return WritesDocumentScript(document); }
    bool Make(MapDocument& document, const char* const name, std::string& script) const override {
        // The old report is cleared first. Make answers true even when the script fails its check,
        // so the outcome has to be read from the report.
        LastReport() = MapScriptWriteReport{};
        script = WriteDocumentScript(document, name, LastReport());
        return true;
    }
};

ScriptWriterMaker& Maker() {
    static ScriptWriterMaker maker;
    return maker;
}

}  // namespace

// True when the document keeps no script, or keeps one that contains the writer's header text. Any
// other script came from elsewhere and is kept.
bool WritesDocumentScript(const MapDocument& document) {
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    return script == document.KeptParts().end() ||
           script->second.find(script_texts::kHeaderSecondText) != std::string::npos;
}

std::string WriteDocumentScript(MapDocument& document, const char* const name, MapScriptWriteReport& report) {
    report = MapScriptWriteReport{};
    std::string text;
    for (;;) {
        // Built again on every pass, so that the text reflects the triggers disabled by the pass
        // before.
        const MapScriptSource source = MapScriptSourceOf(document);
        ScriptWriter writer(source);
        text = writer.WriteText();
        const bool ok = ScriptCheck(text, name) != 0;
        // Only the first check is recorded. Later passes run with triggers disabled and would hide
        // the errors that caused it.
        if (report.rewrites == 0) {
            report.firstCheckFailed = !ok;
            CopyScriptErrors(report.errors);
            report.checkedName = GetCheckedScriptName();
        }
        if (ok || source.triggers == nullptr) break;
        // Each pass disables at least one trigger, so the passes end.
        if (source.triggers->CheckAllTriggers(writer.ObjectGlobalsBlock())) break;
        ++report.rewrites;
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "map script: failing triggers disabled, the script is written again");
    }
    return text;
}

const MapScriptWriteReport& LastMapScriptWrite() {
    return LastReport();
}

void ForgetLastMapScriptWrite() {
    LastReport() = MapScriptWriteReport{};
}

MapScriptMaker& DocumentScriptWriter() {
    return Maker();
}

}  // namespace tessera
