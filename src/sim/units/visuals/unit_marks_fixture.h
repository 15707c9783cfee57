/*
 * Supplies recording services and the base class for tests of unit display. SetUp loads a small
 * constants file and points the global ports at the marks and sounds members, so the code under
 * test writes into containers that the test then reads. The ports are given the addresses of those
 * members, which is why TearDown clears them before the fixture is destroyed.
 */
#pragma once
// For the tests of what units show and say on this machine: the search tests' world with ground
// marks and unit sounds that are only recorded, the stand-in models, and player 0 as the local
// player.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "model/model_instance_stand_in.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/visuals/unit_sounds.h"
#include "sound/unit_sounds.h"
#include "world/effects/world_decal_facade.h"

namespace tessera::testing {

// Ground marks kept by index with what they were told last.
class RecordingMarks final : public GroundMarkServices {
  public:
    struct Decal {
        std::string image;
        float width = 0;
        float height = 0;
        float offsetX = 0;
        float offsetY = 0;
        std::int32_t alternative = 0;
        Vector3 position;
        std::uint32_t colour = 0;
        bool shown = false;
        bool raised = false;
        float raisedHeight = 0;
        bool removed = false;
    };

    std::int32_t CreateDecal(float width, float height, const Vector3& position,
                             std::int32_t alternative) override {
        // The values must follow the member order of Decal; the members after position keep their
        // defaults, so a new decal starts hidden with colour 0.
        decals.push_back({"", width, height, 0, 0, alternative, position});
        return static_cast<std::int32_t>(decals.size()) - 1;
    }
    std::int32_t CreateImageDecal(const char* image, float width, float height, float offsetX, float offsetY,
                                  const Vector3& position) override {
        decals.push_back({image, width, height, offsetX, offsetY, 0, position});
        return static_cast<std::int32_t>(decals.size()) - 1;
    }
    // The entry is marked, not erased, so the other indices stay valid and a test can still look
    // at a removed decal.
    void RemoveDecal(std::int32_t index) override { At(index).removed = true; }
    void ShowDecal(std::int32_t index, bool shown) override { At(index).shown = shown; }
    void SetDecalColor(std::int32_t index, std::uint32_t colour) override { At(index).colour = colour; }
    void SetDecalMode(std::int32_t index, bool raised, float height) override {
        At(index).raised = raised;
        At(index).raisedHeight = height;
    }
    void SetDecalSize(std::int32_t index, float width, float height) override {
        At(index).width = width;
        At(index).height = height;
    }
    void SetDecalPosition(std::int32_t index, const Vector3& position) override {
        At(index).position = position;
    }
    std::int32_t CreateSplat(const Vector3&, const char* name, std::int32_t endless) override {
        // The position is not kept; an endless splat has the word endless added to its name.
        splats.push_back(std::string(name) + (endless != 0 ? " endless" : ""));
        return static_cast<std::int32_t>(splats.size()) - 1;
    }
    void DestroySplat(std::int32_t slot) override { splatEnds.push_back("destroy " + std::to_string(slot)); }
    void FadeOutSplat(std::int32_t slot) override { splatEnds.push_back("fade " + std::to_string(slot)); }
    void ShowSplat(std::int32_t slot, bool shown) override { splatShown[slot] = shown; }
    void SetGroundImage(const char* image, const Vector3&, bool on) override {
        groundImages.push_back(std::string(on ? "lay " : "lift ") + image);
    }
    std::uint32_t GetGroundLight(float x, float y) override {
        // Without a light function the ground counts as fully lit, opaque white.
        return light != nullptr ? light(x, y) : 0xFFFFFFFFu;
    }
    // Shading halves the colour channels (the alpha kept) and notes the mark.
    std::uint32_t ShadeColorByHeightMark(std::int32_t mark, std::uint32_t colour) override {
        shadedMarks.push_back(mark);
        // Shifting the whole word moves the lowest bit of a channel into the one below, and the
        // mask removes it. 0xFF804020 gives 0xFF402010.
        return (colour & 0xFF000000u) | ((colour >> 1) & 0x007F7F7Fu);
    }

    // A bad index fails the test but does not stop it, so a shared dummy entry is returned in
    // place of reading outside the vector. The reference is good until another decal is created,
    // as that may move the vector's storage.
    Decal& At(std::int32_t index) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<std::int32_t>(decals.size()));
        static Decal none;
        return index >= 0 && index < static_cast<std::int32_t>(decals.size()) ? decals[index] : none;
    }

    std::vector<Decal> decals;
    std::vector<std::string> splats;
    std::vector<std::string> splatEnds;
    std::map<std::int32_t, bool> splatShown;
    std::vector<std::string> groundImages;
    std::uint32_t (*light)(float x, float y) = nullptr;
    std::vector<std::int32_t> shadedMarks;
};

// Unit sounds by kind and variant; the answers of kind 1 are scripted by variant.
class RecordingSounds final : public UnitSoundServices {
  public:
    bool UnitMaySpeak(const Agent&) override { return maySpeak; }
    int PlayUnitSound(const Agent&, TypeCode, int kind, const Vector3&, int variant, int mode,
                      int& lastVariant, const Agent*) override {
        // Kind, variant and mode are joined by colons, so kind 1, variant 0, mode 2 reads 1:0:2.
        played.push_back(std::to_string(kind) + ":" + std::to_string(variant) + ":" + std::to_string(mode));
        lastVariant = variant;
        // With the default of 3, variants 0 to 2 of kind 1 return answer and variant 3 returns
        // kUnitSoundSetEnded; the attempt is recorded either way.
        if (kind == 1 && variant >= repeatVariants) return kUnitSoundSetEnded;
        return answer;
    }
    void PlaySoundByName(const char* name) override { played.push_back(std::string("name ") + name); }
    void PlayInterfaceSoundB() override { played.push_back("refusal"); }
    void PlayConstructionAcknowledgement(const Agent&) override { played.push_back("construction"); }

    bool maySpeak = true;
    int answer = kUnitSoundPlayed;
    // Variants 0 .. repeatVariants - 1 of the repeat-click set play; the next ends the set.
    int repeatVariants = 3;
    std::vector<std::string> played;
};

class UnitMarksTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        // With these numbers a unit of selection base 1 gets a circle 2 wide for the local player
        // and one (1 + 0.5) x 2 = 3 wide for another player.
        WriteFile("constants/misc.txt",
                  "[UnitMarks]\nSelectionCircleScale=2\nSelectionCircleExtra=0.5\nFlyingDecalHeight=16\n"
                  "GroundDecalSize=40\nGroundDecalColor=255,10,20,30\n");
        // The file has to be written before this load, and a failed load ends SetUp before the
        // ports are set.
        ASSERT_GE(LoadGameConstants(), 1);
        GroundMarkPort::Set(&marks);
        UnitSoundPort::Set(&sounds);
        InstallStandInModelServices();
        ResetUnitSoundState();
        GetGame()->SetLocalPlayerIndex(0);
    }
    void TearDown() override {
        // Reset here as well as in SetUp, so no sound state passes from one test to the next.
        ResetUnitSoundState();
        RemoveStandInModelServices();
        UnitSoundPort::Set(nullptr);
        GroundMarkPort::Set(nullptr);
        ReleaseGameConstants();
        SearchTest::TearDown();
    }

    RecordingMarks marks;
    RecordingSounds sounds;
};

}  // namespace tessera::testing
