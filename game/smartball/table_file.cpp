/*
 * Turns a table's text into a SmartBallTable in two passes. The first reads line by line, checks
 * each statement's own values and stops at the first fault by throwing TableFileError. The second
 * runs once all lines are in and ties gates to pockets by name, so a gate and its pocket may be
 * written in either order. Parts add up in the order written, while a repeated setting such as the
 * title replaces the earlier one.
 */
#include "game/smartball/table_file.hpp"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "game/smartball/table_frame.hpp"

namespace game::smartball {

namespace {

// The words of one statement with the checks its values need. Index 0 is the keyword, so values
// start at 1. Each check that fails throws through Fail, so code after a check can rely on it.
class LineReader {
public:
    LineReader(const std::string& source, int line, std::vector<std::string> words)
        : source_(source), line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw TableFileError(source_ + ":" + std::to_string(line_) + ": " + what);
    }
    size_t Count() const { return words_.size(); }
    const std::string& Word(size_t i) const {
        if (i >= words_.size()) Fail("'" + words_[0] + "' needs more values");
        return words_[i];
    }
    float Number(size_t i) const {
        const std::string& w = Word(i);
        char* end = nullptr;
        const float v = std::strtof(w.c_str(), &end);
        // The whole word must be a number: \"1.5x\" leaves text behind and is refused. The finite
        // test also turns away \"nan\", \"inf\" and values too large for a float.
        if (end == w.c_str() || *end != '\0' || !std::isfinite(v)) Fail("'" + w + "' is not a number");
        return v;
    }
    float NumberOr(size_t i, float fallback) const { return i < words_.size() ? Number(i) : fallback; }
    int Color(size_t i) const {
        const std::string& w = Word(i);
        char* end = nullptr;
        const long v = std::strtol(w.c_str(), &end, 16);
        // The length is checked as well as the digits, so a short form such as \"FFF\" is refused
        // instead of being read as 000FFF.
        if (w.size() != 6 || *end != '\0' || v < 0) Fail("'" + w + "' is not a colour (RRGGBB)");
        return static_cast<int>(v);
    }
    // Everything after the keyword, as written (titles have spaces).
    std::string Rest(const std::string& raw) const {
        // The search starts after the keyword, which is the first word, so leading blanks do not
        // matter. A statement with nothing after its keyword gives an empty string.
        const size_t start = raw.find_first_not_of(" \t", raw.find(words_[0]) + words_[0].size());
        return start == std::string::npos ? std::string() : raw.substr(start, raw.find_last_not_of(" \t\r") - start + 1);
    }
    // The limit counts the keyword: a statement with one value allows 2 words.
    void NoMoreThan(size_t n) const {
        if (words_.size() > n) Fail("unexpected '" + words_[n] + "'");
    }
    // Tests a single point, edges included. It knows nothing of a part's radius or width, so a
    // nail centred on the edge passes although its rim reaches beyond it.
    void OnField(float x, float z) const {
        if (std::fabs(x) > frame::HALF_WIDTH || z < frame::FIELD_BOTTOM_Z || z > frame::FIELD_TOP_Z)
            Fail("(" + Word(0) + ") lies off the field");
    }
    void Positive(float v, const char* what) const {
        if (!(v > 0.0f)) Fail(std::string(what) + " must be above 0");
    }

private:
    // Held by reference: the source string must outlive the reader.
    const std::string& source_;
    int line_;
    std::vector<std::string> words_;
};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

SmartBallTable ParseTable(const std::string& text, const std::string& source) {
    SmartBallTable table;
    table.source = source;
    // Gates and pockets share this one set, so a gate may not bear a pocket's name either.
    std::set<std::string> names;
    std::vector<std::pair<int, std::string>> gateUses;  // line, name
    // Runs parallel to table.gates: entry i is the line of gate i, for messages in the second
    // pass.
    std::vector<int> gateLines;
    bool hasTarget = false;

    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        const size_t hash = raw.find('#');
        const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::vector<std::string> words = Split(line);
        if (words.empty()) continue;
        // The reader gets its own copy of the words, so `words` and `key` stay usable below.
        const LineReader r(source, lineNo, words);
        const std::string& key = words[0];
        auto uniqueName = [&](const std::string& name) {
            if (!names.insert(name).second) r.Fail("the name '" + name + "' is used twice");
        };

        if (key == "title") {
            table.title = r.Rest(line);
        } else if (key == "about") {
            table.about = r.Rest(line);
        } else if (key == "target") {
            table.targetReturn = r.Number(1);
            // Both ends are excluded here, whereas a bounciness of exactly 0 or 1 is accepted.
            if (!(table.targetReturn > 0.0f && table.targetReturn < 1.0f)) r.Fail("a target return lies between 0 and 1");
            hasTarget = true;
            r.NoMoreThan(2);
        } else if (key == "bounce") {
            table.boundMax = r.Number(1);
            if (table.boundMax < 0.0f || table.boundMax > 1.0f) r.Fail("bounciness lies between 0 and 1");
            r.NoMoreThan(2);
        } else if (key == "angle") {
            table.startAngle = r.Number(1);
            r.NoMoreThan(2);
        } else if (key == "colors") {
            // The keyword plus whole pairs makes an odd number of words. Parts that are not named
            // keep their default colours.
            if (words.size() % 2 != 1) r.Fail("colors wants pairs of a part and RRGGBB");
            for (size_t i = 1; i + 1 < words.size(); i += 2) {
                const std::string& part = words[i];
                const int c = r.Color(i + 1);
                if (part == "board") table.colors.board = c;
                else if (part == "wall") table.colors.wall = c;
                else if (part == "nail") table.colors.nail = c;
                else if (part == "accent") table.colors.accent = c;
                else if (part == "sky") table.colors.sky = c;
                else r.Fail("no part '" + part + "' has a colour");
            }
        } else if (key == "nail") {
            TableNail n{r.Number(1), r.Number(2), r.NumberOr(3, 0.15f)};
            r.NoMoreThan(4);
            r.OnField(n.x, n.z);
            r.Positive(n.radius, "a nail's radius");
            table.nails.push_back(n);
        } else if (key == "row") {
            const float z = r.Number(1), x0 = r.Number(2), x1 = r.Number(3), step = r.Number(4);
            const float radius = r.NumberOr(5, 0.15f);
            r.NoMoreThan(6);
            r.Positive(step, "a row's step");
            r.Positive(radius, "a nail's radius");
            if (x1 < x0) r.Fail("a row runs from left to right");
            // From -4 to 4 in steps of 2 the quotient is 4, which gives 5 nails, both ends
            // included. The 1e-3 keeps the last nail when rounding leaves the quotient just under
            // a whole number. If the step does not fit, as from -4 to 5, the row ends at the last
            // nail before X1.
            const int count = static_cast<int>(std::floor((x1 - x0) / step + 1e-3f)) + 1;
            for (int i = 0; i < count; ++i) {
                TableNail n{x0 + step * static_cast<float>(i), z, radius};
                r.OnField(n.x, n.z);
                table.nails.push_back(n);
            }
        } else if (key == "wall") {
            TableWall w{r.Number(1), r.Number(2), r.Number(3), r.Number(4), r.NumberOr(5, 0.3f)};
            r.NoMoreThan(6);
            r.OnField(w.x0, w.z0);
            r.OnField(w.x1, w.z1);
            r.Positive(w.thickness, "a wall's thickness");
            if (std::hypot(w.x1 - w.x0, w.z1 - w.z0) < 0.05f) r.Fail("a wall needs two distinct ends");
            table.walls.push_back(w);
        } else if (key == "gate") {
            if (r.Word(2) != "on") r.Fail("write 'gate NAME on POCKET'");
            TableGate g{r.Word(1), r.Word(3)};
            r.NoMoreThan(4);
            uniqueName(g.name);
            table.gates.push_back(g);
            gateLines.push_back(lineNo);
        } else if (key == "pocket") {
            TablePocket p;
            p.name = r.Word(1);
            uniqueName(p.name);
            const std::optional<POCKET_TYPE> kind = PocketTypeFromName(r.Word(2));
            if (!kind) r.Fail("no pocket kind is called '" + r.Word(2) + "'");
            p.kind = *kind;
            p.x = r.Number(3);
            p.z = r.Number(4);
            p.width = r.Number(5);
            size_t i = 6;
            // The depth is optional: the word after the width is read as a depth unless it is
            // \"gates\", in which case the default stays.
            if (i < words.size() && words[i] != "gates") p.depth = r.Number(i++);
            if (i < words.size()) {
                if (words[i] != "gates") r.Fail("unexpected '" + words[i] + "'");
                if (i + 1 >= words.size()) r.Fail("'gates' wants at least one gate's name");
                // All words left on the line are gate names. Each is kept with its line number,
                // because the gate may be declared further down and can only be looked up at the
                // end.
                for (++i; i < words.size(); ++i) {
                    p.gates.push_back(words[i]);
                    gateUses.emplace_back(lineNo, words[i]);
                }
            }
            r.OnField(p.x, p.z);
            // The cup's floor must lie on the field too, not just its mouth.
            r.OnField(p.x, p.z - p.depth);
            r.Positive(p.width, "a pocket's width");
            // With a ball radius of 0.5 the narrowest mouth allowed is 1.1.
            if (p.width < 2.0f * frame::BALL_RADIUS + 0.1f) r.Fail("a pocket narrower than a ball catches nothing");
            if (p.depth < 2.0f) r.Fail("a pocket shallower than 2 lets a fast ball skip its count");
            table.pockets.push_back(std::move(p));
        } else if (key == "lamp") {
            TableLamp l{r.Number(1), r.Number(2), r.Number(3), r.Color(4)};
            r.NoMoreThan(5);
            r.OnField(l.x, l.z);
            r.Positive(l.radius, "a lamp's radius");
            table.lamps.push_back(l);
        } else {
            r.Fail("unknown statement '" + key + "'");
        }
    }

