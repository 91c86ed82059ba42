#pragma once
// Reads UTF-8 CSV text as spreadsheets save it: comma separators, cells in double quotes may hold
// commas, line breaks and doubled quotes (""), LF or CRLF line ends, an optional byte-order mark.

#include <string>
#include <string_view>
#include <vector>

namespace tableimport {

/// One CSV record and the line it starts on (1-based).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> cells;
};

/// Strict CSV parsing: a malformed text is an error, never a guess.
class CsvReader {
public:
    /// Splits `text` into records; lines that are empty or hold only commas are skipped before the
    /// first record and after the last. Returns false with `error` ("line 4: ...") for invalid UTF-8,
    /// a quote inside an unquoted cell, text after a closing quote, a quote left open, or a blank
    /// line between records.
    static bool Parse(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

    /// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValidUtf8(std::string_view text, size_t* badOffset = nullptr);
};

}  // namespace tableimport
