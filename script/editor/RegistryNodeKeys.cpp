// script/editor/RegistryNodeKeys.cpp: node kinds by key prefix, and the drawing of unique node keys.
#include "script/editor/RegistryNodeKeys.h"

namespace script {

namespace {

bool HasNumberAfter(std::string_view nodeKey, std::string_view prefix) {
    // A key that is exactly the prefix, with nothing after it, fails this test, so such a key is
    // not of that kind.
    if (!nodeKey.starts_with(prefix) || nodeKey.size() == prefix.size())
        return false;
    // Every character after the prefix must be a decimal digit. No sign or space is accepted, and
    // the size of the number is not checked.
    return nodeKey.substr(prefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

std::string NodeKey(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

} // namespace

RegistryNodeKind RegistryNodeKindOf(std::string_view nodeKey) {
    // The root is matched exactly. The three prefixes differ from their fifth character on, so at
    // most one prefix test can succeed.
    if (nodeKey == kRegistryRootKey)
        return RegistryNodeKind::Root;
    if (HasNumberAfter(nodeKey, kRegistryKeyNodePrefix))
        return RegistryNodeKind::Key;
    if (HasNumberAfter(nodeKey, kRegistryParameterNodePrefix))
        return RegistryNodeKind::Parameter;
    if (HasNumberAfter(nodeKey, kRegistryValueNodePrefix))
        return RegistryNodeKind::Value;
    return RegistryNodeKind::Other;
}

RegistryNodeKeys DrawRegistryNodeKeys(const std::function<int()>& draw,
                                      const std::function<bool(std::string_view)>& isTaken) {
    RegistryNodeKeys keys;
    const auto drawKey = [&] { keys.key = NodeKey(kRegistryKeyNodePrefix, draw()); };
    const auto drawParameter = [&] { keys.parameter = NodeKey(kRegistryParameterNodePrefix, draw()); };
    const auto drawValue = [&] { keys.value = NodeKey(kRegistryValueNodePrefix, draw()); };
    // The first three numbers from draw go to the key, parameter and value candidates, in that
    // order.
    drawKey();
    drawParameter();
    drawValue();
    // A taken candidate redraws itself and every candidate drawn after it. For example, with draws
    // 5, 9, 5, 12, 40, a taken "param9" gives the parameter 12 and the value 40. The loop returns
    // only when no candidate is taken. The candidates never collide with each other, because their
    // prefixes differ.
    for (;;) {
        if (isTaken(keys.key)) {
            drawKey();
            drawParameter();
            drawValue();
        } else if (isTaken(keys.parameter)) {
            drawParameter();
            drawValue();
        } else if (isTaken(keys.value)) {
            drawValue();
        } else {
            return keys;
        }
    }
}

} // namespace script
