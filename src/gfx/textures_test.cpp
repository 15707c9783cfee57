/*
 * Exercises the texture layer: loading by name, the caches, level files, device textures and
 * painted textures. Each test writes its image files to a temporary folder, loads them, and checks
 * pixels, cache counts, reference counts or whether two loads gave the same object. Tests that
 * need a device install a factory for a null device and run the fill callback themselves in place
 * of a real driver. Caches and the device facade are shared state, so the fixture resets the
 * facade before a test and both after it.
 */
#include "gfx/textures.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "gfx/device_facade.h"
#include "gfx/images/file_preload.h"
#include "gfx/images/kvg_file_builder.h"
#include "gfx/images/mip_chain.h"
#include "gfx/null_render_device.h"
#include "gfx/textures_by_name.h"
#include "gfx/tga_fixture.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// The cast is unchecked, so pass only references known to hold a Texture.
const Texture* AsTexture(const TextureRef& ref) {
    return static_cast<const Texture*>(ref.Get());
}

// A null device whose largest texture side is 16.
class SmallDevice : public NullRenderDevice {
  public:
    bool Initialize(platform::app::WindowProcedure procedure, const DisplayMode* mode, int keptWord,
                    bool hidden) override {
        if (!NullRenderDevice::Initialize(procedure, mode, keptWord, hidden)) return false;
        // Set once the base has initialised; a 64 x 32 image then has to be halved twice, to 16 x
        // 8, before it fits.
        caps_[kCapTextureSideLimit] = 16;
        return true;
    }
};

// Runs the device's fill phases for one level and answers that level's pixels.
std::vector<std::uint32_t> FillLevel(DeviceTexture* const texture, const int level) {
    // The callback is driven in the order begin, one level, end, with the texture's full size at
    // begin and end and the level's own size in between.
    const DeviceTextureDesc& desc = texture->desc;
    desc.fill(kFillBegin, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
    // Sides never fall below 1: a 16 x 8 texture at level 4 has 8 >> 4 = 0 rows, which becomes 1.
    const int w = std::max(desc.width >> level, 1);
    const int h = std::max(desc.height >> level, 1);
    int pitch = 0;
    const void* pixels = nullptr;
    desc.fill(kFillLevel, w, h, level, desc.userData, &pitch, &pixels);
    std::vector<std::uint32_t> out;
    // Only rows of packed 32-bit pixels are copied; no pixels or another pitch gives an empty
    // result, which then fails the caller's comparison.
    if (pixels != nullptr && pitch == w * 4) {
        const auto* const words = static_cast<const std::uint32_t*>(pixels);
        out.assign(words, words + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }
    // The pixels were copied out above, so the result does not depend on what the end phase does
    // with the callback's buffer.
    desc.fill(kFillEnd, desc.width, desc.height, 0, desc.userData, nullptr, nullptr);
    return out;
}

class TexturesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetDeviceFacade(); }
    void TearDown() override {
        StopImages();
        ResetDeviceFacade();
    }
    std::string WriteTga(const std::string& name, const int w, const int h, const std::uint32_t colour) const {
        return dir_.Write(name, testing::MakeTga(w, h, std::vector<std::uint32_t>(std::size_t(w * h), colour)));
    }
    platform::support::TestTempDir dir_;
};

TEST_F(TexturesTest, SolidColourTexturesAreCachedByColourUntilTheImagesStop) {
    const TextureRef red = GetSolidColorTexture(0xFFFF0000u);
    ASSERT_TRUE(red);
    EXPECT_EQ(AsTexture(red)->width(), kSolidTextureSize);
    EXPECT_EQ(AsTexture(red)->pixels(), std::vector<std::uint32_t>(64, 0xFFFF0000u));
    EXPECT_EQ(GetImagePixel(red.Get()), 0xFFFF0000u);
    EXPECT_EQ(GetSolidColorTexture(0xFFFF0000u), red);
    // Same red, different alpha: the alpha byte is part of the cache key.
    EXPECT_NE(GetSolidColorTexture(0x40FF0000u), red);
    // One reference is held here and one by the cache; the temporaries of the comparisons above
    // are already gone.
    EXPECT_EQ(red->RefCount(), 2);
    StopImages();
    EXPECT_EQ(GetSolidColorCacheSize(), 0u);
    EXPECT_EQ(red->RefCount(), 1);
    // The old texture is still held here, so the new one cannot share its address by chance and
    // the inequality proves it was made afresh.
    EXPECT_NE(GetSolidColorTexture(0xFFFF0000u), red);
}

