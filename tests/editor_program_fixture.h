#pragma once
// The map editor as its program sets itself up around a document: the demo data, its trigger set,
// its script writer and the interface's player colours for the preview's markers.

#include "base/fixed_names.h"
#include "base/graphics_hooks.h"
#include "base/ini_registry.h"
#include "base/standard_colors.h"
#include "editor/document/map_script_maker.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "gfx/graphics_services.h"

namespace tessera::testing_support {

class EditorProgramTest : public ScriptWriterTest {
  protected:
    void SetUp() override {
        ScriptWriterTest::SetUp();
        MapScriptMakerPort::Install(DocumentScriptWriter());
        GraphicsServicePort::Install(GraphicsServices());
        GetIniRegistry().Load(fixed_names::kIniRegistryFile);
    }
    void TearDown() override {
        ReleaseColorTextures();
        GetIniRegistry().RemoveAll();
        GraphicsServicePort::TakeBack();
        MapScriptMakerPort::TakeBack();
        ForgetLastMapScriptWrite();
        ScriptWriterTest::TearDown();
    }
};

}  // namespace tessera::testing_support
