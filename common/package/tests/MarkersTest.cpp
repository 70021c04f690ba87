// common/package/tests/MarkersTest.cpp: archi.ini, maint.ini and unpak.dat.
#include "common/package/Markers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace common::package;

// Each marker is written as exact bytes with CR LF line ends; the maintenance line keeps %NAME% as
// literal text.
TEST(MarkersTest, ExactLines) {
    EXPECT_EQ(WriteArchiveAnnouncement(), "[Archives]\r\nFiles=setup.rar\r\n");
    EXPECT_EQ(WriteMaintenanceMarker(),
              "[Maintenance]\r\nLaunch=Setup.exe startset C:\\pk_data\\%NAME% endset -maintain -unpak\r\n");
    EXPECT_EQ(WriteNoUninstallerMarker(), "@!@$$SIGNATURE##47@!@\r\n");
}

// The marker counts only when the first line equals the signature exactly: a missing final line
// end and later lines are allowed, while a blank on either side, a different letter case or an
// empty line before it leave it unset.
TEST(MarkersTest, NoUninstallerOnlyForTheExactFirstLine) {
    const struct {
        std::string bytes;
        bool isSet;
    } cases[] = {
        {"@!@$$SIGNATURE##47@!@\r\n", true},
        {"@!@$$SIGNATURE##47@!@", true},
        {"@!@$$SIGNATURE##47@!@\r\nmore\r\n", true},
        {"", false},
        {"\r\n", false},
        {"@!@$$SIGNATURE##47@!@ \r\n", false},
        {" @!@$$SIGNATURE##47@!@\r\n", false},
        {"@!@$$signature##47@!@\r\n", false},
        {"\r\n@!@$$SIGNATURE##47@!@\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNoUninstallerMarker(c.bytes), c.isSet) << testing::PrintToString(c.bytes);
}

} // namespace