TEST_F(TexturesTest, ABaseNameLoadsItsImageWhateverExtensionItCarries) {
    // The top-left pixel, 0xFF112233, is the one GetImagePixel is expected to answer below.
    const std::vector<std::uint32_t> pixels = {0xFF112233u, 0xFF445566u, 0x80778899u, 0xFFAABBCCu};
    dir_.Write("art.v2/swatch.tga", testing::MakeTga(2, 2, pixels));
    // A 24-bit file stores no alpha, so the first pixel comes back as 0xFF112233.
    dir_.Write("art.v2/top.tga", testing::MakeTga(2, 2, {0x00112233u, 0, 0, 0}, true, 24));
    std::array<std::uint32_t, 256> palette{};
    // Both pixels of the KVG use index 3, so a first pixel of 0xFF0A0B0C shows that the KVG file
    // was the one read.
    palette[3] = 0xFF0A0B0Cu;
    const std::vector<std::uint8_t> kvg =
        BuildPaletteKvgFile({.width = 2, .height = 1}, palette, {{.indices = {3, 3}, .alpha = {}}});
    dir_.Write("only_kvg.kvg", std::string(kvg.begin(), kvg.end()));
    struct Case {
        std::string name;
        bool loads;
        std::uint32_t firstPixel;
    };
    const Case cases[] = {
        // The dot in the folder name is no extension; any extension is cut before the table is tried.
        {dir_ / "art.v2/swatch", true, 0xFF112233u},
        {dir_ / "art.v2/swatch.img", true, 0xFF112233u},
        {dir_ / "art.v2/swatch.tga", true, 0xFF112233u},
        {dir_ / "art.v2/top", true, 0xFF112233u},
        // The second extension of the table.
        {dir_ / "only_kvg.tga", true, 0xFF0A0B0Cu},
        {dir_ / "missing", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const TextureRef texture = LoadTextureByBaseName(c.name.c_str());
        EXPECT_EQ(static_cast<bool>(texture), c.loads) << c.name;
        // A failed load gives a null reference, for which GetImagePixel answers 0.
        EXPECT_EQ(GetImagePixel(texture.Get()), c.firstPixel) << c.name;
    }
    EXPECT_EQ(LoadTextureByBaseName(nullptr), nullptr);
    EXPECT_TRUE(ImageFileExistsByBaseName((dir_ / "only_kvg.x").c_str()));
    EXPECT_FALSE(ImageFileExistsByBaseName((dir_ / "missing").c_str()));
}

TEST_F(TexturesTest, FilesThatAreNoReadableImageLoadNothingAndAreReported) {
    std::string cut = testing::MakeTga(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
    // The header still promises 4 x 4 pixels, but the data ends five bytes early.
    cut.resize(cut.size() - 5);
    dir_.Write("cut.tga", cut);
    dir_.Write("text.tga", "not an image at all");
    dir_.Write("empty.tga", "");
    dir_.Write("bad.kvg", std::string(1180, 'K'));
    // Keeps only the level of each report, so the check below counts reports and compares their
    // severity at once.
    struct Sink : ReportSink {
        void Report(int level, const char*) override { levels.push_back(level); }
        std::vector<int> levels;
    } sink;
    for (const char* const name : {"cut.tga", "text.tga", "empty.tga", "bad.kvg", "none.tga", "noext", "x.png"}) {
        EXPECT_EQ(LoadTextureByName((dir_ / name).c_str(), &sink, 1, 0, 0), nullptr) << name;
    }
    // Seven names give seven reports of level 3, one for each name, whether the file is damaged,
    // missing or has no usable extension.
    EXPECT_EQ(sink.levels, std::vector<int>(7, 3));
    // A failed load leaves no cache entry behind.
    EXPECT_EQ(GetTextureCacheSize(), 0u);
}

// The listener is a plain function without a context argument, so its count lives in a global that
// the test sets to zero first.
int gNotLoadedReports = 0;
int CountNotLoaded(const std::uint32_t code, const std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                   std::uintptr_t) {
    // The report's text arrives as an integer holding a pointer, so it is compared with 0 before a
    // string is built from it. The search for "grass" leaves out reports about other images.
    if (code == kTextureNotLoadedError && text != 0 &&
        std::string(reinterpret_cast<const char*>(text)).find("grass") != std::string::npos)
        ++gNotLoadedReports;
    return 0;
}

// An image the game needed and could not load is named in the error log once (letter case aside)
// until the caches are cleared.
TEST_F(TexturesTest, AnImageThatCannotBeLoadedIsReportedOnceUntilTheCachesAreCleared) {
    gNotLoadedReports = 0;
    platform::support::AddErrorListener(CountNotLoaded);
    ReportTextureNotLoaded("textures\\tiles\\grass.tga");
    ReportTextureNotLoaded("Textures\\Tiles\\GRASS.tga");
    // The second name differs only in letter case and counts as the same image, so the number
    // stays at 1.
    EXPECT_EQ(gNotLoadedReports, 1);
    ClearTextureCaches();
    ReportTextureNotLoaded("textures\\tiles\\grass.tga");
    EXPECT_EQ(gNotLoadedReports, 2);
    // The listener would otherwise stay registered and go on counting during later tests.
    platform::support::RemoveErrorListener(CountNotLoaded);
}

TEST_F(TexturesTest, TheCacheKeysOnTheNameAndTheSixLowFlagBits) {
    const std::string path = WriteTga("a.tga", 2, 2, 0xFF0000FFu);
    const TextureRef first = LoadTextureByName(path.c_str(), nullptr, 0x0E, 0, 0);
    ASSERT_TRUE(first);
    // Bits above 5 do not count; the letter case of the name does not either.
    std::string upper = path;
    // Replaces the last five characters, "a.tga"; the folder part keeps its case.
    upper.replace(upper.size() - 5, 5, "A.TGA");
    // 0x40 is bit 6 and 0x1000 is bit 12; with both masked off the key is 0x0E again.
    EXPECT_EQ(LoadTextureByName(path.c_str(), nullptr, 0x0E | 0x40 | 0x1000, 0, 0), first);
    EXPECT_EQ(FindCachedTexture(upper.c_str(), 0x0E), first);
    EXPECT_EQ(first->RefCount(), 2);  // ours and the cache's
    // 0x0F differs from 0x0E in bit 0, which is among the six that count, so the same file gets a
    // second entry.
    const TextureRef other = LoadTextureByName(path.c_str(), nullptr, 0x0F, 0, 0);
    EXPECT_NE(other, first);
    EXPECT_EQ(GetTextureCacheSize(), 2u);
    // Reload: a separate resource, the cache keeps its entry.
    const TextureRef reloaded = LoadTextureByName(path.c_str(), nullptr, 0x0E, 1, 1);
    // With reload set the cached texture is passed over and the new one is not stored, so the
    // count stays at 2.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(FindCachedTexture(path.c_str(), 0x0E), first);
    EXPECT_EQ(GetTextureCacheSize(), 2u);
}

TEST_F(TexturesTest, AnEvictedTextureIsReadAgainOnTheNextLoad) {
    const std::string path = WriteTga("e.tga", 2, 2, 0xFF0000FFu);
    const TextureRef first = LoadTextureByName(path.c_str(), nullptr, 1, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(GetImagePixel(first.Get()), 0xFF0000FFu);
    // The new file differs in both size and colour, so a stale texture cannot be mistaken for a
    // fresh one.
    WriteTga("e.tga", 4, 4, 0xFF00FF00u);
    // Still cached: the same resource.
    EXPECT_EQ(LoadTextureByName(path.c_str(), nullptr, 1, 0, 0), first);
    EvictTexture(first.Get());
    EXPECT_FALSE(IsTextureCached(path.c_str(), 1));
    // Eviction drops the cache's reference only; a texture held elsewhere stays alive and usable.
    EXPECT_EQ(first->RefCount(), 1);
    const TextureRef again = LoadTextureByName(path.c_str(), nullptr, 1, 0, 0);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(AsTexture(again)->width(), 4);
    EXPECT_EQ(GetImagePixel(again.Get()), 0xFF00FF00u);
}

// What a map's archive, opened over the data's, holds under a texture's name.
// kNothingButTheDataChanged: the map has no such file, but the data's own file was rewritten
// (larger, the same colour) before the map opened.
enum class MapGives { kNothing, kTheSameBytes, kOtherBytes, kOtherLevelFile, kNothingButTheDataChanged };

std::string SolidTga(const int side, const std::uint32_t colour) {
    return testing::MakeTga(side, side, std::vector<std::uint32_t>(std::size_t(side * side), colour));
}

// A map's archive may give its own file under a name every map uses: a cached texture outlives
// the archives' change only while its name reads as the same bytes (with a device, its level
// files too, which its device texture was filled from).
TEST_F(TexturesTest, ACachedTextureIsKeptAcrossArchivesOnlyWhileItsNameReadsAsTheSameBytes) {
    // The device matters because level files are read only for a device texture, so the same
    // change of archives can keep or drop an entry depending on when the device was made.
    enum class Device { kNone, kFromTheStart, kAfterTheFirstLoad };
    struct Case {
        const char* what;
        MapGives map;
        Device device;
        // Over the map's opening, and over its closing after that.
        bool keptOverOpen;
        bool keptOverClose;
    };
    // The second flag compares the load after closing with the one before it, not with the first.
    // With other bytes in the map, blue gives way to green and green to blue again, so both are
    // false. With rewritten data, the 8 x 8 file replaces the first texture on opening and still
    // reads the same on closing, so the second is true.
    const Case cases[] = {
        {"the map has no such file", MapGives::kNothing, Device::kNone, true, true},
        {"the map's file has the same bytes", MapGives::kTheSameBytes, Device::kNone, true, true},
        {"the map's file is another image", MapGives::kOtherBytes, Device::kNone, false, false},
        {"the data's file was rewritten", MapGives::kNothingButTheDataChanged, Device::kNone, false, true},
        {"no device reads no level file", MapGives::kOtherLevelFile, Device::kNone, true, true},
        {"a device's texture read the level file", MapGives::kOtherLevelFile, Device::kFromTheStart, false,
         false},
        {"one made before the device read no level file", MapGives::kNothing, Device::kAfterTheFirstLoad,
         false, true},
    };
    // Static, so the factory table outlives the call that installs it.
    static const RenderDeviceFactories devices{
        [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<NullRenderDevice>(); }};
    constexpr const char* kName = "textures\\tiles\\t.tga";
    // Numbers the folders, so that no case finds files written by an earlier one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture resets only around the whole test, so each case clears the caches and the
        // device itself.
        StopImages();
        ResetDeviceFacade();
        const auto createDevice = [] {
            RenderDevicePort::Install(devices);
            return CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0) != nullptr;
        };
        if (c.device == Device::kFromTheStart) {
            ASSERT_TRUE(createDevice());
        }
        const std::string data = "data" + std::to_string(n);
        const std::string map = "map" + std::to_string(n++);
        dir_.Write(data + "/textures/tiles/t.tga", SolidTga(4, 0xFF0000FFu));
        dir_.Write(data + "/textures/tiles/t_level1.tga", SolidTga(2, 0xFF0000FFu));
        platform::support::ArchiveHandle dataArchive = 0;
        ASSERT_TRUE(platform::support::OpenArchive((dir_ / data).c_str(), 0, 2, &dataArchive));
        const TextureRef first = LoadTextureByName(kName, nullptr, 0x0E, 0, 0);
        ASSERT_TRUE(first);
        ASSERT_EQ(GetImagePixel(first.Get()), 0xFF0000FFu);
        // The first texture was made without level files; with a device present its sources now
        // include t_level1.tga, so the next check finds them different.
        if (c.device == Device::kAfterTheFirstLoad) {
            ASSERT_TRUE(createDevice());
        }

        // Gives the map's folder a file in every case, so that it exists even when the map
        // overrides nothing.
        dir_.Write(map + "/other.txt", "x");
        if (c.map == MapGives::kTheSameBytes)
            dir_.Write(map + "/textures/tiles/t.tga", SolidTga(4, 0xFF0000FFu));
        if (c.map == MapGives::kOtherBytes)
            dir_.Write(map + "/textures/tiles/t.tga", SolidTga(4, 0xFF00FF00u));
        // The colour stays the same, so only the identity check below can tell that the texture
        // was read again.
        if (c.map == MapGives::kNothingButTheDataChanged)
            dir_.Write(data + "/textures/tiles/t.tga", SolidTga(8, 0xFF0000FFu));
        if (c.map == MapGives::kOtherLevelFile)
            dir_.Write(map + "/textures/tiles/t_level1.tga", SolidTga(2, 0xFF00FF00u));
        platform::support::ArchiveHandle mapArchive = 0;
        // Opened with 5 where the data used 0; the map's file then wins under the shared name, as
        // the green pixel below shows.
        ASSERT_TRUE(platform::support::OpenArchive((dir_ / map).c_str(), 5, 2, &mapArchive));
        // The archives have changed since the last load, so this one has to check the cached
        // texture's sources before it may answer with it.
        const TextureRef second = LoadTextureByName(kName, nullptr, 0x0E, 0, 0);
        ASSERT_TRUE(second);
        // The first reference is still held, so a new texture cannot reuse its address and
        // equality means the cached one was kept.
        EXPECT_EQ(second == first, c.keptOverOpen);
        EXPECT_EQ(GetImagePixel(second.Get()), c.map == MapGives::kOtherBytes ? 0xFF00FF00u : 0xFF0000FFu);
        // A texture that no longer matches is replaced under its key, not stored beside the new
        // one.
        EXPECT_EQ(GetTextureCacheSize(), 1u);

        // The map closed, its name reads as the data's file again.
        platform::support::CloseArchive(mapArchive);
        const TextureRef third = LoadTextureByName(kName, nullptr, 0x0E, 0, 0);
        ASSERT_TRUE(third);
        EXPECT_EQ(GetImagePixel(third.Get()), 0xFF0000FFu);
        EXPECT_EQ(third == second, c.keptOverClose);
        // Closed before the next case, whose data folder uses the same texture name.
        platform::support::CloseArchive(dataArchive);
    }
}

// Textures of earlier archives that only the cache holds are kept up to a bound, the oldest going
// first; one still held elsewhere stays whatever their number.
TEST_F(TexturesTest, TexturesKeptFromEarlierArchivesAreBoundedOldestFirst) {
    // The reference returned is dropped at the end of each ASSERT_TRUE below, which leaves the
    // cache as the only holder.
    const auto load = [&](const std::string& name) {
        const std::string path = WriteTga(name + ".tga", 1, 1, 0xFF000000u);
        return LoadTextureByName(path.c_str(), nullptr, 1, 0, 0);
    };
    const auto cached = [&](const std::string& name) {
        return IsTextureCached((dir_ / (name + ".tga")).c_str(), 1);
    };
    ASSERT_TRUE(load("oldest"));
    platform::support::ArchiveHandle first = 0;
    // Opening an archive changes the set in use, so "oldest" now belongs to an earlier one.
    ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &first));
    // Kept in a variable until the test ends, which exempts it from the bound.
    const TextureRef held = load("held");
    ASSERT_TRUE(held);
    constexpr int kCount = 600;
    // More than the 512 that are kept, so the bound has something to remove.
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(load("b" + std::to_string(i)));
    // 600 in the loop, plus "oldest" and "held", make 602.
    EXPECT_EQ(GetTextureCacheSize(), std::size_t{kCount} + 2) << "nothing goes while the archives stay";

    // Closing alone is not what the test relies on: the load that follows comes after the change
    // of archives and brings the trimming with it.
    platform::support::CloseArchive(first);
    ASSERT_TRUE(load("fresh"));
    // Of the 601 that only the cache held, the 512 newest are left; the held one and the new one.
    EXPECT_EQ(GetTextureCacheSize(), 514u);
    // 601 - 512 = 89 textures go: "oldest" and the first 88 of the loop.
    EXPECT_FALSE(cached("oldest"));
    EXPECT_TRUE(cached("held"));
    EXPECT_TRUE(cached("fresh"));
}

