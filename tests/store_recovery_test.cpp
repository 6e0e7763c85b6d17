// The file store after a read-only spell: once the file can be written again
// it is written again, with no hand on its journal files; a store that stays
// unwritable says so at the opening, not at the first lost write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adapters/sqlite_store.h"
#include "platform/pref_store.h"
#include "read_only_folder.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

using testing::TempDir;

// Opens the store, collecting its notice and every failed write into `log`.
std::unique_ptr<PrefStore> OpenLogged(const std::string& path, std::string* log) {
    SqliteStoreSetup setup;
    setup.report = [log](const std::string& line) { *log += "report: " + line + "\n"; };
    std::string notice;
    auto store = OpenSqliteStore(path, &notice, setup);
    if (!notice.empty()) *log += "notice: " + notice + "\n";
    return store;
}

TEST(StoreRecovery, AfterAReadOnlySpellTheStoreIsWrittenAgain) {
    TempDir dir;
    ASSERT_TRUE(!dir.path().empty() && testing::HandOver(dir.path()));
    const std::string path = dir.File("prefs.db");
    const std::string seen = testing::AsPlainUser([&path] {
        std::string log;
        OpenLogged(path, &log)->SetInt("Language", 4);
        if (chmod(path.c_str(), 0444) != 0) return std::string("chmod failed");
        {
            std::string spell;
            auto store = OpenLogged(path, &spell);
            if (spell.find("can only be read") == std::string::npos) log += "no read-only notice: " + spell;
            if (store->GetInt("Language", 0) != 4) log += "the spell read no setting\n";
        }
        if (chmod(path.c_str(), 0644) != 0) return std::string("chmod failed");
        OpenLogged(path, &log)->SetInt("Language", 2);
        if (OpenLogged(path, &log)->GetInt("Language", 0) != 2) log += "the write after the spell is not there\n";
        return log.empty() ? std::string("ok") : log;
    });
    EXPECT_EQ(seen, "ok");
}

// Journal files another user left unwritable: the -shm, an index that the
// first connection rebuilds, is made afresh; a -wal, which may hold settings,
// is never removed, and the opening says the store can only be read.
TEST(StoreRecovery, AnotherUsersJournalFilesAreRebuiltOrSaidAtTheOpening) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave files of another user";
    struct Case {
        const char* file;
        bool writable;  // afterwards
    };
    for (const Case& c : {Case{"-shm", true}, Case{"-wal", false}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        OpenSqliteStore(path, nullptr)->SetInt("Language", 4);
        ASSERT_TRUE(testing::HandOver(dir.path()));
        const std::string side = path + c.file;
        std::ofstream(side).close();
        ASSERT_EQ(chmod(side.c_str(), 0444), 0);
        const std::string seen = testing::AsPlainUser([&path] {
            std::string log;
            auto store = OpenLogged(path, &log);
            log += "read " + std::to_string(store->GetInt("Language", 0)) + "\n";
            store->SetInt("Language", 2);
            return log;
        });
        EXPECT_NE(seen.find("read 4\n"), std::string::npos) << seen;
        if (c.writable) {
            EXPECT_EQ(seen, "read 4\n");
            EXPECT_EQ(OpenSqliteStore(path, nullptr)->GetInt("Language", 0), 2);
        } else {
            EXPECT_EQ(seen.find("notice: "), 0u) << seen;
            EXPECT_NE(seen.find("can only be read"), std::string::npos) << seen;
            struct stat info {};
            EXPECT_EQ(stat(side.c_str(), &info), 0) << "the -wal was removed";
        }
    }
}

}  // namespace
}  // namespace duelboard
