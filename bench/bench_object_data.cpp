// Object-type data reads as the editor and the abilities do them: every cell read looks its row up
// by the type's code, and an ability row finds its column by name on every read. The tables are
// generated: 400 unit types over the five unit files and 200 ability types.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr int kUnitTypes = 400;
constexpr int kAbilityTypes = 200;

std::string CodeText(const char first, const int n) {
    std::string code(1, first);
    code += static_cast<char>('a' + n / 100 % 26);
    code += static_cast<char>('0' + n / 10 % 10);
    code += static_cast<char>('0' + n % 10);
    return code;
}

// A text table: the header, then rows whose cells alternate numbers and texts.
std::string Table(const char* key, const std::vector<const char*>& columns, const char first,
                  const int rows) {
    std::string text = std::string(kTableTextIdLine) + "\nC;X1;Y1;K\"" + key + "\"\n";
    for (std::size_t x = 0; x < columns.size(); ++x) {
        text += "C;X" + std::to_string(x + 2) + ";Y1;K\"" + columns[x] + "\"\n";
    }
    for (int y = 0; y < rows; ++y) {
        const std::string row = std::to_string(y + 2);
        text += "C;X1;Y" + row + ";K\"" + CodeText(first, y) + "\"\n";
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const std::string cell =
                x % 3 == 0 ? "\"text" + std::to_string(x) + "\"" : std::to_string(y * 7 + x);
            text += "C;X" + std::to_string(x + 2) + ";Y" + row + ";K" + cell + "\n";
        }
    }
    return text + "E\n";
}

class Fixture {
  public:
    Fixture() {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        int slot = 0;
        for (int file = 0; file < names::kUnitFileCount; ++file) {
            std::vector<const char*> columns;
            for (int i = 0; i < names::kUnitSlotsPerFile[file]; ++i)
                columns.push_back(names::kUnitColumns[slot++]);
            Write(names::kUnitFiles[file], Table(names::kUnitKeyColumn, columns, 'u', kUnitTypes));
        }
        Write(names::kAbilityDataFile, Table(names::kAbilityKeyColumn,
                                             std::vector<const char*>(std::begin(names::kAbilityColumns),
                                                                      std::end(names::kAbilityColumns)),
                                             'A', kAbilityTypes));
        platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_);
        LoadStringTable();
        InstallObjectDataTables();
    }
    ~Fixture() {
        ReleaseAbilityData();
        ReleaseObjectDataTables();
        SetObjectDataTableFactory({});
        ReleaseStringTable();
        platform::support::CloseArchive(archive_);
    }

  private:
    void Write(std::string name, const std::string& text) {
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        dir_.Write(name + kTableTextExtension, text);
    }
    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

// Every slot of every unit type: 58 cell reads per type, each with its row lookup.
void BM_EnumerateUnitTable(benchmark::State& state) {
    const Fixture fixture;
    const UnitDataTable& units = *GetUnitDataTable();
    char text[kGameTextSize];
    for (auto _ : state) {
        std::int64_t sum = 0;
        const int count = units.CountTypes(true);
        for (int n = 0; n < count; ++n) {
            const TypeCode code = units.GetCodeAt(n);
            for (int slot = 0; slot < names::kUnitSlotCount; ++slot) {
                if (slot % 3 == 0) {
                    sum += units.GetStringField(code, slot, text, sizeof text);
                } else {
                    sum += units.GetIntField(code, slot);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kUnitTypes * names::kUnitSlotCount);
    state.counters["cells_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kUnitTypes * names::kUnitSlotCount,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnumerateUnitTable)->Unit(benchmark::kMillisecond);

// An ability loading its values: open the row, read a few columns by name, close.
void BM_AbilityRowReadsByColumnName(benchmark::State& state) {
    const Fixture fixture;
    std::vector<TypeCode> codes;
    for (int n = 0; n < kAbilityTypes; ++n) codes.push_back(CodeFromString(CodeText('A', n).c_str()));
    std::size_t next = 0;
    for (auto _ : state) {
        const AbilityDataRow row(codes[next++ % codes.size()]);
        Real area = row.GetReal("effectArea");
        area += static_cast<Real>(row.GetInt("levels") + row.GetInt("manaCost") + row.GetInt("priority"));
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(row.GetString("baseAbility"));
    }
    state.counters["reads_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 5, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AbilityRowReadsByColumnName);

}  // namespace
}  // namespace tessera
