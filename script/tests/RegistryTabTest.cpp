// Tests of the tab " Реестр системы": adding values of the three data types through the fields, the
// registry tree with its four kinds of node, the sections of the list, and deleting from a parameter or a
// value node.
#include "script/editor/RegistryNodeKeys.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace script {
namespace {

using Lines = std::vector<std::string>;

const std::string kQuestion =
    "Вы действительно хотите удалить это значение реестра?\r\n\r\nВНИМАНИЕ: Результат "
    "этого действия нельзя отменить!";

// Each test opens the document window and switches SSTab1 to page 2 first, so the registry fields,
// buttons and tree exist and take input.
class RegistryTabTest : public DocumentWindowFixture {
  protected:
    RegistryTabTest() {
        Open();
        host_.Select(window_, "SSTab1", 2);
    }

    /// Types the fields, chooses the data type (0 REG_SZ, 1 REG_DWORD, 2 REG_BINARY) and presses "&Добавить".
    void Add(const std::string& key, const std::string& parameter, const std::string& value, int type = 0) {
        host_.SetText(window_, "txtKey", key);
        host_.SetText(window_, "txtParameter", parameter);
        host_.SetText(window_, "txtValue", value);
        host_.Select(window_, "cboREGDATAType", type);
        host_.Click(window_, "cmdAddRegString");
    }
    /// The key of the first node with this text and kind.
    std::string NodeKey(const std::string& text, RegistryNodeKind kind) const {
        // Returns the first match in tree order. When nothing matches it returns a marker that
        // names the text, so the missing node shows in the failing check.
        for (const ui::TreeNode& node : window_.tvwList2.Nodes())
            if (node.text == text && RegistryNodeKindOf(node.key) == kind)
                return node.key;
        return "<no node " + text + ">";
    }
    /// Each node as "parent text > text", in tree order.
    Lines Tree() const {
        Lines lines;
        for (const ui::TreeNode& node : window_.tvwList2.Nodes()) {
            // The root has no parent node, so its line is its bare text.
            const ui::TreeNode* parent = window_.tvwList2.FindNode(node.parentKey);
            lines.push_back((parent != nullptr ? parent->text + " > " : std::string()) + node.text);
        }
        return lines;
    }
    void Delete(const std::string& nodeKey) {
        host_.SelectNode(window_, "tvwList2", nodeKey);
        host_.Click(window_, "cmdDeleteRegEntry");
    }
};

// Shows the state of a fresh window: the tree holds only the root, with key "vba". The key field
// is prefilled and the type list starts at REG_SZ. Every caption sits on picPage2, and the section
// is empty.
TEST_F(RegistryTabTest, ANewWindowShowsTheRootAndTheFieldsInitialValues) {
    EXPECT_EQ(Tree(), Lines{"Конечный компьютер"});
    EXPECT_EQ(window_.tvwList2.Nodes()[0].key, "vba");
    EXPECT_EQ(window_.txtKey.Text(), "HKEY_LOCAL_MACHINE\\MyCompany\\MyProgram\\Settings");
    EXPECT_EQ(window_.txtParameter.Text(), "");
    EXPECT_EQ(window_.txtValue.Text(), "");
    EXPECT_EQ(ItemTexts(window_.cboREGDATAType),
              (Lines{"REG_SZ : Содержит строку", "REG_DWORD : Содержит число",
                     "REG_BINARY : Содержит двоичные данные"}));
    EXPECT_EQ(window_.cboREGDATAType.ListIndex(), 0);
    EXPECT_EQ(window_.cboREGDATAType.Text(), "REG_SZ : Содержит строку");
    const std::pair<const ui::Control*, const char*> captions[] = {{&window_.lblKey, "&Ключ:"},
                                                                   {&window_.lblParameter, "&Параметр:"},
                                                                   {&window_.lblValue, "&Значение:"},
                                                                   {&window_.lblREGDATAType, "&Тип данных:"},
                                                                   {&window_.cmdAddRegString, "&Добавить"},
                                                                   {&window_.cmdDeleteRegEntry, "&Удалить"}};
    for (const auto& [control, caption] : captions) {
        EXPECT_EQ(control->Text(), caption);
        EXPECT_EQ(control->Container(), &window_.picPage2) << caption;
    }
    EXPECT_EQ(window_.cmdAddRegString.toolTip, "Добавление параметра");
    EXPECT_EQ(window_.cmdDeleteRegEntry.toolTip, "Удаление параметра");
    EXPECT_EQ(SectionLines("WinRegEntries"), Lines{});
}

TEST_F(RegistryTabTest, AnEmptyKeyOrParameterAddsNothing) {
    struct Case {
        std::string key, parameter;
    };
    // The cases run one after another without a reset. This works only because each one adds
    // nothing.
    for (const Case& c : {Case{"", "Path"}, Case{"HKEY_CURRENT_USER\\A", ""}, Case{"", ""}}) {
        Add(c.key, c.parameter, "v", 1);
        EXPECT_EQ(Tree(), Lines{"Конечный компьютер"}) << c.key << "|" << c.parameter;
        EXPECT_TRUE(window_.Model().registryValues.empty());
        // A rejected add keeps the typed key, the value and the chosen type index 1, instead of
        // clearing them.
        EXPECT_EQ(window_.txtKey.Text(), c.key);
        EXPECT_EQ(window_.txtValue.Text(), "v");
        EXPECT_EQ(window_.cboREGDATAType.ListIndex(), 1);
    }
}

// A successful add clears the key and value fields and keeps the parameter. The type goes back to
// index 0, so each call passes the key and type again.
TEST_F(RegistryTabTest, ValuesOfTheThreeTypesGoToTheListTheTreeAndTheScriptText) {
    const std::string key = "HKEY_CURRENT_USER\\Software\\Приложение v. 1.0";
    Add(key, "Папка", "C:\\Program Files\\Мои \"данные\"", 0);
    EXPECT_EQ(window_.txtKey.Text(), "");
    EXPECT_EQ(window_.txtParameter.Text(), "Папка");
    EXPECT_EQ(window_.txtValue.Text(), "");
    Add(key, "Runs", "0000002a", 1);
    EXPECT_EQ(window_.cboREGDATAType.ListIndex(), 0);
    Add(key, "Flags", "01,02,ff", 2);
    // The key line is bracketed. A REG_SZ value is quoted as typed, and its inner quotes are not
    // escaped. DWORD and BINARY values get "dword:" and "hex:" before them, unquoted.
    const Lines lines{"[" + key + "]", "\"Папка\"=\"C:\\Program Files\\Мои \"данные\"\"",
                      "\"Runs\"=dword:0000002a", "\"Flags\"=hex:01,02,ff"};
    EXPECT_EQ(window_.Model().registryValues, lines);
    EXPECT_EQ(SectionLines("WinRegEntries"), lines);
    // The value node's text matches the right side of its line: a string value is bare, while
    // dword and hex values keep their prefix. Each parameter is a child of the key node, and each
    // value is a child of its parameter.
    EXPECT_EQ(Tree(), (Lines{"Конечный компьютер", "Конечный компьютер > " + key, key + " > Папка",
                             "Папка > C:\\Program Files\\Мои \"данные\"", key + " > Runs",
                             "Runs > dword:0000002a", key + " > Flags", "Flags > hex:01,02,ff"}));
    // A node key that matches no node counts as not expanded.
    const auto expanded = [this](const std::string& nodeKey) {
        const ui::TreeNode* node = window_.tvwList2.FindNode(nodeKey);
        return node != nullptr && node->expanded;
    };
    // The add expands the root and the key node but leaves the parameter node collapsed.
    EXPECT_TRUE(expanded("vba"));
    EXPECT_TRUE(expanded(NodeKey(key, RegistryNodeKind::Key)));
    EXPECT_FALSE(expanded(NodeKey("Runs", RegistryNodeKind::Parameter)));
}

TEST_F(RegistryTabTest, EveryNodeKeyIsUniqueAndOfItsKind) {
    // The clock stands still, so every add starts the generator from the same seed: only the redrawing
    // of taken keys keeps them apart.
    for (int i = 0; i < 40; ++i)
        Add("HKEY_CURRENT_USER\\K" + std::to_string(i % 4), "p" + std::to_string(i), "v");
    std::set<std::string> keys;
    const std::pair<RegistryNodeKind, std::string_view> prefixes[] = {
        {RegistryNodeKind::Key, kRegistryKeyNodePrefix},
        {RegistryNodeKind::Parameter, kRegistryParameterNodePrefix},
        {RegistryNodeKind::Value, kRegistryValueNodePrefix}};
    for (const ui::TreeNode& node : window_.tvwList2.Nodes()) {
        // The root is inserted before it is skipped, so the size check at the end covers it too.
        keys.insert(node.key);
        if (node.key == "vba")
            continue;
        const RegistryNodeKind kind = RegistryNodeKindOf(node.key);
        const ui::TreeNode* parent = window_.tvwList2.FindNode(node.parentKey);
        ASSERT_NE(parent, nullptr);
        const RegistryNodeKind parentKind = RegistryNodeKindOf(parent->key);
        // The kinds are declared in the order Root, Key, Parameter, Value, so each child's kind is
        // one past its parent's.
        EXPECT_EQ(static_cast<int>(parentKind) + 1, static_cast<int>(kind)) << node.key;
        for (const auto& [prefixKind, prefix] : prefixes) {
            if (prefixKind == kind) {
                // The digits after a kind's prefix must not exceed 65535.
                EXPECT_LE(std::stoi(node.key.substr(prefix.size())), 65535) << node.key;
            }
        }
    }
    // The set drops duplicates, so a size equal to the node count proves every key is unique.
    EXPECT_EQ(keys.size(), window_.tvwList2.Nodes().size());
    EXPECT_EQ(window_.tvwList2.Nodes().size(), 1u + 4u + 40u + 40u);
}

// The list groups lines under their key's bracketed line: "two" joins A's section even though B
// was added in between. The tree keeps the order of adding instead, so A's "two" comes after B's
// nodes. A dword value is written as typed, without padding: dword:2.
TEST_F(RegistryTabTest, ValuesOfOneKeyStayInItsSectionWhateverComesBetween) {
    Add("HKEY_CURRENT_USER\\A", "one", "1");
    Add("HKEY_CURRENT_USER\\B", "other", "2", 1);
    Add("HKEY_CURRENT_USER\\A", "two", "3");
    EXPECT_EQ(SectionLines("WinRegEntries"),
              (Lines{"[HKEY_CURRENT_USER\\A]", "\"one\"=\"1\"", "\"two\"=\"3\"", "[HKEY_CURRENT_USER\\B]",
                     "\"other\"=dword:2"}));
    EXPECT_EQ(Tree(), (Lines{"Конечный компьютер", "Конечный компьютер > HKEY_CURRENT_USER\\A",
                             "HKEY_CURRENT_USER\\A > one", "one > 1",
                             "Конечный компьютер > HKEY_CURRENT_USER\\B", "HKEY_CURRENT_USER\\B > other",
                             "other > dword:2", "HKEY_CURRENT_USER\\A > two", "two > 3"}));
}

// A second "p" under the same key is rejected, with the fields left as typed and type index 2
// kept. Parameters and keys compare with letter case, so "P" and the key "a" are new.
TEST_F(RegistryTabTest, TheSameParameterUnderTheSameKeyIsAddedOnce) {
    Add("HKEY_CURRENT_USER\\A", "p", "1");
    Add("HKEY_CURRENT_USER\\A", "p", "2", 2);
    EXPECT_EQ(window_.Model().registryValues, (Lines{"[HKEY_CURRENT_USER\\A]", "\"p\"=\"1\""}));
    EXPECT_EQ(window_.txtKey.Text(), "HKEY_CURRENT_USER\\A");
    EXPECT_EQ(window_.txtParameter.Text(), "p");
    EXPECT_EQ(window_.txtValue.Text(), "2");
    EXPECT_EQ(window_.cboREGDATAType.ListIndex(), 2);
    // Letter case counts: "P" and another key's "p" are new parameters.
    Add("HKEY_CURRENT_USER\\A", "P", "3");
    Add("HKEY_CURRENT_USER\\a", "p", "4");
    EXPECT_EQ(window_.Model().registryValues, (Lines{"[HKEY_CURRENT_USER\\A]", "\"p\"=\"1\"", "\"P\"=\"3\"",
                                                     "[HKEY_CURRENT_USER\\a]", "\"p\"=\"4\""}));
}

TEST_F(RegistryTabTest, AKeyTypedLikeAParameterOrValueGetsAKeyNodeOfItsOwn) {
    // A key is looked up among key nodes only: a parameter or a value with the same text, or the root's
    // text, is no key, and a value added under it would break the tree and its deletion.
    Add("HKEY_CURRENT_USER\\A", "HKEY_CURRENT_USER\\B", "Конечный компьютер");
    Add("HKEY_CURRENT_USER\\B", "p", "1");
    Add("Конечный компьютер", "q", "2");
    // Three key nodes appear under the root. A parameter node texted HKEY_CURRENT_USER\B and a
    // value node texted like the root are not reused as keys.
    EXPECT_EQ(Tree(), (Lines{"Конечный компьютер", "Конечный компьютер > HKEY_CURRENT_USER\\A",
                             "HKEY_CURRENT_USER\\A > HKEY_CURRENT_USER\\B",
                             "HKEY_CURRENT_USER\\B > Конечный компьютер",
                             "Конечный компьютер > HKEY_CURRENT_USER\\B", "HKEY_CURRENT_USER\\B > p", "p > 1",
                             "Конечный компьютер > Конечный компьютер", "Конечный компьютер > q", "q > 2"}));
    host_.ExpectMessageBox(ui::Answer::Yes);
    // "p" is the only value of the key node B, so deleting it also removes B's section. The
    // parameter of A with the same text as B stays.
    Delete(NodeKey("p", RegistryNodeKind::Parameter));
    EXPECT_EQ(window_.Model().registryValues,
              (Lines{"[HKEY_CURRENT_USER\\A]", "\"HKEY_CURRENT_USER\\B\"=\"Конечный компьютер\"",
                     "[Конечный компьютер]", "\"q\"=\"2\""}));
}

TEST_F(RegistryTabTest, DeletingFromAParameterOrAValueNode) {
    struct Case {
        const char* what;
        RegistryNodeKind selected;
    };
    for (const Case& c :
         {Case{"parameter node", RegistryNodeKind::Parameter}, Case{"value node", RegistryNodeKind::Value}}) {
        // Both passes reset the tree to the bare root and empty the list, so each starts from the
        // same three adds.
        window_.tvwList2.Clear();
        window_.tvwList2.AddNode({"vba", "", "Конечный компьютер"});
        window_.Model().registryValues.clear();
        Add("HKEY_CURRENT_USER\\A", "one", "1", 1);
        Add("HKEY_CURRENT_USER\\A", "two", "2", 2);
        Add("HKEY_CURRENT_USER\\B", "one", "1", 1);

        host_.ExpectMessageBox(ui::Answer::Yes, "это значение реестра");
        // For the value-node case the node is found by its text, and a REG_BINARY value's text is
        // "hex:2".
        Delete(NodeKey(c.selected == RegistryNodeKind::Parameter ? "two" : "hex:2", c.selected));
        EXPECT_EQ(host_.MessageBoxes().back().text, kQuestion);
        EXPECT_EQ(host_.MessageBoxes().back().style, ui::mb::kQuestion | ui::mb::kYesNo);
        EXPECT_EQ(host_.MessageBoxes().back().title, "Pakrona 4.0");
        // Only the selected line goes; "one" under A stays, so A keeps its key line.
        EXPECT_EQ(SectionLines("WinRegEntries"), (Lines{"[HKEY_CURRENT_USER\\A]", "\"one\"=dword:1",
                                                        "[HKEY_CURRENT_USER\\B]", "\"one\"=dword:1"}))
            << c.what;

        // The last value of a key takes its key line and key node along; the same value of the other key
        // stays.
        host_.ExpectMessageBox(ui::Answer::Yes);
        // NodeKey returns the first match in tree order. A was added first, so this is A's "one"
        // node, not B's.
        Delete(NodeKey(c.selected == RegistryNodeKind::Parameter ? "one" : "dword:1", c.selected));
        EXPECT_EQ(SectionLines("WinRegEntries"), (Lines{"[HKEY_CURRENT_USER\\B]", "\"one\"=dword:1"}))
            << c.what;
        EXPECT_EQ(Tree(), (Lines{"Конечный компьютер", "Конечный компьютер > HKEY_CURRENT_USER\\B",
                                 "HKEY_CURRENT_USER\\B > one", "one > dword:1"}))
            << c.what;
        // After the deletion no node is selected.
        EXPECT_EQ(window_.tvwList2.SelectedKey(), "") << c.what;
    }
}

TEST_F(RegistryTabTest, DeletingAsksAsTheSettingSays) {
    Add("HKEY_CURRENT_USER\\A", "p", "1");
    const std::string parameter = NodeKey("p", RegistryNodeKind::Parameter);
    // Answering No leaves the key line, the value line and all four nodes.
    host_.ExpectMessageBox(ui::Answer::No);
    Delete(parameter);
    EXPECT_EQ(window_.Model().registryValues.size(), 2u);
    EXPECT_EQ(window_.tvwList2.Nodes().size(), 4u);

    // With this setting at "0" the deletion runs without a box. The count of 1 shows only the
    // first delete asked.
    SetSetting("MSGBOXPARAMS", "DELETEREGENTRYQUESTION", "0");
    Delete(parameter);
    EXPECT_TRUE(window_.Model().registryValues.empty());
    EXPECT_EQ(Tree(), Lines{"Конечный компьютер"});
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
}

TEST_F(RegistryTabTest, DeleteDoesNothingWithoutAParameterOrValueNodeSelected) {
    // The button does nothing with only the root present, with the root selected, or with a key
    // node selected, and it shows no box.
    host_.Click(window_, "cmdDeleteRegEntry"); // only the root
    Delete("vba");
    Add("HKEY_CURRENT_USER\\A", "p", "1");
    host_.Click(window_, "cmdDeleteRegEntry"); // nothing selected
    Delete("vba");
    Delete(NodeKey("HKEY_CURRENT_USER\\A", RegistryNodeKind::Key));
    EXPECT_EQ(window_.Model().registryValues.size(), 2u);
    EXPECT_EQ(window_.tvwList2.Nodes().size(), 4u);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(RegistryTabTest, ValuesReadFromAScriptAreInTheListButNotInTheTree) {
    Add("HKEY_CURRENT_USER\\A", "p", "1");
    // The script's WinRegEntries section replaces the list with the file's lines. R gets no nodes.
    sandbox_.WriteHostFile(
        "s.scp", "Pakrona 4 Script File\r\n\r\nSet Option WinRegEntries=\r\n[HKEY_CURRENT_USER\\A]\r\n"
                 "\"p\"=\"1\"\r\n[HKEY_CURRENT_USER\\R]\r\n\"r\"=\"2\"\r\nEndScript\r\n");
    ASSERT_TRUE(window_.LoadIt("C:\\s.scp").ok());
    host_.AdvanceTime(1);
    EXPECT_EQ(SectionLines("WinRegEntries"),
              (Lines{"[HKEY_CURRENT_USER\\A]", "\"p\"=\"1\"", "[HKEY_CURRENT_USER\\R]", "\"r\"=\"2\""}));
    // The tree is neither rebuilt nor cleared: it still holds what this window added.
    EXPECT_EQ(Tree(), (Lines{"Конечный компьютер", "Конечный компьютер > HKEY_CURRENT_USER\\A",
                             "HKEY_CURRENT_USER\\A > p", "p > 1"}));
    // Its node still deletes the line read from the file, which is the same line.
    host_.ExpectMessageBox(ui::Answer::Yes);
    // The node finds its line by key and line text, and the file holds the same "p" line under A.
    // Deleting it removes A's section while R's stays.
    Delete(NodeKey("p", RegistryNodeKind::Parameter));
    EXPECT_EQ(SectionLines("WinRegEntries"), (Lines{"[HKEY_CURRENT_USER\\R]", "\"r\"=\"2\""}));
}

TEST_F(RegistryTabTest, ANodeWhoseLineIsGoneDeletesNothing) {
    Add("HKEY_CURRENT_USER\\A", "p", "1");
    // The list is changed behind the tree, so the line "p"="1" the node stands for no longer
    // exists.
    window_.Model().registryValues = {"[HKEY_CURRENT_USER\\A]", "\"p\"=\"changed\""};
    host_.ExpectMessageBox(ui::Answer::Yes);
    Delete(NodeKey("p", RegistryNodeKind::Parameter));
    // Even after Yes, neither the list nor the tree changes.
    EXPECT_EQ(window_.Model().registryValues, (Lines{"[HKEY_CURRENT_USER\\A]", "\"p\"=\"changed\""}));
    EXPECT_EQ(window_.tvwList2.Nodes().size(), 4u);
}

} // namespace
} // namespace script
