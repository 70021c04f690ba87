// script/editor/RegistryTab.cpp: adding and deleting registry values through the tree. The tree holds
// only what was added in this window; values read from a script file are in the list alone.
#include "script/editor/RegistryTab.h"

#include "platform/Platform.h"
#include "script/editor/DeleteQuestion.h"
#include "script/editor/FrmMain.h"
#include "script/editor/RegistryNodeKeys.h"
#include "script/model/RegistryValueList.h"
#include "ui/Host.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace script {

namespace {

// The order matches ChosenType: index 0 is REG_SZ, 1 is REG_DWORD and 2 is REG_BINARY.
constexpr std::string_view kDataTypes[] = {"REG_SZ : Содержит строку", "REG_DWORD : Содержит число",
                                           "REG_BINARY : Содержит двоичные данные"};
constexpr std::string_view kDeleteQuestion =
    "Вы действительно хотите удалить это значение реестра?\r\n\r\nВНИМАНИЕ: Результат этого действия "
    "нельзя отменить!";

// Any index other than 1 or 2 maps to String, including -1 for no choice.
RegistryDataType ChosenType(const ui::ComboBox& types) {
    switch (types.ListIndex()) {
    case 1:
        return RegistryDataType::Dword;
    case 2:
        return RegistryDataType::Binary;
    default:
        return RegistryDataType::String;
    }
}

// Searches the nodes in the tree's order and returns the first match, or null when no node
// matches.
const ui::TreeNode* FirstNode(const ui::TreeView& tree,
                              const std::function<bool(const ui::TreeNode&)>& test) {
    const auto found = std::find_if(tree.Nodes().begin(), tree.Nodes().end(), test);
    return found == tree.Nodes().end() ? nullptr : &*found;
}

// Only the first child is returned. The code uses it to find a parameter's value node and to test
// whether a key node still has a parameter.
const ui::TreeNode* FirstChild(const ui::TreeView& tree, std::string_view parentKey) {
    return FirstNode(tree, [parentKey](const ui::TreeNode& node) { return node.parentKey == parentKey; });
}

// Only a key node stands for a key: a parameter or value typed like a key must not take its place.
const ui::TreeNode* FindKeyNode(const ui::TreeView& tree, std::string_view key) {
    return FirstNode(tree, [key](const ui::TreeNode& node) {
        return node.text == key && RegistryNodeKindOf(node.key) == RegistryNodeKind::Key;
    });
}

// A parameter counts as a duplicate only under the same key node. The same parameter name under
// another key is allowed.
bool HasParameter(const ui::TreeView& tree, std::string_view keyNodeKey, std::string_view parameter) {
    return FirstNode(tree, [&](const ui::TreeNode& node) {
               return node.parentKey == keyNodeKey && node.text == parameter;
           }) != nullptr;
}

// The random generator starts afresh from the time of day at every add.
std::uint32_t TimeOfDaySeed(platform::Clock& clock) {
    // The seed counts milliseconds of the day, with the millisecond part taken from the tick
    // counter. For example, 10:02:03 with tick 123457 gives (602*60+3)*1000+457 = 36123457.
    const platform::LocalTime now = clock.Now();
    const auto seconds = static_cast<std::uint32_t>((now.hour * 60 + now.minute) * 60 + now.second);
    return seconds * 1000 + static_cast<std::uint32_t>(clock.TickMilliseconds() % 1000);
}

RegistryNodeKeys NewNodeKeys(const ui::TreeView& tree, platform::Clock& clock) {
    // A new generator is made for each add. The distribution covers 0 to 65535, both ends
    // included.
    std::mt19937 random(TimeOfDaySeed(clock));
    std::uniform_int_distribution<int> number(0, 65535);
    // A candidate counts as taken if any node of the tree has that key, the root included.
    return DrawRegistryNodeKeys([&] { return number(random); },
                                [&tree](std::string_view key) { return tree.FindNode(key) != nullptr; });
}

void AddValue(FrmMain& window, platform::Clock& clock) {
    // Both the key and the parameter must be filled in; the value may be empty.
    const std::string key = window.txtKey.Text();
    const std::string parameter = window.txtParameter.Text();
    if (key.empty() || parameter.empty())
        return;
    ui::TreeView& tree = window.tvwList2;
    const ui::TreeNode* existing = FindKeyNode(tree, key);
    // A parameter already under this key is ignored without a message, and neither the tree nor
    // the model changes.
    if (existing != nullptr && HasParameter(tree, existing->key, parameter))
        return;
    const std::string value = window.txtValue.Text();
    const RegistryDataType type = ChosenType(window.cboREGDATAType);
    // All three keys are drawn even when the key node already exists; in that case the drawn
    // key-node key goes unused.
    const RegistryNodeKeys keys = NewNodeKeys(tree, clock);
    const std::string keyNodeKey = existing != nullptr ? existing->key : keys.key;
    if (existing == nullptr)
        tree.AddNode({keyNodeKey, std::string(kRegistryRootKey), key});
    tree.AddNode({keys.parameter, keyNodeKey, parameter});
    // DeleteValue later passes this node text to RemoveRegistryValue to find the model entry, so
    // the text must stay as RegistryValueNodeText builds it.
    tree.AddNode({keys.value, keys.parameter, RegistryValueNodeText(value, type)});
    // The tree and the model change together here and in DeleteValue, which keeps them in step.
    AddRegistryValue(window.Model().registryValues, key, RegistryValueLine(parameter, value, type));
    tree.SetExpanded(kRegistryRootKey, true);
    tree.SetExpanded(keyNodeKey, true);
    // The key and value fields are cleared and the type goes back to REG_SZ. The parameter text is
    // kept.
    window.txtKey.SetText("");
    window.txtValue.SetText("");
    window.cboREGDATAType.SetListIndex(0);
    // Called after the model changed.
    window.Regenerate();
}

void DeleteValue(FrmMain& window, platform::Platform& platform) {
    const ui::TreeView& tree = window.tvwList2;
    const std::string selectedKey = tree.SelectedKey();
    // A tree with one node holds only the root. An unknown selected key, such as when nothing is
    // selected, also ends here.
    if (tree.Nodes().size() <= 1 || tree.FindNode(selectedKey) == nullptr)
        return;
    const RegistryNodeKind kind = RegistryNodeKindOf(selectedKey);
    // Only parameter and value nodes can be deleted; a click on the root or a key node does
    // nothing.
    if (kind != RegistryNodeKind::Parameter && kind != RegistryNodeKind::Value)
        return;
    if (!ConfirmDeletion(window.GetHost(), platform.registry, "DELETEREGENTRYQUESTION", kDeleteQuestion))
        return;
    // Looked up after the question: its message loop may have run.
    const ui::TreeNode* selected = tree.FindNode(selectedKey);
    if (selected == nullptr)
        return;
    // Either kind leads to the other. A selected value's parent is its parameter, and a selected
    // parameter's first child is its value; AddValue gives each parameter exactly one value child.
    const ui::TreeNode* parameter =
        kind == RegistryNodeKind::Parameter ? selected : tree.FindNode(selected->parentKey);
    const ui::TreeNode* value = kind == RegistryNodeKind::Value ? selected : FirstChild(tree, selected->key);
    const ui::TreeNode* keyNode = parameter != nullptr ? tree.FindNode(parameter->parentKey) : nullptr;
    // If the value node or key node is missing, nothing is deleted.
    if (value == nullptr || keyNode == nullptr)
        return;
    // The keys are kept as strings so the lookups after the removal do not depend on node
    // pointers.
    const std::string parameterKey = parameter->key;
    const std::string keyNodeKey = keyNode->key;
    // The model entry is removed first. If it cannot be found, the tree is left as is, so the tree
    // and the model still agree.
    if (!RemoveRegistryValue(window.Model().registryValues, keyNode->text, parameter->text, value->text))
        return;
    window.tvwList2.RemoveNode(parameterKey);
    // The key node is removed too once its last parameter is gone; this is tested after the
    // parameter's removal.
    if (FirstChild(tree, keyNodeKey) == nullptr)
        window.tvwList2.RemoveNode(keyNodeKey);
    window.Regenerate();
}

} // namespace

