/*
 * Turns one lab run into a single line of JSON and back. Writing chains keys onto a small object
 * builder; reading checks the syntax, the version and the seed before it replaces the caller's
 * run, then looks each key up by name. The two sides share nothing but the key names, and a
 * missing key silently becomes a default, so a field added or renamed on one side has to be
 * changed on the other as well.
 */
#include "game/lab/run_result.hpp"

#include <cstdio>

#include "engine/core/json_line.hpp"

namespace game::lab {
namespace {

// Puts a backslash before quotes and backslashes and drops control characters. The cast matters
// where char is signed: bytes from 0x80 up, as in UTF-8 text, would be negative there and be
// dropped too.
std::string Quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) q += c;
    }
    return q + "\"";
}

// Seventeen significant digits are enough for a double to read back as exactly the same value, so
// a report made from result files matches one made from the tallies directly.
std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Builds one JSON object as text. The text starts as the opening brace, so a length above 1 means
// a field is already there and a comma is due. Done returns a closed copy and leaves the builder's
// text open.
class Writer {
public:
    // The value is inserted as it stands and must already be valid JSON; that is how arrays,
    // objects and bare numbers go through the same method.
    Writer& Field(const char* key, const std::string& jsonValue) {
        text_ += (text_.size() > 1 ? "," : "") + Quoted(key) + ":" + jsonValue;
        return *this;
    }
    Writer& Int(const char* key, int64_t v) { return Field(key, std::to_string(v)); }
    Writer& Num(const char* key, double v) { return Field(key, Number(v)); }
    template <typename T, typename F>
    Writer& List(const char* key, const std::vector<T>& items, F&& each) {
        std::string a = "[";
        for (size_t i = 0; i < items.size(); ++i) a += (i ? "," : "") + each(items[i]);
        return Field(key, a + "]");
    }
    template <typename T>
    Writer& Counts(const char* key, const std::map<std::string, T>& counts) {
        std::string o = "{";
        // The map is sorted by name, so equal tallies give equal text. Counts pass through a
        // double, which is exact up to 2^53.
        for (const auto& [name, n] : counts) o += (o.size() > 1 ? "," : "") + Quoted(name) + ":" + Number(static_cast<double>(n));
        return Field(key, o + "}");
    }
    std::string Done() { return text_ + "}"; }

private:
    std::string text_ = "{";
};

// List deduces its callable's type, which it cannot do from the overloaded std::to_string, so the
// integer overload gets a name of its own.
std::string IntText(int64_t v) { return std::to_string(v); }

// A null pointer, as for a missing key, or a value that is no array gives an empty list, so the
// caller can pass the result of Find unchecked. Numbers and Counts do the same.
std::vector<int64_t> Ints(const eng::json::Value* v) {
    std::vector<int64_t> out;
    if (v && v->kind == eng::json::Value::Kind::Array)
        for (const eng::json::Value& item : v->items) out.push_back(static_cast<int64_t>(item.number));
    return out;
}

std::vector<double> Numbers(const eng::json::Value* v) {
    std::vector<double> out;
    if (v && v->kind == eng::json::Value::Kind::Array)
        for (const eng::json::Value& item : v->items) out.push_back(item.number);
    return out;
}

template <typename T>
std::map<std::string, T> Counts(const eng::json::Value* v) {
    std::map<std::string, T> out;
    if (v && v->kind == eng::json::Value::Kind::Object)
        for (const auto& [name, n] : v->fields) out[name] = static_cast<T>(n.number);
    return out;
}

}  // namespace

