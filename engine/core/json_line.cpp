/*
 * Parses one line of JSON into a tree of Value objects and offers typed lookups on the result.
 * Parse resets the output and runs a recursive-descent Reader, which moves one cursor forward and
 * returns false up the whole call chain at the first malformed character. Nested values are parsed
 * in place inside their parent, so a failed parse can leave a partly filled tree. In the lookups,
 * a missing field or one of an unsuitable kind gives the caller's fallback.
 */
#include "engine/core/json_line.hpp"

#include <cctype>
#include <cstdlib>

namespace eng::json {
namespace {

// Holds only a view of the text, so the characters must outlive the Reader. A Value passed in to
// be filled must be freshly constructed, since the literals "false" and "null" rely on its
// defaults.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool Document(Value& out) {
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        // Anything but whitespace left after the value, such as a second object on the line, fails
        // the parse.
        return i_ == s_.size();
    }

private:
    // Bounds the recursion and so the stack: the outermost value has depth 0, and a value at depth
    // 33 is refused.
    static constexpr int kMaxDepth = 32;

    void SkipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    }
    bool Eat(char c) {
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Matches a prefix only: in "nullx" the x is left over, and the delimiter or end check that
    // follows rejects it.
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    bool ParseValue(Value& v, int depth) {
        if (depth > kMaxDepth) return false;
        SkipSpace();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') return ParseObject(v, depth);
        if (c == '[') return ParseArray(v, depth);
        if (c == '"') {
            v.kind = Value::Kind::String;
            return ParseString(v.text);
        }
        if (Word("true")) {
            v.kind = Value::Kind::Bool;
            v.boolean = true;
            return true;
        }
        if (Word("false")) {
            v.kind = Value::Kind::Bool;
            return true;
        }
        if (Word("null")) return true;
        return ParseNumber(v);
    }

    // Gathers every character that could belong to a number and lets strtod judge the result:
    // "1-2" is gathered whole, strtod stops after the 1, and not reaching the end fails it.
    bool ParseNumber(Value& v) {
        const size_t start = i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' || s_[i_] == '+' ||
                                  s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
            ++i_;
        if (i_ == start) return false;
        v.kind = Value::Kind::Number;
        v.text = std::string(s_.substr(start, i_ - start));
        char* end = nullptr;
        v.number = std::strtod(v.text.c_str(), &end);
        return end == v.text.c_str() + v.text.size();
    }

    bool ParseString(std::string& out) {
        if (!Eat('"')) return false;
        out.clear();
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) return false;
                    const std::string hex(s_.substr(i_, 4));
                    char* end = nullptr;
                    const long code = std::strtol(hex.c_str(), &end, 16);
                    if (end != hex.c_str() + 4) return false;
                    i_ += 4;
                    // The writers escape control characters only; anything wider is kept as UTF-8.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        // Two bytes: U+00E9 gives 0xC3, then 0xA9.
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    bool ParseArray(Value& v, int depth) {
        v.kind = Value::Kind::Array;
        Eat('[');
        if (Eat(']')) return true;
        // A comma must be followed by another value, so "[1,]" fails: ParseValue meets the ']' and
        // finds no number there.
        do {
            v.items.emplace_back();
            if (!ParseValue(v.items.back(), depth + 1)) return false;
        } while (Eat(','));
        return Eat(']');
    }

    bool ParseObject(Value& v, int depth) {
        v.kind = Value::Kind::Object;
        Eat('{');
        if (Eat('}')) return true;
        do {
            SkipSpace();
            std::string key;
            if (!ParseString(key) || !Eat(':')) return false;
            v.fields.emplace_back(std::move(key), Value{});
            if (!ParseValue(v.fields.back().second, depth + 1)) return false;
        } while (Eat(','));
        return Eat('}');
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

const Value* Value::Find(std::string_view key) const {
    // Fields are scanned in file order, so the first of a repeated key wins. A Value that is not
    // an object has no fields and gives null.
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

double Value::NumberOr(std::string_view key, double fallback) const {
    const Value* v = Find(key);
    return v && v->kind == Kind::Number ? v->number : fallback;
}

// Reads the number's text rather than its double, so integers above 2^53 stay exact. Text that
// strtoll does not consume whole falls back to the double: "1e3" gives 1000, and "2.7" is cut to
// 2. Booleans count as 1 or 0.
int64_t Value::IntOr(std::string_view key, int64_t fallback) const {
    const Value* v = Find(key);
    if (!v) return fallback;
    if (v->kind == Kind::Bool) return v->boolean ? 1 : 0;
    if (v->kind != Kind::Number) return fallback;
    char* end = nullptr;
    const long long whole = std::strtoll(v->text.c_str(), &end, 10);
    if (end == v->text.c_str() + v->text.size()) return whole;
    return static_cast<int64_t>(v->number);
}

std::string Value::StringOr(std::string_view key, std::string fallback) const {
    const Value* v = Find(key);
    return v && v->kind == Kind::String ? v->text : fallback;
}

bool Parse(std::string_view line, Value& out) {
    out = Value{};
    return Reader(line).Document(out);
}

}  // namespace eng::json
