/*
 * Checks the nesting limit and the error text of parseJsonText on texts built at the limit, just
 * past it, and with brackets hidden in strings. A text that parses must dump the same as one read
 * directly by nlohmann::json. A text that fails must give no value and an error containing the
 * expected words.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/JsonText.h"

namespace {
std::string nested(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }
// For 2 levels the text is {"a": {"a": 1}}, so records are counted as well as lists.
std::string nestedRecords(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    text += "1";
    for (int i = 0; i < levels; ++i) text += "}";
    return text;
}
}  // namespace

// Brackets inside strings do not nest, a quote after a backslash does not end a string, and
// a syntax error met before the deep part is the one told.
TEST(JsonText, DepthIsCountedOnTheBracketsTheParserSees) {
    const std::string tooDeep = "arrays and objects nested more than 64 deep";
    // The two "deep after" cases put kMaxJsonDepth lists inside one record, one level too many. A
    // scan that misread the escape would take those lists for string content and miss the depth.
    // In the typo case the 1 stands in column 6, where a colon was due.
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // empty: parses
    } cases[] = {
        {"lists at the limit", nested(kMaxJsonDepth), ""},
        {"lists one past the limit", nested(kMaxJsonDepth + 1), tooDeep},
        {"records one past the limit", nestedRecords(kMaxJsonDepth + 1), tooDeep},
        {"brackets in a string", "{\"s\": \"" + std::string(100, '[') + "\"}", ""},
        {"brackets after an escaped quote", "{\"s\": \"\\\"" + std::string(100, '{') + "\"}", ""},
        {"deep after an escaped quote", "{\"s\": \"a\\\"\", \"t\": " + nested(kMaxJsonDepth) + "}", tooDeep},
        {"deep after an escaped backslash", "{\"s\": \"a\\\\\", \"t\": " + nested(kMaxJsonDepth) + "}", tooDeep},
        {"a typo before the deep part", "{\"s\" 1, \"t\": " + nested(100) + "}",
         "line 1, column 6: syntax error while parsing object separator"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto root = parseJsonText(c.text, error);
        if (c.error.empty()) {
            ASSERT_TRUE(root.has_value()) << c.what << ": " << error;
            EXPECT_EQ(root->dump(), nlohmann::json::parse(c.text).dump()) << c.what;
        } else {
            EXPECT_FALSE(root.has_value()) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
    }
}
