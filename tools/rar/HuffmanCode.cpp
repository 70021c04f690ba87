// tools/rar/HuffmanCode.cpp: Huffman lengths by repeated merging of the two rarest nodes; when a length
// goes past the limit, the counts are flattened and the tree built again, which costs little in ratio.
#include "tools/rar/HuffmanCode.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace rar::huffman {

// Unlimited Huffman lengths: leaves are the symbol indices and each merge appends an internal node
// after them, so a parent's index is always higher than its children's. Counts {5, 1, 1} merge the
// two 1s into node 3, then node 3 and symbol 0 into root 4, giving lengths {1, 2, 2}.
static std::vector<std::uint8_t> TreeLengths(const std::vector<std::uint32_t>& counts) {
    using Node = std::pair<std::uint64_t, std::size_t>; // weight, node
    // Min-heap on weight, then on node index; 64-bit weights keep sums of many 32-bit counts from
    // wrapping.
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    std::vector<std::size_t> parent;
    for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
        if (counts[symbol] > 0)
            queue.emplace(counts[symbol], symbol);
    }
    parent.assign(counts.size(), 0);
    std::vector<std::uint8_t> lengths(counts.size(), 0);
    // With no or one used symbol there is nothing to merge, and every length stays 0.
    if (queue.size() < 2)
        return lengths;
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        const std::size_t merged = parent.size();
        parent.push_back(0);
        parent[a.second] = merged;
        parent[b.second] = merged;
        queue.emplace(a.first + b.first, merged);
    }
    const std::size_t root = queue.top().second;
    std::vector<std::uint32_t> depth(parent.size(), 0);
    // Going down from the highest index meets each parent before its children, so one pass fills
    // every depth.
    for (std::size_t node = parent.size(); node-- > counts.size();)
        depth[node] = node == root ? 0 : depth[parent[node]] + 1;
    for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
        if (counts[symbol] > 0)
            lengths[symbol] =
                static_cast<std::uint8_t>(std::min<std::uint32_t>(depth[parent[symbol]] + 1, 255));
    }
    return lengths;
}

std::vector<std::uint8_t> BuildLengths(const std::vector<std::uint32_t>& counts) {
    const auto used = std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; });
    // The tree would give a lone symbol length 0, so it and a partner (symbol 0, or symbol 1 when
    // the lone one is 0) both get length 1.
    if (used == 1) {
        std::vector<std::uint8_t> lengths(counts.size(), 0);
        const auto only = static_cast<std::size_t>(
            std::find_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; }) -
            counts.begin());
        lengths[only] = 1;
        if (counts.size() > 1)
            lengths[only == 0 ? 1 : 0] = 1;
        return lengths;
    }
    std::vector<std::uint32_t> scaled = counts;
    for (;;) {
        std::vector<std::uint8_t> lengths = TreeLengths(scaled);
        if (*std::max_element(lengths.begin(), lengths.end()) <= kMaxLength)
            return lengths;
        // Halving with the low bit kept narrows the gaps between counts while every used symbol
        // stays used; at worst all counts become 1 and the tree is balanced. Counts 1 and 1000
        // become 1 and 501.
        for (std::uint32_t& count : scaled) {
            if (count > 0)
                count = (count >> 1) | 1;
        }
    }
}

// Within a length, symbols in increasing order take consecutive values, and each length starts
// where the previous one ended, doubled. Lengths {1, 2, 2} give the codes 0, 10 and 11.
std::vector<std::uint16_t> Codes(const std::vector<std::uint8_t>& lengths) {
    std::uint32_t countOf[kMaxLength + 1] = {};
    for (std::uint8_t length : lengths)
        ++countOf[length];
    // Length-0 symbols were counted above but take no code space.
    countOf[0] = 0;
    std::uint32_t next[kMaxLength + 1] = {};
    std::uint32_t code = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        next[length] = code;
        code = (code + countOf[length]) << 1;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] > 0)
            codes[symbol] = static_cast<std::uint16_t>(next[lengths[symbol]]++);
    }
    return codes;
}

bool Decoder::Build(const std::uint8_t* lengths, std::size_t count) {
    std::uint32_t countOf[kMaxLength + 1] = {};
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] > kMaxLength)
            return false;
        ++countOf[lengths[symbol]];
    }
    countOf[0] = 0;
    std::uint32_t code = 0;
    std::uint16_t offset = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        // first_ and limit_ bound each length's codes left-justified to 15 bits, so a 15-bit peek
        // compares with them directly, and limit_[n] equals first_[n + 1]. For lengths {1, 2, 2},
        // length 1 spans 0 to 16384 and length 2 spans 16384 to 32768.
        first_[length] = code << (kMaxLength - length);
        offset_[length] = offset;
        code += countOf[length];
        // More codes of this length than its bits can hold: over-subscribed.
        if (code > (1u << length))
            return false;
        limit_[length] = code << (kMaxLength - length);
        offset = static_cast<std::uint16_t>(offset + countOf[length]);
        code <<= 1;
    }
    symbols_.assign(offset, 0);
    std::uint16_t filled[kMaxLength + 1] = {};
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        const unsigned length = lengths[symbol];
        if (length > 0)
            symbols_[offset_[length] + filled[length]++] = static_cast<std::uint16_t>(symbol);
    }
    std::fill(quick_.begin(), quick_.end(), 0);
    // Each code of up to kQuickBits bits fills all 2^(kQuickBits - length) entries whose top bits
    // it prefixes; an entry is never 0, as its length is at least 1.
    for (unsigned length = 1; length <= kQuickBits; ++length) {
        for (std::uint32_t index = 0; index < countOf[length]; ++index) {
            const std::uint32_t start =
                (first_[length] >> (kMaxLength - kQuickBits)) + (index << (kQuickBits - length));
            const std::uint16_t symbol = symbols_[offset_[length] + index];
            std::fill_n(quick_.begin() + start, std::size_t{1} << (kQuickBits - length),
                        static_cast<std::uint16_t>((length << 12) | symbol));
        }
    }
    return true;
}

int Decoder::DecodeSlow(BitReader& bits, std::uint32_t peek) const {
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        // The ranges rise with length, so the first limit above peek gives the code's length. A
        // peek at or past limit_[15], as in an incomplete code, matches nothing.
        if (peek < limit_[length]) {
            bits.Skip(length);
            return symbols_[offset_[length] + ((peek - first_[length]) >> (kMaxLength - length))];
        }
    }
    return -1;
}

} // namespace rar::huffman
