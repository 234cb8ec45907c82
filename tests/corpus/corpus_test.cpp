// The worked-reference corpus as tests: every row of every table through the
// function its panel calls, judged by the one rule (corpus.h). A row that
// fails on today's program is listed in known_failures.tsv with the fault
// it shows: it still runs, and the test fails when it passes, so that the
// list only shrinks. Every row also keeps its record (data/*.ratchet.tsv):
// an answer stays an answer, to at least the digits it held. The heavy
// tables run in shards, one ctest test each.
#include <gtest/gtest.h>

#include <iostream>

#include "corpus/corpus.h"
#include "corpus/relations.h"
#include "corpus/routes.h"

namespace corpus {
namespace {

void CheckRows(const std::string& file, int shard, int shards) {
    static const std::map<std::string, std::string> known = KnownFailures();
    const Table& table = LoadTable(file);
    const std::map<std::string, Record> records = LoadRecords(file);
    int run = 0, pass = 0, knownFailing = 0;
    for (size_t i = static_cast<size_t>(shard); i < table.rows.size(); i += static_cast<size_t>(shards)) {
        const Row& row = table.rows[i];
        const Outcome o = RunRow(file, row);
        ++run;
        // The ratchet: what the row showed when its record was written stays
        // shown, to the digit.
        const auto record = records.find(o.id);
        if (record == records.end()) {
            ADD_FAILURE() << o.id << " [" << o.family << "] has no record in " << RecordFile(file)
                          << ": write it with corpus_report --ratchet";
        } else if (const Verdict kept = KeepsRecord(o.shown, o.exact, o.rules, record->second); !kept.pass) {
            ADD_FAILURE() << o.id << " [" << o.family << "] shows less than recorded: " << kept.why << "\n  "
                          << Describe(row, o);
        }
        const auto listed = known.find(o.id);
        if (o.verdict.pass) {
            ++pass;
            if (listed != known.end())
                ADD_FAILURE() << o.id << " [" << o.family
                              << "] passes now: remove it from known_failures.tsv (listed: " << listed->second << ")";
        } else if (listed != known.end()) {
            ++knownFailing;
        } else {
            ADD_FAILURE() << Describe(row, o);
        }
    }
    std::cout << file << " shard " << shard << "/" << shards << ": " << run << " rows, " << pass << " pass, "
              << knownFailing << " known failures\n";
}

// The images of every row (relations.h): each judged against the row's
// answer carried through the change. An image that fails on today's program
// is listed in known_failures.tsv by its id (K01234~mirror) with the fault.
void CheckImages(const std::string& file, int shard, int shards) {
    static const std::map<std::string, std::string> known = KnownFailures();
    const Images images = ImagesOf(file);
    int run = 0, pass = 0, knownFailing = 0;
    for (size_t i = static_cast<size_t>(shard); i < images.images.size(); i += static_cast<size_t>(shards)) {
        const Image& image = images.images[i];
        const Outcome o = RunRow(file, image.row);
        ++run;
        const auto listed = known.find(image.id);
        if (o.verdict.pass) {
            ++pass;
            if (listed != known.end())
                ADD_FAILURE() << image.id
                              << " passes now: remove it from known_failures.tsv (listed: " << listed->second << ")";
        } else if (listed != known.end()) {
            ++knownFailing;
        } else {
            ADD_FAILURE() << image.id << ": " << Describe(image.row, o);
        }
    }
    int skipped = 0;
    for (const auto& [why, n] : images.skipped) skipped += n;
    std::cout << file << " images shard " << shard << "/" << shards << ": " << run << " images, " << pass << " pass, "
              << knownFailing << " known failures (" << skipped << " skipped in all)\n";
}

class KinematicsValues : public ::testing::TestWithParam<int> {};
TEST_P(KinematicsValues, EveryRowHolds) {
    CheckRows("kinematics-values.tsv", GetParam(), TELUVAR_CORPUS_KINEMATICS_SHARDS);
}
INSTANTIATE_TEST_SUITE_P(Shard, KinematicsValues, ::testing::Range(0, TELUVAR_CORPUS_KINEMATICS_SHARDS));

class CalculatorIntegral : public ::testing::TestWithParam<int> {};
TEST_P(CalculatorIntegral, EveryRowHolds) {
    CheckRows("calculator-integral.tsv", GetParam(), TELUVAR_CORPUS_INTEGRAL_SHARDS);
}
INSTANTIATE_TEST_SUITE_P(Shard, CalculatorIntegral, ::testing::Range(0, TELUVAR_CORPUS_INTEGRAL_SHARDS));

TEST(CalculatorRoots, EveryRowHolds) { CheckRows("calculator-roots.tsv", 0, 1); }
TEST(CalculatorCubic, EveryRowHolds) { CheckRows("calculator-cubic.tsv", 0, 1); }
TEST(Loads, EveryRowHolds) { CheckRows("loads.tsv", 0, 1); }
TEST(MotionSolved, EveryRowHolds) { CheckRows("motion-solved.tsv", 0, 1); }
TEST(MotionProcedures, EveryRowHolds) { CheckRows("motion-procedures.tsv", 0, 1); }

class KinematicsValuesImages : public ::testing::TestWithParam<int> {};
TEST_P(KinematicsValuesImages, EveryImageHolds) {
    CheckImages("kinematics-values.tsv", GetParam(), TELUVAR_CORPUS_KINEMATICS_IMAGE_SHARDS);
}
INSTANTIATE_TEST_SUITE_P(Shard, KinematicsValuesImages, ::testing::Range(0, TELUVAR_CORPUS_KINEMATICS_IMAGE_SHARDS));

class CalculatorIntegralImages : public ::testing::TestWithParam<int> {};
TEST_P(CalculatorIntegralImages, EveryImageHolds) {
    CheckImages("calculator-integral.tsv", GetParam(), TELUVAR_CORPUS_INTEGRAL_IMAGE_SHARDS);
}
INSTANTIATE_TEST_SUITE_P(Shard, CalculatorIntegralImages, ::testing::Range(0, TELUVAR_CORPUS_INTEGRAL_IMAGE_SHARDS));

TEST(LightImages, EveryImageHolds) {
    for (const char* file : {"calculator-roots.tsv", "loads.tsv", "motion-solved.tsv", "motion-procedures.tsv",
                             "kinematics-position.tsv", "calculator-derivative.tsv"})
        CheckImages(file, 0, 1);
}

// Laws of position and the derivative procedures.
TEST(KinematicsPosition, EveryRowHolds) { CheckRows("kinematics-position.tsv", 0, 1); }
TEST(CalculatorDerivative, EveryRowHolds) { CheckRows("calculator-derivative.tsv", 0, 1); }

}  // namespace
}  // namespace corpus
