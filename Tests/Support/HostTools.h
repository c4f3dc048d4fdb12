// Runs the build machine's own programs (ffmpeg, sox, convert, icecast2 ...) from a test, also one under Wine.
#pragma once

#include "Support/TempFolder.h"

#include <concepts>
#include <vector>

namespace ovra::test {

// A file's path as the build machine's programs know it, in UTF-8. The file need not exist.
std::string HostPath(const std::filesystem::path& file);

// One word of a command: UTF-8 text, a whole number, or a path (wide strings count as paths), which is translated.
struct Argument
{
    Argument(const char* word) : text{word} {}
    Argument(std::string word) : text{std::move(word)} {}
    Argument(std::integral auto number) : text{std::to_string(number)} {}
    Argument(const std::filesystem::path& file) : text{HostPath(file)} {}
    Argument(const std::wstring& file) : text{HostPath(file)} {}

    std::string text;
};

using Command = std::vector<Argument>;

struct ToolResult
{
    int status;
    std::string output;
    std::string errors;
};

// Runs a program to its end.
ToolResult TryTool(const Command& command);

// Runs a program and returns its standard output. The test fails, with the program's own words, unless it succeeds.
std::string RunTool(const Command& command);

// RunTool for a quiet ffmpeg that overwrites: Ffmpeg({"-f", "lavfi", "-i", "sine=440:d=2", folder / "a.mp3"}).
std::string Ffmpeg(const Command& arguments);

// RunTool for a script of the Python that has Debian's modules, mutagen among them. The arguments are sys.argv[1:].
std::string Python(const std::string& script, const Command& arguments = {});

// A program, such as a server, that runs until this object is destroyed.
class BackgroundTool
{
public:
    explicit BackgroundTool(const Command& command);
    ~BackgroundTool();
    BackgroundTool(const BackgroundTool&) = delete;
    BackgroundTool& operator=(const BackgroundTool&) = delete;

    // The file that receives its standard output.
    std::filesystem::path OutputFile() const { return m_folder / "output"; }
    std::string Errors() const { return ReadBytes(m_folder / "errors"); }

private:
    TempFolder m_folder;
};

} // namespace ovra::test