// The preload callback captures nothing, so the names it receives are collected in this static
// list; the test clears it before each new check.
std::vector<std::string>& PreloadedNames() {
    static std::vector<std::string> names;
    return names;
}

TEST_F(TexturesTest, APrefetchHandsBothImageFilesUnlessTheTextureIsCachedAndNotForced) {
    PreloadedNames().clear();
    SetFilePreloadCall([](const char* name) { PreloadedNames().emplace_back(name); });
    const std::string path = WriteTga("p.tga", 2, 2, 0xFF0000FFu);
    // Cuts the four characters of ".tga".
    const std::string base = path.substr(0, path.size() - 4);
    const std::vector<std::string> both{base + ".tga", base + ".kvg"};

    // The second argument forces the read-ahead and the third holds the texture flags, which must
    // match those of the load below for the cache to count.
    PrefetchTexture(path.c_str(), 0, 2);
    EXPECT_EQ(PreloadedNames(), both) << "not cached yet";
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 2, 0, 0);
    ASSERT_TRUE(texture);
    PreloadedNames().clear();
    PrefetchTexture(path.c_str(), 0, 2);
    EXPECT_TRUE(PreloadedNames().empty()) << "cached: nothing to read ahead";
    PrefetchTexture(path.c_str(), 1, 2);
    EXPECT_EQ(PreloadedNames(), both) << "forced";
    PreloadedNames().clear();
    PrefetchTexture(path.c_str(), 0, 1);
    EXPECT_EQ(PreloadedNames(), both) << "other low flags are another cache entry";

    // Null puts the default read-ahead back. The three calls after it have no result to check;
    // they must simply return for a present file, a missing one and an empty name.
    SetFilePreloadCall(nullptr);
    PreloadFileAhead(path.c_str());
    PreloadFileAhead((dir_ / "missing.tga").c_str());  // the default read-ahead leaves a missing file
    PreloadFileAhead("");
}

