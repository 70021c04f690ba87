// tools/rar/tests/ProgramTest.cpp: the native rar and unrar as processes, with the words of Pakstudio's
// and Setup's command lines (their first word, "-y", in the argv[0] slot) and the forms a person types.
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

using test::RunProcess;
using test::TestFolder;

constexpr std::string_view kPassword = "Pk4Arc7Xq2Lm9";
// Paths of the two built programs, given by the build as preprocessor definitions.
const std::string kRar = PAKRONA_RAR_PROGRAM;
const std::string kUnrar = PAKRONA_UNRAR_PROGRAM;

class ProgramTest : public ::testing::Test {
  protected:
    // Runs the program inside the pkg folder, with its messages collected in output.txt. Relative
    // names such as "rel.rar" and "sub" therefore land in pkg, as UsualFormsWorkWithRelativePaths
    // reads back.
    test::ProcessResult Run(const std::string& program, const std::vector<std::string>& argv) {
        test::ProcessResult result =
            RunProcess(program, argv, folder_.Path("pkg"), folder_.Path("output.txt"));
        // Whatever happens, no message shows the password.
        EXPECT_EQ(result.output.find(kPassword), std::string::npos) << result.output;
        return result;
    }

    // Two files fit setup*.00 and one does not. The 70000-byte run of '1' is large and easily
    // compressed, while "two" is tiny.
    void SetUp() override {
        folder_.Write("pkg/setup1.00", std::string(70000, '1'));
        folder_.Write("pkg/setup2.00", "two");
        folder_.Write("pkg/readme.txt", "not in the mask");
    }

    TestFolder folder_;
    // The password goes on every command line as a single -hp word.
    const std::string hp_ = "-hp" + std::string(kPassword);
};

TEST_F(ProgramTest, BuilderAndSetupCommandLinesRoundTrip) {
    const std::string archive = folder_.Path("pkg") + "/setup.rar";
    // The first word, "-y", sits where argv[0] would be, followed by the method, password,
    // command, archive and a mask with an absolute folder.
    test::ProcessResult add = Run(kRar, {"-y", "-m5", hp_, "a", archive, folder_.Path("pkg") + "/setup*.00"});
    ASSERT_EQ(add.exitCode, 0) << add.output;
    const std::string temp = folder_.Path("tmp/~PK400SET_tmp");
    // "-y" appears both in the argv[0] slot and again as a switch. "e" extracts without folders
    // into the temp path.
    test::ProcessResult extract = Run(kUnrar, {"-y", hp_, "-y", "e", archive, temp});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    // The list has exactly two names, because readme.txt does not fit the mask.
    EXPECT_EQ(folder_.List("tmp/~PK400SET_tmp"), (std::vector<std::string>{"setup1.00", "setup2.00"}));
    EXPECT_EQ(folder_.Read("tmp/~PK400SET_tmp/setup1.00"), std::string(70000, '1'));
    EXPECT_EQ(folder_.Read("tmp/~PK400SET_tmp/setup2.00"), "two");
}

TEST_F(ProgramTest, UsualFormsWorkWithRelativePaths) {
    ASSERT_EQ(Run(kRar, {"rar", "a", hp_, "rel.rar", "setup1.00", "readme.txt"}).exitCode, 0);
    test::ProcessResult list = Run(kUnrar, {"unrar", "l", hp_, "rel.rar"});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("setup1.00"), std::string::npos);
    EXPECT_NE(list.output.find("readme.txt"), std::string::npos);
    EXPECT_EQ(Run(kUnrar, {"unrar", "t", hp_, "rel.rar"}).exitCode, 0);
    // Extracts into "sub", a folder that does not exist yet, so it is created under pkg.
    ASSERT_EQ(Run(kUnrar, {"unrar", "e", hp_, "rel.rar", "sub"}).exitCode, 0);
    EXPECT_EQ(folder_.Read("pkg/sub/readme.txt"), "not in the mask");
}

TEST_F(ProgramTest, ExitCodesReachTheCaller) {
    // The expected exit codes are 7 for usage, 10 when no file matches, 11 for a wrong password
    // and 6 for a missing archive.
    test::ProcessResult usage = Run(kUnrar, {"unrar"});
    EXPECT_EQ(usage.exitCode, 7);
    EXPECT_NE(usage.output.find("usage: unrar"), std::string::npos);
    // No password is given here; the run must fail only because nothing fits "nothing*.00".
    EXPECT_EQ(Run(kRar, {"rar", "a", "x.rar", "nothing*.00"}).exitCode, 10);
    ASSERT_EQ(Run(kRar, {"rar", "a", hp_, "x.rar", "setup2.00"}).exitCode, 0);
    test::ProcessResult wrong = Run(kUnrar, {"-y", "-hpWrongPassword", "-y", "e", "x.rar", "out"});
    EXPECT_EQ(wrong.exitCode, 11);
    EXPECT_NE(wrong.output.find("wrong password"), std::string::npos);
    EXPECT_EQ(Run(kUnrar, {"unrar", "e", "missing.rar"}).exitCode, 6);
}

} // namespace
} // namespace rar