std::string RunResultJson(const LabRun& run) {
    const RunTally& t = run.tally;
    Writer w;
    // The seed goes through Field rather than Int because it is unsigned: Int takes an int64_t,
    // and a seed of 2^63 or more would be written as negative.
    w.Int("version", RUN_RESULT_VERSION).Field("seed", std::to_string(run.seed)).Num("gameSeconds", t.gameSeconds);
    w.Int("dropped", t.dropped).Int("payoutCoins", t.payoutCoins).Int("jackpotCoins", t.jackpotCoins);
    w.Int("credited", t.credited).Counts("lostBy", t.lostBy).Int("removed", t.removed).Int("escaped", t.escaped);
    w.Int("startBalance", t.startBalance).Int("finalBalance", t.finalBalance).Int("lowestBalance", t.lowestBalance);
    w.Int("refills", t.refills).Int("lastOwed", t.lastOwed);
    // List takes vectors, so the fixed-size counters are copied into one; their position in the
    // array is the outcome's number.
    w.List("drawsByOutcome", std::vector<int64_t>(t.drawsByOutcome.begin(), t.drawsByOutcome.end()), IntText);
    w.List("drawsByMode", std::vector<int64_t>(t.drawsByMode.begin(), t.drawsByMode.end()), IntText);
    w.Int("drawCoins", t.drawCoins).Int("stocks", t.stocks).Int("fevers", t.fevers);
    w.Int("feverExtensions", t.feverExtensions).Int("specialModes", t.specialModes);
    w.Int("goalBonusPrizes", t.goalBonusPrizes).Int("ballsPaid", t.ballsPaid).Int("ballsFell", t.ballsFell);
    w.Counts("lotteriesQueued", t.lotteriesQueued).Counts("lotteriesRun", t.lotteriesRun);
    w.Int("lotteriesSkipped", t.lotteriesSkipped).Int("jackpots", t.jackpots);
    w.Int("jackpotAmount", t.jackpotAmount).Int("jackpotLargest", t.jackpotLargest);
    w.List("jackpotTimes", t.jackpotTimes, Number).List("lotteryTimes", t.lotteryTimes, Number);
    w.List("balanceByMinute", t.balanceByMinute, IntText);
    w.List("droppedBySlice", t.droppedBySlice, IntText).List("creditedBySlice", t.creditedBySlice, IntText);
    // Awards as [time, coins, source] triples: a run of hours holds thousands.
    w.List("awards", t.awards, [](const Award& a) {
        // The source is stored as its enum number, so renumbering AwardSource changes what
        // existing files mean and calls for a new RUN_RESULT_VERSION.
        return "[" + Number(a.time) + "," + std::to_string(a.coins) + "," + std::to_string(static_cast<int>(a.source)) + "]";
    });
    w.Counts("frozenSeconds", t.frozenSeconds).Counts("lotteriesEnded", t.lotteriesEnded);
    w.Counts("lotteriesPaidNothing", t.lotteriesPaidNothing);
    w.List("ballSeconds", t.ballSeconds, Number).List("ballSecondsUnfinished", t.ballSecondsUnfinished, Number);
    return w.Done() + "\n";
}