TEST_F(TexturesTest, LevelFilesComeFirstThenFilteringFromTheLastOneRead) {
    const std::string path = WriteTga("lv.tga", 8, 8, 0xFF808080u);
    WriteTga("lv_level1.tga", 4, 4, 0xFFFF0000u);
    WriteTga("lv_level2.tga", 2, 2, 0xFF00FF00u);
    // Level 3 of the wrong size ends the search: it comes from filtering level 2.
    WriteTga("lv_level3.tga", 2, 2, 0xFF0000FFu);
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::unique_ptr<MipChain> chain = LoadTgaImage(path.c_str(), &w, &h, nullptr);
    ASSERT_TRUE(chain);
    // 8 x 8, 4 x 4, 2 x 2 and 1 x 1.
    ASSERT_EQ(chain->LevelCount(), 4);
    EXPECT_EQ(chain->Level32(0)[0], 0xFF808080u);
    EXPECT_EQ(chain->Level32(1)[15], 0xFFFF0000u);
    EXPECT_EQ(chain->Level32(2)[3], 0xFF00FF00u);
    // Level 3 should be 1 x 1 but its file is 2 x 2, so its blue is ignored and the green of level
    // 2 is filtered down.
    EXPECT_EQ(chain->Level32(3)[0], 0xFF00FF00u);

    // Without level 1 every level is filtered from the top one.
    std::filesystem::remove(dir_ / "lv_level1.tga");
    // The files for levels 2 and 3 are still there, but the run of level files has to start at 1,
    // so the grey top level supplies everything.
    chain = LoadTgaImage(path.c_str(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->Level32(2)[0], 0xFF808080u);
    EXPECT_EQ(chain->Level32(3)[0], 0xFF808080u);
}

// A load that only proves the file (a texture made with no device) reads, sizes and refuses as the
// whole chain's load does.
TEST_F(TexturesTest, AFirstLevelOnlyLoadReadsAndRefusesAsTheWholeChain) {
    const std::string path = WriteTga("top.tga", 8, 4, 0x80402010u);
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    // Starts as true, so the false expected below proves that the load wrote it: alpha 0x80 is not
    // opaque.
    bool noAlpha = true;
    const std::unique_ptr<MipChain> chain = LoadTgaImage(path.c_str(), &w, &h, &noAlpha, true);
    ASSERT_TRUE(chain);
    EXPECT_EQ(w, 8u);
    EXPECT_EQ(h, 4u);
    EXPECT_FALSE(noAlpha);
    // The chain still has the layout of 8 x 4, 4 x 2, 2 x 1 and 1 x 1; asking for the first level
    // alone does not change the count.
    EXPECT_EQ(chain->LevelCount(), 4);
    EXPECT_EQ(chain->Level32(0)[31], 0x80402010u);
    // Cut short: refused either way.
    const std::string whole = testing::MakeTga(8, 4, std::vector<std::uint32_t>(32, 0x80402010u));
    // 32 pixels of 4 bytes take 128 bytes, so losing 40 from the end cuts into the top level
    // itself.
    const std::string cut = dir_.Write("cut.tga", whole.substr(0, whole.size() - 40));
    EXPECT_FALSE(LoadTgaImage(cut.c_str(), nullptr, nullptr, nullptr, true));
    EXPECT_FALSE(LoadTgaImage(cut.c_str(), nullptr, nullptr, nullptr));
    // With no device a texture still takes the file's size.
    ASSERT_EQ(GetRenderDevice(), nullptr);
    // Reload is set, so the size comes from this file and not from a cached texture.
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 0, 1, 0);
    ASSERT_TRUE(texture);
    std::int32_t tw = 0;
    std::int32_t th = 0;
    GetCachedTextureSize(texture.Get(), &tw, &th);
    EXPECT_EQ(tw, 8);
    EXPECT_EQ(th, 4);
}

