#pragma once
// The worked-reference corpus: tables of what a student types with the exact
// answer, run through the functions the panels call. Three parts:
// - the tables (tab-separated, read by header name) and the exact values of
//   their `expect` column;
// - one parser of the text the student sees, by label (x, v, a; INT; the
//   lists of roots, extremes, launch solutions, crossing times, hits,
//   meetings and instants; ...);
// - one judge: a shown number holds when it lies within one unit of its last
//   shown digit of the exact value, plus 4 units in the 16th significant
//   digit of the exact value for its binary representation.
// The routes that make the text of a row are in routes.h.
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corpus {

// ---------------------------------------------------------------- tables

// One line of a table, its cells by column name.
class Row {
public:
    Row(const std::vector<std::string>* header, std::vector<std::string> cells, std::string file)
        : header_(header), cells_(std::move(cells)), file_(std::move(file)) {}
    // The cell of a column; a column the table lacks is a fault of the table.
    const std::string& operator[](const std::string& column) const;
    bool Has(const std::string& column) const;
    const std::string& File() const { return file_; }
    // The typed input, columns between family and expect, for messages.
    std::string Input() const;
    // The same row with some cells retyped (column -> text).
    Row With(const std::map<std::string, std::string>& cells) const;

private:
    const std::vector<std::string>* header_;
    std::vector<std::string> cells_;
    std::string file_;
};

struct Table {
    std::string file;
    std::vector<std::string> header;
    std::vector<Row> rows;
};

// data/<file> of this folder; a missing file or a line with another number of
// cells than the header is a fault of the table (std::runtime_error).
const Table& LoadTable(const std::string& file);

// ---------------------------------------------------------------- exact values

// The exact value of one label: a number, a list of numbers, or a list of
// tuples (launch solutions, crossing times), each member a tuple. `null` in
// `expect` (a label, or a member of a list) says that no value exists there
// (a derivative at a corner, a jump or a pole): it is read as kNone, and any
// number shown for it fails.
struct Exact {
    bool list = false;
    std::vector<std::vector<double>> members;
};
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
bool IsNone(double exact);
// The `expect` column: label -> exact value. Malformed JSON throws.
std::map<std::string, Exact> ParseExpect(const std::string& json);
// The exact values written back as the column holds them (%.17g).
std::string ExpectJson(const std::map<std::string, Exact>& expect);

// ---------------------------------------------------------------- the shown text

// What the student sees: the lines written to the result pane, or a box
// (message or error) in place of any result.
struct Shown {
    bool box = false;
    std::string text;  // plain UTF-8, the markup already rendered
    // The place each label's value was rounded to, where the route knows it
    // (see Rules::roundedTo).
    std::map<std::string, int> roundedTo;
};

// A number as shown, with the unit of its last shown digit.
struct ShownNumber {
    std::string text;
    double value = 0;
    double unit = 0;        // of the last digit (the mantissa's, in E notation)
    int decimals = 0;       // digits after the point, before any exponent
    int significant = 0;    // significant digits shown
    bool exponent = false;  // written with E
};

// One member of a shown list: a tuple of numbers, perhaps with another form
// of the same answer (a launch with v0 < 0 and its equivalent), and whether
// it is a multiple root shown once ("x1 = x2 = x3 = ..."). A line of a list
// by position (one per point asked) that says in words why it has no value
// ("no existe: ...", "sin cifras seguras") is a member with no form.
struct ShownMember {
    std::vector<std::vector<ShownNumber>> forms;
    bool multiple = false;
};

// The members the text shows under a label; nothing when the label is not
// shown. Scalars come back as one member.
std::optional<std::vector<ShownMember>> ShownUnder(const std::string& text, const std::string& label);

// ---------------------------------------------------------------- the judge

struct Rules {
    // The labels a route shows (a text with none of them is a refusal), each
    // shown by an answer wherever `expect` gives it a value.
    std::vector<std::string> labels;
    // List labels that `expect` leaves out when the list is empty.
    std::set<std::string> emptyWhenAbsent;
    // List labels whose members are judged by position, one line per point
    // asked, rather than matched as a set.
    std::set<std::string> ordered;
    // The kinematics answer trims trailing zeros: "0.2" rounded to 3 places
    // stands for 0.200 and is judged at the third decimal. The place each
    // label's value was rounded to, where the route knows it; a number that
    // shows 15 significant digits, or is written with E, is judged at its
    // last shown digit all the same.
    std::map<std::string, int> roundedTo;
};

struct Verdict {
    bool pass = true;
    std::string why;  // of a failure
};

// The unit a shown number under `label` is judged at.
double UnitOf(const ShownNumber& shown, const std::string& label, const Rules& rules);
// Whether a shown number holds against the exact value: within `unit` plus
// 4 units in the 16th significant digit of the exact value.
bool Holds(const ShownNumber& shown, double exact, double unit);

// Whether the text is a refusal: a box, or no label of the route with a
// number under it.
bool Refused(const Shown& shown, const Rules& rules);

// The row's verdict under its class ("answer", "answer-or-refuse", "refuse").
// A label of the route's, with a value in `expect`, that an answer does not
// show fails it.
Verdict Judge(const Shown& shown, const std::map<std::string, Exact>& expect, const std::string& klass,
              const Rules& rules);

// ---------------------------------------------------------------- the ratchet

// What a row showed when the record was written: answered or refused, and
// for each label the place of the last digit that held (10^-place is the
// unit it was judged at: 3 for 0.001, -18 for 1.2E+19). A list records one
// entry per exact member, in the order of `expect`, each the places of the
// shown member that held against it best (one per number of the tuple), or
// nothing where no shown member held (no value exists, or a point refused).
// A scalar shown more than once (a second derivative, once per step)
// records its finest place.
struct Record {
    bool answered = false;
    std::map<std::string, std::vector<std::optional<std::vector<int>>>> places;
};

// With `before`, a place recorded there that what is shown still holds at is
// kept (a value whose trailing zeros are now trimmed still held them).
Record RecordOf(const Shown& shown, const std::map<std::string, Exact>& expect, const Rules& rules,
                const Record* before = nullptr);

// A record as one cell of its file ("x=3 v=3 a=8", "roots=9;9;-",
// "solutions=3:12;3:12"), and back; a malformed cell throws.
std::string PlacesText(const Record& record);
Record ParseRecord(const std::string& state, const std::string& places);

// Whether what is shown now keeps the record: an answer stays an answer,
// every recorded label is still shown, and each recorded value still holds
// within one unit of its recorded place (so a value shown to fewer digits
// than held fails, and one whose zeros are trimmed does not).
Verdict KeepsRecord(const Shown& shown, const std::map<std::string, Exact>& expect, const Rules& rules,
                    const Record& record);

// What changes from one record of a row to the next, one line each, opening
// with "raised" or "LOWERED" ("LOWERED x: place 12 -> 3").
std::vector<std::string> RecordChanges(const Record& before, const Record& now);

// The record file of a table (data/<table>.ratchet.tsv): id -> record. A
// missing file is an empty record.
std::string RecordFile(const std::string& table);
std::map<std::string, Record> LoadRecords(const std::string& table);
// Writes the records of a table in the order of its rows.
void WriteRecords(const std::string& table, const std::vector<std::pair<std::string, Record>>& records);

// ---------------------------------------------------------------- known failures

// known_failures.tsv of this folder: id -> reason.
std::map<std::string, std::string> KnownFailures();

}  // namespace corpus
