// JSON: reading regardless of layout and key order, reads that don't fit the kind, parse
// errors, and the byte-exact compact writer.
#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"

using namespace engine;

namespace {

TEST(Json, ReadsRecordsWhateverTheLayoutAndKeyOrder) {
  const char* compact = R"([{"ID":1,"BittiA":false,"BittiB":true,"BittiC":false}])";
  // The same record with its keys shuffled and with spaces, tabs and line ends around the tokens.
  const char* loose = "\n [ {\t\"BittiC\" : false ,\r\n \"BittiB\":true, \"ID\" : 1,\"BittiA\":false } ]  ";
  for (const char* text : {compact, loose}) {
    SCOPED_TRACE(text);
    const JsonValue v = ParseJson(text);
    ASSERT_TRUE(v.isArray()) << v.errorMessage();
    ASSERT_EQ(v.size(), 1u);
    const JsonValue& record = v[0];
    EXPECT_TRUE(record.isObject());
    EXPECT_EQ(record.size(), 4u);
    EXPECT_EQ(record["ID"].asInt(), 1);
    // The fallback is true, so false can only have come from the stored value.
    EXPECT_FALSE(record["BittiA"].asBool(true));
    EXPECT_TRUE(record["BittiB"].asBool());
    EXPECT_TRUE(record.contains("BittiC"));
  }
}

TEST(Json, ValuesOfAnotherKindReadAsTheFallback) {
  const JsonValue v = ParseJson(
      R"({"int":7,"big":-9007199254740993,"float":2.5,"text":"Çiçek","yes":true,"none":null,"list":[1,"a"]})");
  ASSERT_TRUE(v.isObject()) << v.errorMessage();
  // This is -(2^53 + 1), which a double can't hold; a reader passing integers through floating
  // point would give -9007199254740992.
  EXPECT_EQ(v["big"].asInt(), -9007199254740993);  // integers stay exact
  EXPECT_DOUBLE_EQ(v["int"].asFloat(), 7.0);       // integers read as floats...
  EXPECT_EQ(v["float"].asInt(-1), -1);             // ...but floats are not integers
  EXPECT_TRUE(v["float"].isNumber());
  EXPECT_FALSE(v["float"].isInteger());
  EXPECT_EQ(v["text"].asString(), "Çiçek");
  EXPECT_EQ(v["text"].asInt(5), 5);
  EXPECT_EQ(v["int"].asString("fallback"), "fallback");
  EXPECT_EQ(v["yes"].asInt(3), 3);
  EXPECT_TRUE(v["none"].isNull());
  EXPECT_TRUE(v["absent"].isNull());
  EXPECT_EQ(v["list"][1].asString(), "a");
  EXPECT_TRUE(v["list"][2].isNull());    // past the end
  EXPECT_TRUE(v["list"]["key"].isNull());  // a key into an array
  EXPECT_TRUE(v[0].isNull());            // an index into an object
  EXPECT_EQ(v["text"].size(), 0u);
  EXPECT_EQ(ParseJson(R"({"k":1,"k":2})")["k"].asInt(), 2);  // the last of repeated keys
}

TEST(Json, BrokenTextGivesAnErrorValueWithTheParsersMessage) {
  // The list covers an empty text, an unclosed array, a trailing comma, a missing colon, text
  // after the value, a bare address and a byte that isn't valid UTF-8.
  for (const char* text : {"", "[", R"([{"ID":1,}])", "{\"a\" 1}", "[1] 2", "http://example.org/", "\"\xff\""}) {
    SCOPED_TRACE(text);
    const JsonValue v = ParseJson(text);
    EXPECT_TRUE(v.isError());
    EXPECT_NE(v.errorMessage().find("parse error"), std::string::npos) << v.errorMessage();
    EXPECT_EQ(v.size(), 0u);
    // Indexing an error value gives null at each step, so a chain of reads needs no check in
    // between.
    EXPECT_TRUE(v[0]["ID"].isNull());
  }
  // Depth has its own limit and message, without the parser's "parse error" wording; 100000 open
  // brackets go far past 512 levels.
  const JsonValue deep = ParseJson(std::string(100000, '['));
  EXPECT_TRUE(deep.isError());
  EXPECT_EQ(deep.errorMessage(), "nesting deeper than 512 levels");
}

TEST(Json, WriterIsCompactAndKeepsKeysInInsertionOrder) {
  JsonValue records = JsonValue::Array();
  for (int id = 1; id <= 2; ++id) {
    // Only the second record has BittiA true, so a writer that mixed up the records would be
    // noticed.
    records.Add(JsonValue::Object().Set("ID", id).Set("BittiA", id == 2).Set("BittiB", false).Set("BittiC", false));
  }
  EXPECT_EQ(WriteJson(records),
            R"([{"ID":1,"BittiA":false,"BittiB":false,"BittiC":false},)"
            R"({"ID":2,"BittiA":true,"BittiB":false,"BittiC":false}])");

  // Setting an existing key keeps its place.
  records = JsonValue::Array().Add(JsonValue::Object().Set("b", 1).Set("a", 2).Set("b", 3));
  EXPECT_EQ(WriteJson(records), R"([{"b":3,"a":2}])");

  // The tab in the input comes out as a backslash and a t, the quote and the backslash are
  // escaped, and é is written as it is.
  EXPECT_EQ(WriteJson(JsonValue::Object()
                          .Set("s", "quote \" slash \\ tab \t é")
                          .Set("f", 0.5)
                          .Set("n", nullptr)
                          .Set("e", JsonValue::Array())),
            R"({"s":"quote \" slash \\ tab \t é","f":0.5,"n":null,"e":[]})");
}

TEST(Json, ParsedValuesWriteBackInTheirOwnOrder) {
  const char* text = R"([{"UygulamaID":1,"UygulamaAdi":"Boya","ResimURL":"http://h/r.png","Extra":[1.25,null]}])";
  const JsonValue v = ParseJson(text);
  // The text is already compact, which is what makes a byte-for-byte comparison possible.
  EXPECT_EQ(WriteJson(v), text);
  EXPECT_EQ(ParseJson(WriteJson(v)), v);
  // z comes before a here, so a store that sorted its keys would fail.
  EXPECT_EQ(WriteJson(ParseJson("{ \"z\" : 1 , \"a\" : [ ] }")), R"({"z":1,"a":[]})");
}

}  // namespace