TEST_F(TexturesTest, AnOversizedKvgTextureIsMadeHalvedAndFilledFromTheLevelThatFits) {
    static const RenderDeviceFactories devices{
        [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<SmallDevice>(); }};
    RenderDevicePort::Install(devices);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    // 64 x 32 with levels; level i is palette entry i.
    std::array<std::uint32_t, 256> palette{};
    std::vector<KvgPaletteLevel> levels;
    // Seven levels lead from 64 x 32 down to 1 x 1. Each is a single flat colour, so a pixel tells
    // which level it came from: level 2 is 0xFF000020.
    for (std::uint32_t i = 0; i < 7; ++i) {
        palette[i] = 0xFF000000u | (i * 0x10);
        // The height reaches 1 at level 5, and 32 >> 6 would be 0 at level 6, so both sides are
        // held at 1 or more.
        const std::size_t n = std::size_t{std::max(64u >> i, 1u)} * std::max(32u >> i, 1u);
        levels.push_back({std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(i)), {}});
    }
    const std::vector<std::uint8_t> file =
        BuildPaletteKvgFile({.width = 64, .height = 32, .preferredFormat = 5, .hasLevels = true}, palette, levels);
    const std::string path = dir_.Write("big.kvg", std::string(file.begin(), file.end()));
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 0x0E, 0, 0);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(AsTexture(texture)->HasNoAlpha());
    DeviceTexture* const device = GetTextureDeviceTexture(texture.Get());
    ASSERT_NE(device, nullptr);
    // 64 x 32 is halved to 32 x 16 and then to 16 x 8, the first size within the device's limit of
    // 16.
    EXPECT_EQ(device->desc.width, 16);
    EXPECT_EQ(device->desc.height, 8);
    EXPECT_EQ(device->desc.format, 3);  // 5-6-5 storage
    EXPECT_EQ(device->desc.flags, 0x0Eu);
    // The device's level 0 is the file's level 2 (16 * 8 = 128 pixels) and its level 1 is the
    // file's level 3 (8 * 4 = 32), both taken as stored.
    EXPECT_EQ(FillLevel(device, 0), std::vector<std::uint32_t>(128, 0xFF000020u));
    EXPECT_EQ(FillLevel(device, 1), std::vector<std::uint32_t>(32, 0xFF000030u));

    // A refill after the file is gone still hands the device a chain of the size it asked for.
    std::filesystem::remove(path);
    // Only the number of pixels is checked, since their colours can no longer come from the file.
    EXPECT_EQ(FillLevel(device, 0).size(), 128u);
}

