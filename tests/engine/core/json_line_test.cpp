/*
 * Checks the JSON reader on single lines: fields keep their order, typed getters fall back to a
 * default when a field has the wrong kind, and malformed text makes `Parse` return false.
 */
#include "engine/core/json_line.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng::json {
namespace {

TEST(JsonLine, ReadsAnEventLineWithItsFieldsInOrder) {
    Value v;
    ASSERT_TRUE(Parse(R"({"step":18,"time":0.36,"type":"coin.dropped","x":-1.097228646,"ok":true,"n":null})", v));
    ASSERT_EQ(v.kind, Value::Kind::Object);
    ASSERT_EQ(v.fields.size(), 6u);
    EXPECT_EQ(v.fields[2].first, "type");
    EXPECT_EQ(v.IntOr("step", 0), 18);
    EXPECT_EQ(v.StringOr("type", ""), "coin.dropped");
    EXPECT_DOUBLE_EQ(v.NumberOr("x", 0.0), -1.097228646);
    EXPECT_EQ(v.IntOr("ok", 0), 1);
    // A field holding null is found and has a kind of its own, whereas an absent field gives a
    // null pointer.
    EXPECT_EQ(v.Find("n")->kind, Value::Kind::Null);
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_EQ(v.IntOr("type", -7), -7);  // a string is not a number
}

TEST(JsonLine, NumbersKeepTheirTextSoFloatsReadBackToTheSameBits) {
    const float f = 0.0166666675f;
    Value v;
    ASSERT_TRUE(Parse(R"({"dt":0.0166666675,"big":9007199254740993})", v));
    // Reading the float straight from the text avoids rounding twice, first to double and then to
    // float.
    EXPECT_EQ(std::strtof(v.Find("dt")->text.c_str(), nullptr), f);
    // Whole numbers beyond a double's exact range are read from the text.
    EXPECT_EQ(v.IntOr("big", 0), 9007199254740993LL);
}

TEST(JsonLine, StringsUnescapeAndNest) {
    Value v;
    ASSERT_TRUE(Parse(R"({"s":"a\"b\\c\n\u0001","in":{"keys":[0,2]}})", v));
    EXPECT_EQ(v.StringOr("s", ""), std::string("a\"b\\c\n\x01"));
    const Value* keys = v.Find("in")->Find("keys");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->items.size(), 2u);
    EXPECT_EQ(keys->items[1].number, 2.0);
}

TEST(JsonLine, BrokenLinesAreRefused) {
    for (const char* bad : {"", "{", R"({"a":1,})", R"({"a" 1})", R"({"a":1} x)", R"({"a":"open)", R"({"a":tru})",
                            R"({"a":"\q"})", R"([1,2)", "{\"a\":1}{\"b\":2}"}) {
        Value v;
        EXPECT_FALSE(Parse(bad, v)) << bad;
    }
    // Deep nesting is refused rather than followed down the stack.
    std::string deep(200, '[');
    // The brackets balance, so only a limit on depth can refuse this text.
    deep += std::string(200, ']');
    Value v;
    EXPECT_FALSE(Parse(deep, v));
}

}  // namespace
}  // namespace eng::json