    if (!hasTarget) throw TableFileError(source + ": the table states no target return");
    if (table.pockets.empty()) throw TableFileError(source + ": a table without pockets pays nothing");
    for (size_t i = 0; i < table.gates.size(); ++i) {
        const TableGate& g = table.gates[i];
        const std::string at = source + ":" + std::to_string(gateLines[i]) + ": ";
        // Points into table.pockets, which no longer grows at this stage, so the pointer stays
        // valid.
        TablePocket* shut = nullptr;
        for (TablePocket& p : table.pockets)
            if (p.name == g.pocket) shut = &p;
        if (!shut) throw TableFileError(at + "no pocket is called '" + g.pocket + "'");
        if (!shut->shutBy.empty()) throw TableFileError(at + "pocket '" + g.pocket + "' has a gate already");
        // Set only after the test above, so a second gate naming the same pocket is refused and
        // the first one is not overwritten.
        shut->shutBy = g.name;
        // OnField saw the mouth before its gate was known. The gate lifts the right corner: a
        // mouth 2 wide at z = 36 reaches about 36.73, above the limit of 36.5.
        if (shut->z + GatedMouthRise(shut->width) > frame::FIELD_TOP_Z) throw TableFileError(at + "the gate reaches off the field");
    }
    for (const auto& [line, name] : gateUses) {
        bool found = false;
        for (const TableGate& g : table.gates) found = found || g.name == name;
        if (!found) throw TableFileError(source + ":" + std::to_string(line) + ": no gate is called '" + name + "'");
    }
    return table;
}

// The mouth slopes at 20 degrees, a rise of about 0.364 for each unit of width: 0.73 for a width
// of 2. FindNotches uses the same rise to place a gated pocket's right wall and its gate.
float GatedMouthRise(float width) { return width * std::tan(20.0f * 3.14159265f / 180.0f); }

}  // namespace game::smartball
