/*
 * Makes and deletes a test's scratch folder, and reads and writes whole files in binary, so line
 * ends stay as they are.
 */
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace ovra::test {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::random_device random;
    // A name that is already taken makes create_directory return false, and another is drawn.
    do
        m_path = fs::temp_directory_path() / ("ovra-" + std::to_string(random()));
    while (!fs::create_directory(m_path));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TempFolder::Write(const fs::path& name, std::string_view bytes) const
{
    const fs::path file = *this / name;
    WriteBytes(file, bytes);
    return file;
}

void WriteBytes(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream stream{file, std::ios::binary};
    // Flushed first, so that the check sees a write that failed late.
    stream << bytes << std::flush;
    EXPECT_TRUE(stream) << "Could not write " << file;
}

std::string ReadBytes(const fs::path& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream{file, std::ios::binary}.rdbuf();
    return std::move(bytes).str();
}

} // namespace ovra::test