// The pixels a texture hands its readers, and its average colour, are its file's top level as the
// whole chain's load decodes it, whatever the file's kind, row order or smaller levels; a file
// changed to another size since the load gives no pixels.
TEST_F(TexturesTest, ATexturesPixelsAreTheTopLevelOfItsWholeChain) {
    std::vector<std::uint32_t> varied(8 * 4);
    // Each pixel gets its own colour, so swapped rows show up. The largest step, 31 * 0x030507 =
    // 0x5D9BD9, carries neither between the channels nor into the alpha.
    for (std::size_t i = 0; i < varied.size(); ++i)
        varied[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507);
    std::array<std::uint32_t, 256> palette{};
    // Entry 255 spills past 24 bits (0x010100FD), but the OR leaves its alpha at 0xFF.
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | (i * 0x010203u);
    std::vector<KvgPaletteLevel> levels;
    for (int level = 0; level < 4; ++level) {
        const std::size_t n = std::size_t{std::max(8u >> level, 1u)} * std::max(4u >> level, 1u);
        std::vector<std::uint8_t> indices(n);
        // The offset of 40 per level gives each level a different first index, so reading a
        // smaller level in place of the top one is noticed. The largest index is 31 * 7 = 217,
        // within a byte.
        for (std::size_t i = 0; i < n; ++i) indices[i] = static_cast<std::uint8_t>(i * 7 + level * 40);
        levels.push_back({indices, {}});
    }
    const std::vector<std::uint8_t> kvg =
        BuildPaletteKvgFile({.width = 8, .height = 4, .hasLevels = true}, palette, levels);
    // Belongs to lv.tga below; its green must not appear in that texture's pixels.
    WriteTga("lv_level1.tga", 4, 2, 0xFF00FF00u);
    const std::string files[] = {
        dir_.Write("bottom.tga", testing::MakeTga(8, 4, varied)),
        dir_.Write("top.tga", testing::MakeTga(8, 4, varied, true)),
        dir_.Write("rgb.tga", testing::MakeTga(8, 4, varied, false, 24)),
        dir_.Write("lv.tga", testing::MakeTga(8, 4, varied)),
        dir_.Write("levels.kvg", std::string(kvg.begin(), kvg.end())),
    };
    for (const std::string& path : files) {
        std::uint32_t w = 0;
        std::uint32_t h = 0;
        const std::unique_ptr<MipChain> chain = LoadImageFile(path.c_str(), &w, &h, nullptr, nullptr);
        ASSERT_TRUE(chain) << path;
        const std::vector<std::uint32_t> whole(chain->Level32(0), chain->Level32(0) + std::size_t{w} * h);
        // Reload keeps these textures out of the cache, so each reads its own file.
        const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 0, 1, 0);
        ASSERT_TRUE(texture) << path;
        EXPECT_EQ(AsTexture(texture)->pixels(), whole) << path;
        // The average colour is the same whether the image cache holds the whole chain or not.
        const std::uint32_t average = GetTextureAverageColor(texture.Get());
        SetImageCacheEnabled(true);
        EXPECT_EQ(GetTextureAverageColor(texture.Get()), average) << path;
        // This fixture's teardown does not touch the switch, so it is put back here.
        SetImageCacheEnabled(false);
    }
    // Loaded while the file is 8 x 4; the rewrite to 4 x 4 below makes its size disagree with the
    // texture's.
    const TextureRef changed = LoadTextureByName(files[0].c_str(), nullptr, 0, 1, 0);
    ASSERT_TRUE(changed);
    WriteTga("bottom.tga", 4, 4, 0xFF112233u);
    EXPECT_TRUE(AsTexture(changed)->pixels().empty());
}

