#pragma once

#include <cstdlib>
#include <string>

/// Where a test leaves a file to be looked at: `dir` unless the runner names a folder of its own
/// in TEST_OUTPUT_DIR (two runs of one program side by side must not write the same file).
inline std::string TestOutputPath(const std::string& dir, const std::string& file) {
    const char* own = std::getenv("TEST_OUTPUT_DIR");
    return (own && *own ? std::string(own) : dir) + "/" + file;
}
