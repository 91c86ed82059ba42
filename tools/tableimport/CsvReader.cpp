#include "CsvReader.h"

namespace tableimport {

namespace {

int LineAt(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

bool IsBlankRecord(const CsvRecord& record) {
    for (const std::string& cell : record.cells)
        if (!cell.empty()) return false;
    return true;
}

// The cell-by-cell state machine; `at` walks the text once.
class Parser {
public:
    Parser(std::string_view text, std::vector<CsvRecord>& records) : text_(text), records_(records) {}

    bool Run(std::string& error) {
        StartRecord();
        while (at_ < text_.size()) {
            if (!ReadCell(error)) return false;
            if (at_ >= text_.size()) break;
            const char c = text_[at_];
            if (c == ',') {
                ++at_;
                current_.cells.emplace_back();
                if (at_ == text_.size()) break;
                continue;
            }
            // A line end: CRLF or LF.
            if (c == '\r' && !(at_ + 1 < text_.size() && text_[at_ + 1] == '\n')) {
                error = "line " + std::to_string(line_) + ": a carriage return without a line feed";
                return false;
            }
            at_ += (c == '\r') ? 2 : 1;
            ++line_;
            FinishRecord();
            StartRecord();
        }
        FinishRecord();
        return true;
    }

private:
    void StartRecord() { current_ = CsvRecord{line_, {std::string()}}; }
    void FinishRecord() {
        if (IsBlankRecord(current_)) {
            if (!records_.empty() && blankAfterContent_ == 0) blankAfterContent_ = current_.line;
        } else {
            if (blankAfterContent_ != 0 && blankInside_ == 0) blankInside_ = blankAfterContent_;
            records_.push_back(std::move(current_));
        }
        current_ = CsvRecord{};
    }

public:
    /// The first blank line that has records after it, or 0.
    int blankInside() const { return blankInside_; }

private:
    // Reads one cell into the last cell of the record and stops at ',', a line end or the end.
    bool ReadCell(std::string& error) {
        std::string& cell = current_.cells.back();
        if (at_ < text_.size() && text_[at_] == '"') return ReadQuoted(cell, error);
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ',' || c == '\n') return true;
            if (c == '\r') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') return true;
                error = "line " + std::to_string(line_) + ": a carriage return without a line feed";
                return false;
            }
            if (c == '"') {
                error = "line " + std::to_string(line_) + ": a quote inside a cell that does not start with one";
                return false;
            }
            cell += c;
            ++at_;
        }
        return true;
    }

    bool ReadQuoted(std::string& cell, std::string& error) {
        const int startLine = line_;
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    cell += '"';
                    ++at_;
                    continue;
                }
                if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_[at_] != '\r') {
                    error = "line " + std::to_string(line_) + ": text after the closing quote of a cell";
                    return false;
                }
                return true;
            }
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') continue;  // CRLF in a cell reads as LF
            if (c == '\n') ++line_;
            cell += c;
        }
        error = "line " + std::to_string(startLine) + ": a quoted cell is never closed";
        return false;
    }

    std::string_view text_;
    std::vector<CsvRecord>& records_;
    CsvRecord current_;
    size_t at_ = 0;
    int line_ = 1;
    int blankAfterContent_ = 0, blankInside_ = 0;
};

}  // namespace

bool CsvReader::IsValidUtf8(std::string_view text, size_t* badOffset) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t min = 0, c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
            c = lead & 0x07;
        }
        bool ok = length != 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        ok = ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!ok) {
            if (badOffset) *badOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

bool CsvReader::Parse(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    size_t bad = 0;
    if (!IsValidUtf8(text, &bad)) {
        error = "line " + std::to_string(LineAt(text, bad)) + ": the text is not UTF-8 (save the table as CSV UTF-8)";
        return false;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRecord> parsed;
    Parser parser(text, parsed);
    if (!parser.Run(error)) return false;
    // Rows are numbered by position, and saves refer to items by that number: a blank row inside
    // the table would silently renumber everything after it.
    if (parser.blankInside() != 0) {
        error = "line " + std::to_string(parser.blankInside()) +
                ": a blank row inside the table (it would shift the numbers of the rows after it); delete it";
        return false;
    }
    records = std::move(parsed);
    return true;
}

}  // namespace tableimport