TEST_F(TexturesTest, APaintedTextureFillsEveryDeviceFromItsKeptPixels) {
    const std::vector<std::uint32_t> pixels = {0xFF010203u, 0x00000000u, 0x80FFFFFFu, 0xFF0000FFu, 1u, 2u};
    // 3 x 3 needs nine pixels and six are given.
    EXPECT_EQ(CreatePaintedTexture(3, 3, 1, pixels), nullptr) << "fewer pixels than the size";
    EXPECT_EQ(CreatePaintedTexture(0, 6, 1, {}), nullptr);
    // Made before any device: the device texture comes with the first device asked.
    const TextureRef painted = CreatePaintedTexture(3, 2, 0x0E, pixels);
    ASSERT_TRUE(painted);
    EXPECT_EQ(AsTexture(painted)->pixels(), pixels);
    EXPECT_EQ(GetTextureDeviceTexture(painted.Get()), nullptr);
    // The second pass asks the same texture again after the first device is destroyed, so the
    // pixels must come from the texture's own copy.
    for (int device = 0; device < 2; ++device) {
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<NullRenderDevice>(); }};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        DeviceTexture* const made = GetTextureDeviceTexture(painted.Get());
        ASSERT_NE(made, nullptr) << device;
        EXPECT_EQ(made->desc.width, 3);
        // One level: the mipmapped filter kind of the flags filters linearly.
        EXPECT_EQ(made->desc.flags, 0x0Du);
        // The values must come through unchanged, including the fully transparent 0 and the words
        // 1 and 2, whose alpha is 0.
        EXPECT_EQ(FillLevel(made, 0), pixels) << device;
        DestroyRenderDevice();
    }
    const TextureRef clone = CloneTexture(painted.Get());
    ASSERT_TRUE(clone);
    // The clone has the pixels too, although no file stands behind a painted texture.
    EXPECT_EQ(AsTexture(clone)->pixels(), pixels);
}

