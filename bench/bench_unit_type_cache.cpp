// The unit type cache: the question the rules ask most (a value of a unit type by code), against
// std::unordered_map of the same records by code (`ours_per_peer`), and what the first question
// about each type costs (the five table rows read, words and lists decoded).

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "peer_comparison.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr int kUnitTypes = 2000;

std::string CodeText(const int n) {
    return std::string{'u', static_cast<char>('a' + n / 676 % 26), static_cast<char>('a' + n / 26 % 26),
                       static_cast<char>('a' + n % 26)};
}

// Every unit file with a row for every type: the base table's words and lists, weapons, balance.
class Fixture {
  public:
    Fixture() {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        Write(0, {"race", "moveKind", "hitPoints", "armor", "sightDay", "upgradeList", "collisionSize"},
              [](int n) {
                  return std::vector<std::string>{
                      "kindred",   n % 2 ? "fly" : "foot", std::to_string(200 + n), "2", "1400",
                      "Rmel,Rart", std::to_string(n % 64)};
              });
        Write(1, {"targetedAs", "elevationRadius"}, [](int) {
            return std::vector<std::string>{"ground", "20"};
        });
        Write(2, {"abilities"}, [](int) { return std::vector<std::string>{"Adef,Aatk"}; });
        Write(3, {"targets1", "attackKind1", "damageBase1", "damageDice1", "damageSides1", "damageFactor1"},
              [](int n) {
                  return std::vector<std::string>{"ground", "normal", std::to_string(n % 20), "1", "6", "1"};
              });
        Write(4, {"level", "goldCost", "lumberCost", "armorKind", "heroPrimary"}, [](int n) {
            return std::vector<std::string>{std::to_string(1 + n % 10), std::to_string(100 + n), "20",
                                            "medium", "Agility"};
        });
        platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_);
        LoadStringTable();
        InstallObjectDataTables();
        ReleaseUnitTypeData();
    }
    ~Fixture() {
        ReleaseUnitTypeData();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ReleaseAbilityData();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        platform::support::CloseArchive(archive_);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

  private:
    template <typename Cells>
    void Write(const int table, const std::vector<const char*>& columns, Cells cells) {
        std::string text = std::string(kTableTextIdLine) + "\n";
        const auto cell = [&](const std::size_t x, const int y, const std::string& value) {
            text += "C;X" + std::to_string(x + 1) + ";Y" + std::to_string(y + 1) + ";K" + value + "\n";
        };
        cell(0, 0, names::kUnitKeyColumn);
        for (std::size_t x = 0; x < columns.size(); ++x) cell(x + 1, 0, columns[x]);
        for (int n = 0; n < kUnitTypes; ++n) {
            cell(0, n + 1, CodeText(n));
            const std::vector<std::string> values = cells(n);
            for (std::size_t x = 0; x < values.size(); ++x) cell(x + 1, n + 1, values[x]);
        }
        std::string name = std::string(names::kFieldIndexFiles[table]) + kTableTextExtension;
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        dir_.Write(name, text + "E\n");
    }

    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

std::vector<TypeCode> Codes(const int count) {
    std::vector<TypeCode> codes;
    // A stride through the types, so consecutive questions land in different buckets.
    for (int i = 0; i < count; ++i) codes.push_back(CodeFromString(CodeText(i * 7 % kUnitTypes).c_str()));
    return codes;
}

void UnitTypeCacheLookups(benchmark::State& state) {
    const Fixture fixture;
    const std::vector<TypeCode> codes = Codes(static_cast<int>(state.range(0)));
    std::unordered_map<TypeCode, const UnitTypeRecord*> peer;
    for (const TypeCode code : codes) peer.emplace(code, FindUnitTypeRecord(code));
    std::int64_t ours = 0;
    std::int64_t theirs = 0;
    // Both sum into a local of their own: the totals live outside, where a call on our path for
    // a first question would otherwise make every addition a store and a load.
    bench::CompareWithPeer(
        state,
        [&] {
            std::int64_t sum = 0;
            for (const TypeCode code : codes) sum += GetUnitTypeGoldCost(code);
            ours += sum;
            benchmark::DoNotOptimize(ours);
        },
        [&] {
            std::int64_t sum = 0;
            for (const TypeCode code : codes) {
                const auto found = peer.find(code);
                sum += found != peer.end() ? found->second->goldCost : 0;
            }
            theirs += sum;
            benchmark::DoNotOptimize(theirs);
        });
    if (ours != theirs) state.SkipWithError("the peer read other values");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(UnitTypeCacheLookups)->Arg(32)->Arg(kUnitTypes)->UseManualTime();

void UnitTypeCacheFirstQuestion(benchmark::State& state) {
    const Fixture fixture;
    const std::vector<TypeCode> codes = Codes(kUnitTypes);
    GetUnitDataFieldIndex();  // the tables are loaded once per map, not per type
    for (auto _ : state) {
        ClearUnitTypeCache();
        for (const TypeCode code : codes) benchmark::DoNotOptimize(FindUnitTypeRecord(code));
    }
    state.SetItemsProcessed(state.iterations() * kUnitTypes);
}
BENCHMARK(UnitTypeCacheFirstQuestion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