// On false the run must not be used: a failure in the first checks leaves it as it was, but a
// malformed award is found only after it has been reset and partly filled.
bool ParseRunResult(const std::string& text, LabRun& run) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    eng::json::Value v;
    if (!eng::json::Parse(line, v) || v.kind != eng::json::Value::Kind::Object) return false;
    // A file without a version reads as -1 and is turned away like one of another version.
    if (v.IntOr("version", -1) != RUN_RESULT_VERSION) return false;
    const eng::json::Value* seed = v.Find("seed");
    if (!seed || seed->kind != eng::json::Value::Kind::Number) return false;
    run = LabRun{};
    // Read from the number's text, since a double holds only 53 bits: 9007199254740993 would come
    // back as 9007199254740992 and name a different run.
    run.seed = std::stoull(seed->text);
    RunTally& t = run.tally;
    t.gameSeconds = v.NumberOr("gameSeconds", 0.0);
    t.dropped = v.IntOr("dropped", 0);
    t.payoutCoins = v.IntOr("payoutCoins", 0);
    t.jackpotCoins = v.IntOr("jackpotCoins", 0);
    t.credited = v.IntOr("credited", 0);
    t.lostBy = Counts<int64_t>(v.Find("lostBy"));
    t.removed = v.IntOr("removed", 0);
    t.escaped = v.IntOr("escaped", 0);
    // For the three balances -1 means that none was seen; zero would be a real balance and would
    // make DriftPerHour compute a drift from it.
    t.startBalance = v.IntOr("startBalance", -1);
    t.finalBalance = v.IntOr("finalBalance", -1);
    t.lowestBalance = v.IntOr("lowestBalance", -1);
    t.refills = v.IntOr("refills", 0);
    t.lastOwed = v.IntOr("lastOwed", 0);
    const std::vector<int64_t> outcomes = Ints(v.Find("drawsByOutcome"));
    // Bounded by both lengths: surplus entries in the file are ignored, and counters the file
    // lacks keep their defaults.
    for (size_t i = 0; i < outcomes.size() && i < t.drawsByOutcome.size(); ++i) t.drawsByOutcome[i] = outcomes[i];
    const std::vector<int64_t> modes = Ints(v.Find("drawsByMode"));
    for (size_t i = 0; i < modes.size() && i < t.drawsByMode.size(); ++i) t.drawsByMode[i] = modes[i];
    t.drawCoins = v.IntOr("drawCoins", 0);
    t.stocks = v.IntOr("stocks", 0);
    t.fevers = v.IntOr("fevers", 0);
    t.feverExtensions = v.IntOr("feverExtensions", 0);
    t.specialModes = v.IntOr("specialModes", 0);
    t.goalBonusPrizes = v.IntOr("goalBonusPrizes", 0);
    t.ballsPaid = v.IntOr("ballsPaid", 0);
    t.ballsFell = v.IntOr("ballsFell", 0);
    t.lotteriesQueued = Counts<int64_t>(v.Find("lotteriesQueued"));
    t.lotteriesRun = Counts<int64_t>(v.Find("lotteriesRun"));
    t.lotteriesSkipped = v.IntOr("lotteriesSkipped", 0);
    t.jackpots = v.IntOr("jackpots", 0);
    t.jackpotAmount = v.IntOr("jackpotAmount", 0);
    t.jackpotLargest = v.IntOr("jackpotLargest", 0);
    t.jackpotTimes = Numbers(v.Find("jackpotTimes"));
    t.lotteryTimes = Numbers(v.Find("lotteryTimes"));
    t.balanceByMinute = Ints(v.Find("balanceByMinute"));
    t.droppedBySlice = Ints(v.Find("droppedBySlice"));
    t.creditedBySlice = Ints(v.Find("creditedBySlice"));
    if (const eng::json::Value* awards = v.Find("awards"); awards && awards->kind == eng::json::Value::Kind::Array)
        for (const eng::json::Value& a : awards->items) {
            if (a.kind != eng::json::Value::Kind::Array || a.items.size() != 3) return false;
            const int source = static_cast<int>(a.items[2].number);
            // DesignSections uses the source as an index into vectors of AWARD_SOURCES elements,
            // so a number outside that range must not get through.
            if (source < 0 || source >= AWARD_SOURCES) return false;
            t.awards.push_back({a.items[0].number, static_cast<int64_t>(a.items[1].number), static_cast<AwardSource>(source)});
        }
    // Seconds are fractional, hence double here, while the two maps after it hold whole counts.
    t.frozenSeconds = Counts<double>(v.Find("frozenSeconds"));
    t.lotteriesEnded = Counts<int64_t>(v.Find("lotteriesEnded"));
    t.lotteriesPaidNothing = Counts<int64_t>(v.Find("lotteriesPaidNothing"));
    t.ballSeconds = Numbers(v.Find("ballSeconds"));
    t.ballSecondsUnfinished = Numbers(v.Find("ballSecondsUnfinished"));
    return true;
}

}  // namespace game::lab