TEST_F(TexturesTest, FileTypesAndImageKindsGoByTheExtension) {
    // A .tga name is type 0 and kind 1, a .kvg name type 1 and kind 2, and any other name here
    // type 3 and kind 0.
    struct Case {
        const char* name;
        int type;
        int kind;
        const char* swapped;
    };
    // The whole last extension has to match: "x.kvg1" is not a KVG, and in "a.tga.png" the inner
    // ".tga" does not count. Letter case is ignored.
    const Case cases[] = {
        {"a\\b.tga", 0, 1, "a\\b.kvg"}, {"a.TGA", 0, 1, "a.kvg"}, {"x.kvg", 1, 2, "x.tga"},
        {"x.kvg1", 3, 0, "x.kvg1"},     {"noext", 3, 0, "noext"}, {"a.tga.png", 3, 0, "a.tga.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTextureFileType(c.name), c.type) << c.name;
        EXPECT_EQ(GetImageKind(c.name), c.kind) << c.name;
        char out[32];
        // 3 - kind turns 1 into 2 and 2 into 1, the kind of the swapped name. For kind 0 the
        // answer is 0 and the name is copied unchanged.
        EXPECT_EQ(SwapImageExtension(c.name, c.kind, out, sizeof out), c.kind == 0 ? 0 : 3 - c.kind) << c.name;
        EXPECT_STREQ(out, c.swapped);
    }
}

TEST_F(TexturesTest, EmissionScaleAcceptsOnlyZeroToOne) {
    EXPECT_TRUE(SetEmissionScale(0.0f));
    EXPECT_TRUE(SetEmissionScale(1.0f));
    EXPECT_FALSE(SetEmissionScale(1.5f));
    EXPECT_FALSE(SetEmissionScale(-0.1f));
    // Both ends of the range are accepted, and the refused values leave the last accepted one in
    // place.
    EXPECT_EQ(GetEmissionScale(), 1.0f);
}

TEST_F(TexturesTest, ObjectsThatAreNoTextureHaveNoPixelOrHandle) {
    // Shares the base class with textures but is not one, so the functions below have to find out
    // the object's type before using it as a texture.
    class Other : public platform::objects::RefObject {};
    const platform::objects::RefPtr<Other> other(new Other);
    EXPECT_EQ(GetImagePixel(other.Get()), 0u);
    EXPECT_EQ(GetTextureDeviceTexture(other.Get()), nullptr);
    EXPECT_EQ(GetImagePixel(nullptr), 0u);
    // With no pixels to average the answer is opaque white, not the 0 that GetImagePixel gives.
    EXPECT_EQ(GetTextureAverageColor(other.Get()), 0xFFFFFFFFu);
    EXPECT_EQ(CloneTexture(other.Get()), nullptr);
}

}  // namespace
}  // namespace tessera
