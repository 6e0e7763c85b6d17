// The web page's preference store over browser storage, with a storage that
// can be missing or fill up.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/web/entry_store.h"

namespace duelboard {
namespace {

// Exercises the preference store that OpenEntryStore builds over browser storage, using an
// in-memory storage whose availability and remaining room a test can change in mid-run. Opened
// keeps that storage and the collected notices across several Open calls, so a second store reads
// what the first one put there. The tests read values through the store and also look at the raw
// entries, which shows whether a value reached the storage or was just held for the run.
class FakeStorage : public EntryStorage {
public:
    bool available = true;
    std::size_t room = 1 << 20;  // characters of values it still takes
    std::map<std::string, std::string> entries;

    bool Available() override { return available; }
    std::optional<std::string> Get(const std::string& name) override {
        auto it = entries.find(name);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& name, const std::string& value) override {
        // A refused write leaves an older entry under that name in place. Room goes down by the
        // full length of each accepted value, even when it replaces another, so the drop in room
        // measures how many characters were written.
        if (value.size() > room) return false;
        room -= value.size();
        entries[name] = value;
        return true;
    }
};

struct Opened {
    std::shared_ptr<FakeStorage> storage = std::make_shared<FakeStorage>();
    std::vector<std::string> notices;
    std::unique_ptr<PrefStore> Open() {
        // The callback captures this, so the Opened object has to outlive the stores it opens.
        return OpenEntryStore(storage, [this](const std::string& t) { notices.push_back(t); });
    }
};

TEST(WebEntryStore, KeepsEachTypeInItsOwnEntryAcrossAReopen) {
    Opened o;
    {
        // This store is destroyed at the end of the block, so the reads below come from the
        // storage and not from anything it held in memory.
        auto store = o.Open();
        store->SetInt("BGID", -7);
        store->SetFloat("BGID", 0.1f);
        store->SetString("BG1PATH", "/gallery/k1 \xe5\x9c\x96");
        store->SetFloat("Max", FLT_MAX);
        store->SetInt("Low", std::numeric_limits<std::int32_t>::min());
    }
    auto store = o.Open();
    EXPECT_EQ(store->GetInt("BGID", 0), -7);
    EXPECT_EQ(store->GetFloat("BGID", 0), 0.1f);  // the same float, not a near one
    EXPECT_EQ(store->GetString("BG1PATH"), "/gallery/k1 \xe5\x9c\x96");
    EXPECT_EQ(store->GetFloat("Max", 0), FLT_MAX);
    EXPECT_EQ(store->GetInt("Low", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(o.storage->entries.at("duelboard/int/BGID"), "-7");
    EXPECT_EQ(o.storage->entries.count("duelboard/float/BGID"), 1u);
    EXPECT_TRUE(o.notices.empty());
}

TEST(WebEntryStore, ReadsAbsentOrForeignEntriesAsTheCallersValue) {
    Opened o;
    // Text counts as a number only when all of it parses and fits: 12x has a letter left over,
    // 99999999999 is beyond 32 bits and an empty text holds no number, so the caller's default
    // comes back.
    o.storage->entries = {{"duelboard/int/A", "12x"},
                          {"duelboard/int/B", "99999999999"},
                          {"duelboard/float/C", "nearly"},
                          {"duelboard/float/D", ""}};
    auto store = o.Open();
    EXPECT_EQ(store->GetInt("A", 5), 5);
    EXPECT_EQ(store->GetInt("B", 5), 5);
    EXPECT_EQ(store->GetFloat("C", 0.5f), 0.5f);
    EXPECT_EQ(store->GetFloat("D", 0.5f), 0.5f);
    EXPECT_EQ(store->GetInt("Absent", 0), 0);
    EXPECT_EQ(store->GetString("Absent"), "");
}

TEST(WebEntryStore, WithoutStorageRunsOnMemoryAndSaysSoOnce) {
    Opened o;
    o.storage->available = false;
    auto store = o.Open();
    store->SetInt("Language", 3);
    store->SetString("BG1PATH", "/gallery/a");
    EXPECT_EQ(store->GetInt("Language", 0), 3);
    EXPECT_EQ(store->GetString("BG1PATH"), "/gallery/a");
    ASSERT_EQ(o.notices.size(), 1u);
    EXPECT_NE(o.notices[0].find("no settings"), std::string::npos);
    EXPECT_TRUE(o.storage->entries.empty());
}

TEST(WebEntryStore, WhenStorageFillsUpTheRunKeepsWhatItWroteAndStoredValuesStayReadable) {
    Opened o;
    o.storage->entries = {{"duelboard/int/Kept", "4"}, {"duelboard/int/Language", "1"}};
    o.storage->room = 2;
    auto store = o.Open();
    // The 9 uses one of the two free characters. The path and the three characters of 100 no
    // longer fit, so the entry for Language keeps its 1 while the store answers 100 from memory.
    // Both failures share one notice.
    store->SetInt("AD", 9);                             // lands
    store->SetString("BG1PATH", "/gallery/long-name");  // does not
    store->SetInt("Language", 100);                     // does not either
    EXPECT_EQ(store->GetString("BG1PATH"), "/gallery/long-name");
    EXPECT_EQ(store->GetInt("Language", 0), 100);  // what was written, not the older stored 1
    EXPECT_EQ(store->GetInt("Kept", 0), 4);
    EXPECT_EQ(o.storage->entries.at("duelboard/int/AD"), "9");
    ASSERT_EQ(o.notices.size(), 1u);
    EXPECT_NE(o.notices[0].find("full"), std::string::npos);
    // Room again: a later write lands and is read from storage.
    o.storage->room = 100;
    store->SetInt("Language", 2);
    EXPECT_EQ(o.storage->entries.at("duelboard/int/Language"), "2");
    // A newly opened store has none of the first one's memory, so the 2 has to come from the
    // storage.
    EXPECT_EQ(o.Open()->GetInt("Language", 0), 2);
}

// The kept duel's rows are entries of their own, each written once: a change
// sets its few entries at any length of the log, and a reset sets only the
// record, whose count leaves the old rows unread.
TEST(WebEntryStore, KeepsEachRowOfARecordInAnEntryWrittenOnce) {
    Opened o;
    auto store = o.Open();
    std::vector<std::string> rows;
    for (int i = 0; i < 500; ++i) rows.push_back("row " + std::to_string(i));
    ASSERT_TRUE(store->WriteRecord("Duel", "head 500", {{"Duel.log", 0, rows}}));
    const std::size_t before = o.storage->entries.size();
    const std::size_t room = o.storage->room;
    // The new row goes in at index 500, after the 500 already stored, so one entry is added and
    // the head is rewritten in place. That costs 8 characters for the head and 7 for the row.
    ASSERT_TRUE(store->WriteRecord("Duel", "head 501", {{"Duel.log", 500, {"row 500"}}}));
    EXPECT_EQ(o.storage->entries.size(), before + 1);
    EXPECT_EQ(room - o.storage->room, std::string("head 501").size() + std::string("row 500").size());
    ASSERT_TRUE(store->WriteRecord("Duel", "head 1", {{"Duel.log", 0, {"fresh"}}}));

    auto reopened = o.Open();
    EXPECT_EQ(reopened->GetRecord("Duel"), "head 1");
    // The caller passes the number of rows to read; asking for 1 returns just the fresh row,
    // though the row at index 500 is still stored.
    EXPECT_EQ(reopened->ReadRows("Duel.log", 1), std::vector<std::string>{"fresh"});
    EXPECT_EQ(o.storage->entries.count(EntryName("record", RowRecordName("Duel.log", 500))), 1u);
}

}  // namespace
}  // namespace duelboard