void ConnectRegistryTab(FrmMain& window, platform::Platform& platform) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &window.tvwList2, &window.lblKey, &window.txtKey, &window.lblParameter, &window.txtParameter,
             &window.lblValue, &window.txtValue, &window.lblREGDATAType, &window.cboREGDATAType,
             &window.cmdAddRegString, &window.cmdDeleteRegEntry})
        control->SetContainer(&window.picPage2);
    // The root has an empty parent key, and every key node hangs under it.
    window.tvwList2.AddNode({std::string(kRegistryRootKey), "", std::string(kRegistryRootText)});
    // The key field starts out with a sample path.
    window.txtKey.SetText("HKEY_LOCAL_MACHINE\\MyCompany\\MyProgram\\Settings");
    for (std::string_view type : kDataTypes)
        window.cboREGDATAType.AddItem(type);
    window.cboREGDATAType.SetListIndex(0);
    window.cmdAddRegString.toolTip = "Добавление параметра";
    window.cmdDeleteRegEntry.toolTip = "Удаление параметра";
    // The handlers hold references to the window and the platform, so both must outlive the
    // buttons.
    window.cmdAddRegString.onClick = [&window, &platform] { AddValue(window, platform.clock); };
    window.cmdDeleteRegEntry.onClick = [&window, &platform] { DeleteValue(window, platform); };
}

} // namespace script
