// A scratch folder for one test, and whole files as strings of bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ovra::test {

// A new, empty folder that is deleted with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::filesystem::path name) const { return m_path / name.make_preferred(); }

    // Makes a file, and the folders that lead to it. Returns its whole path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// Makes or overwrites a file, and the folders that lead to it.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// Empty when the file cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

} // namespace ovra::test
