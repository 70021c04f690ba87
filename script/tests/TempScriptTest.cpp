// Tests of the temporary script file's folder rule: TEMP, then TMP, then C:\TEMP, without a doubled
// backslash.
#include "script/editor/TempScript.h"

#include "platform/host/HostEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace script {
namespace {

TEST(TempScriptTest, FolderComesFromTempThenTmpThenCTemp) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string expected;
    };
    const Case cases[] = {
        {{{"TEMP", "C:\\Users\\u\\AppData\\Local\\Temp"}, {"TMP", "D:\\tmp"}},
         "C:\\Users\\u\\AppData\\Local\\Temp\\PKScriptTemp.scp"},
        {{{"TEMP", "C:\\Temp\\"}}, "C:\\Temp\\PKScriptTemp.scp"},
        {{{"TMP", "D:\\Временные\\"}}, "D:\\Временные\\PKScriptTemp.scp"},
        {{{"TMP", "D:\\tmp"}}, "D:\\tmp\\PKScriptTemp.scp"},
        {{}, "C:\\TEMP\\PKScriptTemp.scp"},
        {{{"TEMP", "C:\\"}}, "C:\\PKScriptTemp.scp"},
        {{{"TEMP", "C:\\T\\\\"}}, "C:\\T\\\\PKScriptTemp.scp"}, // only one backslash is dropped
    };
    for (const Case& c : cases) {
        platform::host::HostEnvironment env(c.variables);
        EXPECT_EQ(TempScriptPath(env), c.expected);
    }
}

} // namespace
} // namespace script
