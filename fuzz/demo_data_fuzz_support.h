#pragma once
// What the fuzz targets over the demo data share: the source folder's files, and the demo data's
// base archive with the game constants, the game text and the object data tables, made once as
// the program makes them. Released at the end, all but the tables, which are made on their first
// use, after this, and so go by themselves before it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "objectdata/data_table_singletons.h"
#include "platform/support/archives.h"

namespace tessera::fuzzing {

// A file of the source folder: TESSERA_SOURCE_DIR's, else the working folder's.
inline std::string SourcePath(const std::string& relative) {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

class DemoDataScope {
  public:
    // The target's name goes into the message of a run outside the source folder.
    explicit DemoDataScope(const char* target) {
        const std::string base = SourcePath(std::string("data/") + fixed_names::kBaseArchiveName);
        if (!platform::support::OpenArchive(base.c_str(), fixed_names::kBaseArchivePriority,
                                            fixed_names::kArchiveOpenFlags, &archive_)) {
            std::fprintf(stderr, "%s: no demo data at %s (run from the source folder)\n", target,
                         base.c_str());
            std::exit(1);
        }
        if (CreateGameContext() == nullptr) std::abort();
        LoadGameConstants();
        LoadStringTable();
        InstallObjectDataTables();
    }
    ~DemoDataScope() {
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        ReleaseGameConstants();
        DestroyGameContext();
        platform::support::CloseArchive(archive_);
    }
    DemoDataScope(const DemoDataScope&) = delete;
    DemoDataScope& operator=(const DemoDataScope&) = delete;

  private:
    platform::support::ArchiveHandle archive_ = 0;
};

}  // namespace tessera::fuzzing
