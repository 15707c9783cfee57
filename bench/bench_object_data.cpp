// Object-type data reads as the editor, the abilities and the game do them: every cell read of a
// data table looks its row up by the type's code; an ability row finds its column by name on every
// read; the game's unit data index asks the loaded map's store (100 custom objects with 50 changes
// each) before its tables; a profile key's value count scans every field metadata row. The tables
// are generated: 400 unit types over the five unit files, 200 ability types, 300 fields.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_field_index.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr int kUnitTypes = 400;
constexpr int kAbilityTypes = 200;
constexpr int kCustomObjects = 100;
constexpr int kChangesPerObject = 50;
constexpr int kProfileFields = 250;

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

// The numeric columns of the game's unit data index table (0 or 4), the key left out.
std::vector<const char*> GameColumns(const int table) {
    switch (table) {
        case 0:
            return {std::begin(names::kFieldIndexTable0Columns) + 2,
                    std::begin(names::kFieldIndexTable0Columns) + 11};
        case 4:
            return {std::begin(names::kFieldIndexTable4Columns) + 2,
                    std::begin(names::kFieldIndexTable4Columns) + 22};
        default:
            return {};
    }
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
            // The index's tables 0 (unit file 1) and 4 (unit file 2) carry its numeric columns too.
            for (const char* const column : GameColumns(file == 1 ? 0 : file == 2 ? 4 : -1)) {
                const auto same = [&](const char* c) { return std::string(c) == column; };
                if (std::find_if(columns.begin(), columns.end(), same) == columns.end())
                    columns.push_back(column);
            }
            Write(names::kUnitFiles[file], Table(names::kUnitKeyColumn, columns, 'u', kUnitTypes));
        }
        WriteFieldMeta();
        Write(names::kAbilityDataFile, Table(names::kAbilityKeyColumn,
                                             std::vector<const char*>(std::begin(names::kAbilityColumns),
                                                                      std::end(names::kAbilityColumns)),
                                             'A', kAbilityTypes));
        platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_);
        LoadStringTable();
        InstallObjectDataTables();
    }

    // The map's store: custom objects each changing every numeric field of the index, loaded as
    // the map's change file.
    void LoadMapChanges() {
        static ObjectDataServiceParts services;
        services.mapBaseName = "map";
        ObjectDataPort::Install(services);
        ObjectModStore store;
        for (int n = 0; n < kCustomObjects; ++n) {
            const TypeCode custom = store.AddCustom(CodeFromString(CodeText('u', n).c_str()));
            for (int f = 0; f < kChangesPerObject; ++f) {
                store.SetIntField(custom, CodeFromString(FieldCode(f).c_str()), 1000 + n + f);
            }
        }
        platform::objects::MemoryStream stream;
        store.WriteStream(stream);
        dir_.Write("map.changes", std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
        GetMapObjectData()->LoadMapChanges();
    }
    ~Fixture();

    static std::string FieldCode(const int n) {
        std::string code = "f";
        code += static_cast<char>('a' + n / 100 % 26);
        code += static_cast<char>('0' + n / 10 % 10);
        code += static_cast<char>('0' + n % 10);
        return code;
    }

  private:
    // 50 integer fields over the index's numeric columns, then profile fields of the key "Names".
    void WriteFieldMeta() {
        std::string text = std::string(kTableTextIdLine) + "\n";
        const char* const header[] = {names::kFieldMetaKeyColumn, "field", "source", "index", "type"};
        for (int x = 0; x < 5; ++x) text += "C;X" + std::to_string(x + 1) + ";Y1;K\"" + header[x] + "\"\n";
        std::vector<std::pair<const char*, const char*>> numeric;
        for (const char* const column : GameColumns(0)) numeric.emplace_back(column, "unitData");
        for (const char* const column : GameColumns(4)) numeric.emplace_back(column, "unitBalance");
        int y = 2;
        const auto row = [&](const int n, const std::string& column, const char* source, const int index) {
            const std::string r = std::to_string(y++);
            text += "C;X1;Y" + r + ";K\"" + FieldCode(n) + "\"\nC;X2;Y" + r + ";K\"" + column + "\"\n";
            text += "C;X3;Y" + r + ";K\"" + source + "\"\nC;X4;Y" + r + ";K" + std::to_string(index) + "\n";
            text += "C;X5;Y" + r + ";K\"int\"\n";
        };
        for (int f = 0; f < kChangesPerObject; ++f) {
            const auto& [column, source] = numeric[static_cast<std::size_t>(f) % numeric.size()];
            row(f, f < static_cast<int>(numeric.size()) ? column : std::string(column) + std::to_string(f),
                source, 0);
        }
        for (int f = 0; f < kProfileFields; ++f) row(kChangesPerObject + f, "Names", "profile", f);
        Write(names::kFieldMetaFile, text + "E\n");
    }

    void Write(std::string name, const std::string& text) {
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        dir_.Write(name + kTableTextExtension, text);
    }
    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

Fixture::~Fixture() {
    DestroyMapObjectData();
    ObjectDataPort::TakeBack();
    ReleaseAbilityData();
    ReleaseObjectDataTables();
    ObjectDataTablePort::TakeBack();
    ReleaseStringTable();
    platform::support::CloseArchive(archive_);
}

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

// The game reads every numeric slot of tables 0 and 4 for each custom object of the map (each
// slot answered by the store's linear search) and for each standard row.
void BM_DataFieldIndexReadsWithMapChanges(benchmark::State& state) {
    Fixture fixture;
    fixture.LoadMapChanges();
    DataFieldIndex index;
    index.Load();
    std::int64_t reads = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const int table : {0, 4}) {
            const int count = index.GetTypeCount(table);
            const int first = table == 0 ? 2 : 34;
            const int last = table == 0 ? 10 : 53;
            for (int n = 0; n < count; ++n) {
                DataFieldIndex::RowRef row = index.OpenRowAt(n, table);
                for (int slot = first; slot <= last; ++slot) sum += index.GetInt(row, slot);
                reads += last - first + 1;
                DataFieldIndex::CloseRow(row);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads_per_s"] =
        benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DataFieldIndexReadsWithMapChanges)->Unit(benchmark::kMillisecond);

// The value count of an indexed profile key: every metadata row is visited for the key's fields.
void BM_ValueCountByKeyScansTheFields(benchmark::State& state) {
    Fixture fixture;
    ObjectModStore store;
    const TypeCode code = CodeFromString(CodeText('u', 7).c_str());
    for (int i = 0; i < 10; ++i) {
        store.SetStringField(code, CodeFromString(Fixture::FieldCode(kChangesPerObject + i).c_str()), "name");
    }
    const std::string text = CodeText('u', 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetValueCountByKey(text.c_str(), "Names"));
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValueCountByKeyScansTheFields);

}  // namespace
}  // namespace tessera
