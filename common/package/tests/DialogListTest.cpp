// common/package/tests/DialogListTest.cpp: dialog.des, at most five names that must stay in the package.
#include "common/package/DialogList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::package;

// Writing keeps only the first five names, each ended by CR LF; an empty list gives an empty file,
// not a lone line end.
TEST(DialogListTest, WritesAtMostFiveNames) {
    EXPECT_EQ(WriteDialogList({}), "");
    EXPECT_EQ(WriteDialogList({"a.pkd", "b.pkd"}), "a.pkd\r\nb.pkd\r\n");
    EXPECT_EQ(WriteDialogList({"1", "2", "3", "4", "5", "6"}), "1\r\n2\r\n3\r\n4\r\n5\r\n");
}

// Reading stops after five lines, so the sixth name is dropped; a parent step or a drive path is
// Invalid and a blank line is Empty rather than skipped, so each entry stays at its line's place.
TEST(DialogListTest, ReadsFiveAndChecksNames) {
    const std::vector<DialogListEntry> entries =
        ReadDialogList("a.pkd\r\n..\\b.pkd\r\n\r\nC:\\c.pkd\r\nd.pkd\r\nsixth.pkd\r\n");
    ASSERT_EQ(entries.size(), 5u);
    const NameCheck checks[] = {NameCheck::Valid, NameCheck::Invalid, NameCheck::Empty, NameCheck::Invalid,
                                NameCheck::Valid};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].check, checks[i]) << entries[i].name;
    EXPECT_EQ(entries[4].name, "d.pkd");
}

} // namespace
