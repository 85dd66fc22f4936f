#pragma once

#include "generator/list_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the list file's tests on every platform read, write and catch.
namespace file_bytes {

inline std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWhole(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// The message SaveNumberList raised, or "" when it returned normally.
inline std::string SaveError(const std::string& path, const std::vector<std::string>& numbers)
{
    try {
        belmira::SaveNumberList(path, numbers);
    } catch (const belmira::ListFileError& error) {
        return error.what();
    }
    return {};
}

} // namespace file_bytes
