// script/editor/RegistryNodeKeys.h: the node keys of the registry tree. Each kind of node has its own key
// prefix followed by a random number from 0 to 65535, and every key is unique in the tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace script {

inline constexpr std::string_view kRegistryRootKey = "vba";
inline constexpr std::string_view kRegistryRootText = "Конечный компьютер";
// Each prefix holds two backslash characters.
inline constexpr std::string_view kRegistryKeyNodePrefix = "root2_1\\\\key";
inline constexpr std::string_view kRegistryParameterNodePrefix = "root3_2\\\\param";
inline constexpr std::string_view kRegistryValueNodePrefix = "root4_3\\\\value";

enum class RegistryNodeKind { Root, Key, Parameter, Value, Other };

/// The kind of a node, told by its key.
RegistryNodeKind RegistryNodeKindOf(std::string_view nodeKey);

/// Keys for a new key node, parameter node and value node.
struct RegistryNodeKeys {
    std::string key;
    std::string parameter;
    std::string value;
};

/// Draws the three candidates from `draw` (a number from 0 to 65535) in the order key, parameter, value,
/// then checks them against the tree until none is taken: a taken key-node candidate draws all three
/// again, a taken parameter candidate the parameter and value numbers, a taken value candidate the value
/// number. `isTaken` tells whether some node of the tree has a key.
RegistryNodeKeys DrawRegistryNodeKeys(const std::function<int()>& draw,
                                      const std::function<bool(std::string_view)>& isTaken);

} // namespace script
