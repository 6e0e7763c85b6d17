// The store under the faults it is built for: a writer killed at random
// moments, and two processes writing one file at once. A write counts as
// acknowledged once its setter has returned; none may be missing afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "adapters/sqlite_store.h"
#include "platform/pref_store.h"
#include "soak_scale.h"
#include "temp_dir.h"

namespace duelboard::testing {
namespace {

// Which keys the numbers go to: the killed writer cycles through a few keys,
// so that most writes replace a value; the two writers give every number a
// key of its own, so that each of their writes can be found afterwards.
struct Keys {
    std::string prefix;
    std::int64_t cycle;
    std::string Int(std::int64_t n) const { return prefix + "k" + std::to_string(n % cycle); }
    std::string Text(std::int64_t n) const { return prefix + "s" + std::to_string(n % cycle); }
};

// In the child: writes values first, first + 1, ... (an int, and every other
// one also as a text) and sends each number down `ack` once its setter has
// returned without a report. Never returns.
[[noreturn]] void WriteForever(const std::string& path, const Keys& keys, std::int64_t first, std::int64_t count,
                               int ack) {
    bool failed = false;
    SqliteStoreSetup setup;
    // What went wrong goes to standard error, which the test's output shows.
    setup.report = [&failed](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        failed = true;
    };
    std::string notice;
    auto store = OpenSqliteStore(path, &notice, setup);
    if (!notice.empty()) {
        std::fprintf(stderr, "%s\n", notice.c_str());
        _exit(3);
    }
    std::chrono::steady_clock::duration longest{};
    for (std::int64_t n = first; count < 0 || n < first + count; ++n) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt(keys.Int(n), static_cast<std::int32_t>(n % 1000000000));
        if (n % 2 == 0) store->SetString(keys.Text(n), std::to_string(n));
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        if (failed) _exit(4);
        if (write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
    }
    store.reset();
    // The figure docs/store.md gives: how long a change waited at most.
    std::fprintf(stderr, "longest wait for a change: %lld ms\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    _exit(0);
}

// Collects the numbers a child acknowledged; with a deadline it stops there,
// without one it reads until the child has gone.
void ReadAcks(int fd, std::vector<std::int64_t>* acks, std::chrono::steady_clock::time_point until, bool to_end) {
    std::int64_t n = 0;
    std::size_t have = 0;
    char* into = reinterpret_cast<char*>(&n);
    for (;;) {
        int wait_ms = -1;
        if (!to_end) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            wait_ms = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) {
            if (to_end) return;
            continue;
        }
        const ssize_t got = read(fd, into + have, sizeof n - have);
        if (got <= 0) return;
        have += static_cast<std::size_t>(got);
        if (have == sizeof n) {
            acks->push_back(n);
            have = 0;
        }
    }
}

// Every key's stored value must be its newest acknowledged one, or one the
// child wrote after it (committed, killed before it could say so).
int CountLost(PrefStore& store, const Keys& keys, const std::vector<std::int64_t>& acks) {
    std::map<std::int64_t, std::int64_t> newest_int, newest_text;  // by key number
    for (std::int64_t n : acks) {
        newest_int[n % keys.cycle] = n;
        if (n % 2 == 0) newest_text[n % keys.cycle] = n;
    }
    int lost = 0;
    for (const auto& [k, n] : newest_int) {
        const std::int64_t got = store.GetInt(keys.Int(k), -1);
        if (got < n % 1000000000 || got % keys.cycle != k % keys.cycle) ++lost;
    }
    for (const auto& [k, n] : newest_text) {
        const std::string text = store.GetString(keys.Text(k));
        const std::int64_t got = text.empty() ? -1 : std::stoll(text);
        if (got < n || got % keys.cycle != k) ++lost;
    }
    return lost;
}

TEST(StoreDurability, AWriterKilledAtAnyMomentLosesNoAcknowledgedWrite) {
    const Keys kCycling{"", 16};
    TempDir folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.File("prefs.db");
    const long trials = SoakScale(12, 1000);
    std::mt19937 rng(15);
    long acknowledged = 0;
    int lost = 0;
    for (long trial = 0; trial < trials; ++trial) {
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        // Each trial writes numbers of its own, above every earlier one.
        const std::int64_t first = (trial + 1) * 100000000LL;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe_fds[0]);
            WriteForever(path, kCycling, first, -1, pipe_fds[1]);
        }
        close(pipe_fds[1]);
        std::vector<std::int64_t> acks;
        // Killed anywhere from the opening to some dozens of writes in.
        const auto kill_at = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 60000);
        ReadAcks(pipe_fds[0], &acks, kill_at, false);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ReadAcks(pipe_fds[0], &acks, {}, true);
        close(pipe_fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

        std::string notice;
        auto store = OpenSqliteStore(path, &notice);
        ASSERT_EQ(notice, "") << "trial " << trial;
        const int missing = CountLost(*store, kCycling, acks);
        EXPECT_EQ(missing, 0) << "trial " << trial << " after " << acks.size() << " acknowledged writes";
        lost += missing;
        acknowledged += static_cast<long>(acks.size());
    }
    EXPECT_GT(acknowledged, 0);
    RecordProperty("trials", std::to_string(trials));
    RecordProperty("acknowledged", std::to_string(acknowledged));
    RecordProperty("lost", std::to_string(lost));
    std::printf("%ld trials, %ld acknowledged writes, %d lost\n", trials, acknowledged, lost);
}

