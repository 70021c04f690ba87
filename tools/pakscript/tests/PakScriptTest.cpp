// Tests of pakscript: the native program run on script fixtures, its exact output bytes and exit codes,
// and the JSON string escapes.
#include "tools/pakscript/ScriptJson.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pakscript {
namespace {

// Reads a file as raw bytes; a file that cannot be opened fails the current test and yields an
// empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class PakScriptTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so each test gets its
    // own scratch folder, which the destructor removes with its contents.
    PakScriptTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pakscript-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        scratch_ = pattern;
    }
    ~PakScriptTest() override { std::filesystem::remove_all(scratch_); }

    // Runs the program with the arguments (quoted for the shell) and collects both outputs.
    ProgramRun Pakscript(const std::vector<std::string>& args) {
        std::string command = Quoted(PAKSCRIPT_PROGRAM);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        const std::filesystem::path out = scratch_ / "out", err = scratch_ / "err";
        // Both outputs go to files in the scratch folder and standard input is /dev/null, so the
        // program never waits on a terminal.
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        ProgramRun run;
        // A program that does not exit normally, for example one killed by a signal, is reported
        // as -1, which no expectation accepts.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadBytes(out);
        run.err = ReadBytes(err);
        return run;
    }
    static std::string Script(const std::string& name) {
        return (std::filesystem::path(PAKSCRIPT_SCRIPTS) / name).string();
    }
    static std::string Expected(const std::string& name) {
        return ReadBytes(std::filesystem::path(PAKSCRIPT_EXPECTED) / name);
    }
    // Single-quotes the text for a POSIX shell. Each embedded quote becomes a closing quote, an
    // escaped quote and a reopening quote, so it's turns into 'it'\''s'.
    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    std::filesystem::path scratch_;
};

TEST_F(PakScriptTest, FmtPrintsTheWritersFormWithoutAFinalLineEnd) {
    // A script saved in the writer's form comes out as it was saved, less the line end after "EndScript".
    const std::string saved = ReadBytes(Script("writer-form.scp"));
    const ProgramRun run = Pakscript({"fmt", Script("writer-form.scp")});
    EXPECT_EQ(run.exitCode, 0);
    // The last two bytes of the saved file, the CR LF after EndScript, are the only difference.
    EXPECT_EQ(run.out, saved.substr(0, saved.size() - 2));
    EXPECT_TRUE(run.out.ends_with("\r\nEndScript"));
    EXPECT_EQ(run.err, "");

    // Another tool's script (LF, no "EndScript", an unknown section, an odd file list) in our form.
    const ProgramRun other = Pakscript({"fmt", Script("other-tool.scp")});
    // The expected bytes show the other tool's script rewritten in the writer's form.
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_EQ(other.out, Expected("other-tool.fmt"));
}

TEST_F(PakScriptTest, ShowPrintsTheModelAsJson) {
    // Each fixture's JSON must match its .json expectation byte for byte, with nothing on standard
    // error.
    for (const char* name : {"writer-form", "other-tool"}) {
        const ProgramRun run = Pakscript({"show", Script(std::string(name) + ".scp")});
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.out, Expected(std::string(name) + ".json")) << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

TEST_F(PakScriptTest, GarbageIsReadWithoutComplaint) {
    const ProgramRun run = Pakscript({"show", Script("binary.bin")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("{\n  \"MainWindowTitle\": \"Приложение v. 1.0\",\n"));
    EXPECT_NE(run.out.find("\"WinRegEntries\": [\n    \"\\u0000я\xC2\x98\"\n  ]"), std::string::npos);
}

TEST_F(PakScriptTest, UnreadableFileEndsWithExitCodeTwoAndAMessage) {
    struct Case {
        std::string path;
        std::string mentions;
    };
    // A missing file and a folder must both fail to read; the message must name the file or folder
    // through its last path component.
    const Case cases[] = {
        {(scratch_ / "missing.scp").string(), "missing.scp"},
        {scratch_.string(), scratch_.filename().string()}, // a folder
    };
    for (const char* command : {"fmt", "show"}) {
        for (const Case& c : cases) {
            const ProgramRun run = Pakscript({command, c.path});
            EXPECT_EQ(run.exitCode, 2) << command << " " << c.path;
            // A read failure leaves standard output empty, for both commands.
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(run.err.starts_with("pakscript: cannot read the script: ")) << run.err;
            EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        }
    }
}

TEST_F(PakScriptTest, WrongCommandLineShowsTheUsage) {
    // The four wrong command lines are no arguments, a missing path, an unknown command and one
    // argument too many.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"fmt"}, {"lint", Script("writer-form.scp")}, {"fmt", "a", "b"}}) {
        const ProgramRun run = Pakscript(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("usage: pakscript fmt FILE")) << run.err;
    }
}

TEST(ScriptJsonTest, StringsAreEscaped) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"C:\\Папка\\\"a\".exe", "\"C:\\\\Папка\\\\\\\"a\\\".exe\""},
        {std::string("\x01\t\r\n\b\f\x1f\x7f", 8), "\"\\u0001\\t\\r\\n\\b\\f\\u001f\x7f\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"€ «ё»", "\"€ «ё»\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json);
}

} // namespace
} // namespace pakscript
