#pragma once
// For the script writer's tests: the demo data open (the base scripts, the trigger vocabulary,
// the object tables), message boxes collected, triggers built item by item, and golden scripts
// compared with the files under tests/fixtures/map_scripts/ (TESSERA_WRITE_MAP_SCRIPTS=1 records
// them again).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"

namespace tessera::testing_support {

class ScriptWriterTest : public DemoTriggersTest {
  protected:
    Trigger& AddTrigger(TriggerSet& set, const char* name) {
        if (set.CategoryCount() == 0) set.AddCategory();
        Trigger& trigger = *set.AddTrigger(nullptr);
        trigger.SetName(name);
        set.MoveTriggerToCategory(&trigger, set.CategoryAt(0), true);
        return trigger;
    }
    // An enabled item of the trigger with its parameters' texts; an empty text keeps the default.
    TriggerItem& AddItem(Trigger& trigger, const TriggerItemKind kind, const char* function,
                         const std::vector<std::string>& values = {}, const bool enable = true) {
        TriggerItem item(kind, &trigger.Set());
        item.SetName(function);
        item.ApplyDefaults();
        TriggerItem& added = *trigger.InsertItemCopy(item, true, nullptr);
        for (std::size_t i = 0; i < values.size() && static_cast<int>(i) < added.ParameterCount(); ++i) {
            if (values[i].empty()) continue;
            // A placed unit a trigger names has a generated variable while it is used.
            if (values[i].rfind("gg_unit_", 0) == 0 && trigger.Set().Variables().Find(values[i]) < 0)
                trigger.Set().Variables().Add(values[i], "unit", false, false);
            added.Parameter(static_cast<int>(i))->SetText(values[i], true);
            if (i == 0) added.RefreshOperandTypes(true);
        }
        if (enable) added.SetEnabled(true);
        return added;
    }

    // The script equals the golden file of the name, and compiles with the base scripts.
    static void ExpectGolden(const std::string& script, const char* name) {
        const std::string path = SourcePath(std::string("tests/fixtures/map_scripts/") + name + ".tsl");
        if (std::getenv("TESSERA_WRITE_MAP_SCRIPTS") != nullptr)
            std::ofstream(path, std::ios::binary) << script;
        std::ifstream file(path, std::ios::binary);
        std::stringstream golden;
        golden << file.rdbuf();
        EXPECT_EQ(script, golden.str()) << "the golden script " << path;
        EXPECT_EQ(ScriptCheck(script, name), 1) << FirstError();
    }
    static std::string FirstError() {
        if (ScriptErrorList().empty()) return {};
        const ScriptError& e = ScriptErrorList().front();
        return "line " + std::to_string(e.line) + " code " + std::to_string(e.code) + " " + e.secondText;
    }
    static int CountLines(const std::string& script, const std::string& text) {
        int count = 0;
        for (std::size_t at = script.find(text); at != std::string::npos; at = script.find(text, at + 1))
            ++count;
        return count;
    }
};

}  // namespace tessera::testing_support