// Copies of the app on one file, all writing flat out, each number to a key
// of its own: each write waits its turn, none fails, none is lost.
void WritersOnOneFile(int writers, long each) {
    TempDir folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.File("prefs.db");
    OpenSqliteStore(path, nullptr);  // created before they start
    std::vector<Keys> keys;
    std::vector<pid_t> children;
    std::vector<int> reads;
    for (int w = 0; w < writers; ++w) {
        keys.push_back({std::string(1, static_cast<char>('a' + w)), 1LL << 40});
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe_fds[0]);
            WriteForever(path, keys.back(), 0, each, pipe_fds[1]);
        }
        close(pipe_fds[1]);
        children.push_back(child);
        reads.push_back(pipe_fds[0]);
    }
    // The acknowledgements are drained as they come, so no writer waits on a
    // full pipe while the others run.
    std::vector<std::vector<std::int64_t>> acks(static_cast<std::size_t>(writers));
    for (std::size_t open = reads.size(); open > 0;) {
        std::vector<pollfd> fds;
        for (int fd : reads) fds.push_back({fd, POLLIN, 0});  // poll passes over a closed one (-1)
        if (poll(fds.data(), fds.size(), -1) <= 0) continue;
        for (std::size_t w = 0; w < fds.size(); ++w) {
            if (reads[w] < 0 || fds[w].revents == 0) continue;
            std::int64_t n = 0;
            if (read(reads[w], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
                acks[w].push_back(n);
            } else {
                close(reads[w]);
                reads[w] = -1;
                --open;
            }
        }
    }
    auto store = OpenSqliteStore(path, nullptr);
    for (std::size_t w = 0; w < children.size(); ++w) {
        int status = 0;
        waitpid(children[w], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "writer " << w << " reported a failed write (status " << status << ")";
        EXPECT_EQ(static_cast<long>(acks[w].size()), each) << "writer " << w;
        EXPECT_EQ(CountLost(*store, keys[w], acks[w]), 0) << "writer " << w;
    }
    std::printf("%ld writes by each of %d writers, none lost\n", each, writers);
}

TEST(StoreDurability, TwoWritersOnOneFileBothGetEveryWriteThrough) { WritersOnOneFile(2, SoakScale(1000, 20000)); }

// What docs/store.md promises for many copies at once.
TEST(StoreDurability, EightAndSixteenWritersOnOneFileAllGetEveryWriteThrough) {
    for (int writers : {8, 16}) {
        SCOPED_TRACE(writers);
        WritersOnOneFile(writers, SoakScale(120, 5000));
    }
}

}  // namespace
}  // namespace duelboard::testing
