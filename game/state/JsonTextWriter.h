#pragma once
// A small streaming JSON writer that writes floats as their shortest single-precision text.
// nlohmann::json keeps numbers as double and would print 0.1f as 0.10000000149011612.

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Writes compact JSON text token by token. The caller keeps objects and arrays balanced.
class JsonTextWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// The key of the next value inside an object.
    void Key(std::string_view name);
    void Int(long long value);
    void Bool(bool value);
    /// Shortest text that reads back to the same float; -0 as "-0.0" so that it stays a float.
    /// A NaN or infinity has no JSON form: writes null and returns false.
    bool Float(float value);
    /// UTF-8 text; invalid byte sequences become U+FFFD.
    void String(std::string_view value);
    void Null();
    /// A line break and `indent` spaces before the next value, key or closing bracket (after any
    /// comma), for files people read and diff.
    void Newline(int indent);

    /// Empties the writer for a new document, keeping its buffers: a writer reused for every save
    /// stops allocating once its buffer has grown to the size of the text.
    void Reset();

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

    /// The text Float writes for a finite `value`.
    static std::string FormatFloat(float value);

private:
    void BeforeValue();
    void FlushNewline();
    void AppendQuoted(std::string_view value);
    void Open(char bracket);
    void Close(char bracket);

    std::string out_;
    std::vector<bool> needComma_;  // one per open object or array
    bool afterKey_ = false;
    int pendingIndent_ = -1;  // a requested line break not yet written
};

}  // namespace game
