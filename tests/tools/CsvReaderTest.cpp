// CSV as spreadsheets save it, and the malformed texts that must stop the import.

#include <gtest/gtest.h>

#include "CsvReader.h"

using tableimport::CsvReader;
using tableimport::CsvRecord;

namespace {

std::vector<CsvRecord> ParseOk(std::string_view text) {
    std::vector<CsvRecord> records;
    std::string error;
    EXPECT_TRUE(CsvReader::Parse(text, records, error)) << error;
    return records;
}

TEST(CsvReader, QuotedCellsHoldCommasQuotesAndLineBreaks) {
    auto records = ParseOk(
        "\xEF\xBB\xBF"
        "a,b,c\r\n"
        "\"x, y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n"
        "1,,3,\n"
        "last,row,end\n"
        "\n"
        ",,\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].cells, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(records[1].cells, (std::vector<std::string>{"x, y", "say \"hi\"", "two\nlines"}));
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].cells, (std::vector<std::string>{"1", "", "3", ""}));
    EXPECT_EQ(records[2].line, 4);
    EXPECT_EQ(records[3].cells, (std::vector<std::string>{"last", "row", "end"}));
    EXPECT_EQ(records[3].line, 5);  // the trailing blank line and line of commas are no records
}

TEST(CsvReader, KeepsChineseTextAndSpacesAsTheyAre) {
    auto records = ParseOk("名字,描述\n 复活券 ,死亡后复活，一次。\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].cells, (std::vector<std::string>{" 复活券 ", "死亡后复活，一次。"}));
}

TEST(CsvReader, MalformedTextIsAnErrorWithItsLine) {
    struct Case {
        const char* text;
        const char* linePrefix;
    } cases[] = {
        {"a,b\n\"open,b\nc,d\n", "line 2:"},    {"a,b\n\"x\"y,b\n", "line 2:"},   {"a,b\nx\"y,b\n", "line 2:"},
        {"a,b\nc,d\re,f\n", "line 2:"},         {"a,b\nc,\xE7\x8C\n", "line 2:"},  // cut-off UTF-8 sequence
        {"a,b\nc,\xC0\xAF\n", "line 2:"},                                          // overlong form
        {"a\nb\nc\n\xED\xA0\x80\n", "line 4:"},                                    // a surrogate
        {"a,b\nc,d\n,\ne,f\n", "line 3:"},  // a blank row inside the table would renumber the rows after it
    };
    for (const Case& c : cases) {
        std::vector<CsvRecord> records;
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(c.text, records, error)) << c.text;
        EXPECT_EQ(error.rfind(c.linePrefix, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(records.empty());
    }
}

}  // namespace
