/*
 * Runs the game's performance report as a separate process and judges the cars by the table it
 * prints. ParseTable turns the output into Row records and drops lines that do not fit. One test
 * then compares all the cars with each other, and the other checks a single car's report against
 * its own row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

struct Row {
    std::string name, cls;
    float top = 0, zeroTo100 = 0, braking = 0, grip = 0, lap = 0;
    long triangles = 0;
};

// The rows of `--perf-run all`: "<index> <name...> <class> <top> km/h <0-100> s <braking> m <grip> g
// <lap> s <n> triangles".
std::vector<Row> ParseTable(const std::string& out) {
    std::vector<Row> rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t kmh = line.find(" km/h ");
        // Other output is mixed in with the table, so a row must start with a digit and hold both
        // markers. The cast keeps isdigit defined for bytes above 127.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || kmh == std::string::npos ||
            line.find("triangles") == std::string::npos)
            continue;
        std::istringstream head(line.substr(0, kmh));
        std::vector<std::string> words;
        for (std::string w; head >> w;) words.push_back(w);
        if (words.size() < 4) continue;
        Row r;
        r.top = std::stof(words.back());
        r.cls = words[words.size() - 2];
        // A name may have several words, so the head is read from both ends: "3 Rally Four B 180"
        // splits into five words, the last is the top speed, the one before it the class, and this
        // loop joins words 1 and 2.
        for (size_t i = 1; i + 2 < words.size(); ++i) r.name += (r.name.empty() ? "" : " ") + words[i];
        std::istringstream tail(line.substr(kmh + 6));
        std::string unit;
        tail >> r.zeroTo100 >> unit >> r.braking >> unit >> r.grip >> unit >> r.lap >> unit >> r.triangles;
        // A figure that does not parse leaves the stream failed and the row is dropped, which the
        // tests notice by their row counts.
        if (tail) rows.push_back(r);
    }
    return rows;
}

// The cars differ where a player feels it, and the classes rank in order on every figure that grows
// with class: each class-A car beats each class-B car, which beats each class-C car.
TEST(PerfRunTest, EveryCarHasItsOwnFiguresAndTheClassesRankInOrder) {
    testing_support::TempDir dir;
    testing_support::GameRun r =
        testing_support::RunGame("--headless --perf-run all --data-dir " + dir.str(), false);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<Row> rows = ParseTable(r.out);
    ASSERT_EQ(rows.size(), 8u) << r.out;
    // The comparison is reversed, so the "minimum" is the longest 0-100 time: slow is the slowest
    // car, fast the quickest.
    auto [slow, fast] = std::minmax_element(
        rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.zeroTo100 > b.zeroTo100; });
    auto [loose, sticky] = std::minmax_element(rows.begin(), rows.end(),
                                               [](const Row& a, const Row& b) { return a.grip < b.grip; });
    EXPECT_GE(slow->zeroTo100, 1.5f * fast->zeroTo100) << r.out;
    EXPECT_GE(sticky->grip, 1.2f * loose->grip) << r.out;
    const std::map<std::string, int> rank{{"A", 0}, {"B", 1}, {"C", 2}};
    for (const Row& a : rows)
        for (const Row& b : rows) {
            // Skipping equal and reversed ranks compares each cross-class pair once; rank.at
            // throws on a class other than A, B or C.
            if (rank.at(a.cls) >= rank.at(b.cls)) continue;  // a is the higher class
            EXPECT_LT(a.zeroTo100, b.zeroTo100) << a.name << " against " << b.name;
            EXPECT_GT(a.grip, b.grip) << a.name << " against " << b.name;
            EXPECT_LT(a.lap, b.lap) << a.name << " against " << b.name;
        }
    for (const Row& row : rows) {
        EXPECT_GT(row.lap, 0) << row.name << " got round the loop";
        EXPECT_GT(row.braking, 0) << row.name;
        EXPECT_GT(row.triangles, 0) << row.name;
    }
}

TEST(PerfRunTest, OneCarPrintsItsRowModelAndStages) {
    testing_support::TempDir dir;
    testing_support::GameRun r =
        testing_support::RunGame("--headless --perf-run 'Rally Four' --data-dir " + dir.str(), false);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(ParseTable(r.out).size(), 1u) << r.out;
    EXPECT_EQ(ParseTable(r.out)[0].name, "Rally Four");
    // The newlines at both ends pin the whole line, so the model's count must equal the row's
    // exactly.
    EXPECT_NE(r.out.find("\nmodel: " + std::to_string(ParseTable(r.out)[0].triangles) + " triangles\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("* the saved speed stage"), std::string::npos) << r.out;
    EXPECT_EQ(testing_support::RunGame("--headless --perf-run nosuchcar --data-dir " + dir.str()).code, 2);
}

}  // namespace
