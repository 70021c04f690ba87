// tools/rar/Rar5Encoder.cpp: lazy parsing over hash rows, with the distance cache and the repeat symbol
// tried at every position, choices weighed by an estimate of the bits they save; at methods 4 and 5 optimal
// parsing instead: the cheapest path of literals, matches and cache matches through a span of positions,
// priced by the code lengths of the latest tokens, each position keeping the distance cache of its path.
// Ranges that look like x86 code go through the E8 filter first (E8E9 also rewrote bytes after E9 that
// 64-bit programs seldom jump with: 0.35 % larger). The last token gets a block of its own,
// whose codes are all one bit long: some readers look a few bits past the end of a stream.
#include "tools/rar/Rar5Encoder.h"

#include "tools/rar/Rar5Filters.h"
#include "tools/rar/Rar5Format.h"
#include "tools/rar/Rar5Symbols.h"

#include <algorithm>
#include <bit>

namespace rar {

namespace {

// Tokens per block for the lazy parser. FlushBlocks writes a block once more than this many wait.
constexpr std::size_t kBlockTokens = 32768;
// The optimal parser's blocks are shorter: their tables follow the data more closely, which paid 0.8 % on
// programs and texts against 32768 (4096 paid less).
constexpr std::size_t kOptimalBlockTokens = 8192;
// Parsing stops this far before undecided bytes, so that the longest match and its hash fit.
constexpr std::uint32_t kLookahead = symbols::kMaxMatch + 8;
// DecideFilters judges the x86 filter per segment of this many bytes, or of half the dictionary if
// that is smaller.
constexpr std::uint32_t kMaxSegment = 256u << 10;
// The buffer holds twice the dictionary plus this, so a full segment and the look-ahead still fit
// past the second dictionary.
constexpr std::uint32_t kSlack = 2 * kMaxSegment;
// The lazy parser's estimate of a literal's cost; a choice's gain is the literal bits it replaces
// minus its own cost.
constexpr int kLiteralBits = 8;
// When the first match is at least this long, the lazy check at the next position searches only a
// quarter as deep.
constexpr std::uint32_t kGoodLength = 8;
// The optimal parser's span, and how many tokens of a new stream set its first prices.
constexpr std::uint32_t kOptimalSpan = 4096;
// Until this many tokens exist, prices_ is used as first built; after that it is updated from the
// tokens.
constexpr std::size_t kFirstPricedTokens = 4096;
// Marks a node no path has reached yet, so any offer beats it.
constexpr std::uint32_t kUnreached = UINT32_MAX;

// Estimated bits of a new match: 8 for the main symbol, the length's extra bits, 5 for the
// distance symbol, and the distance's extra bits.
int NewMatchCost(std::uint32_t codedLength, std::uint64_t distance) {
    return 8 + static_cast<int>(symbols::LengthSlot(codedLength).extraBits) + 5 +
           static_cast<int>(symbols::DistanceSlot(distance).extraBits);
}

// Estimated bits of a cache match: 8 for the main symbol, 3 for the length symbol, and the
// length's extra bits.
int CacheMatchCost(std::uint32_t length) {
    return 8 + 3 + static_cast<int>(symbols::LengthSlot(length).extraBits);
}

// A repeat is a single main symbol with no length or distance fields.
constexpr int kRepeatCost = 6;

} // namespace

Rar5Encoder::Settings Rar5Encoder::SettingsOf(unsigned method) {
    switch (method) {
    case 1:
        return {4, false, false, 24, 1u << 20, false};
    case 2:
        return {8, true, false, 32, 2u << 20, true};
    case 3:
        return {12, true, false, 48, 32u << 20, true};
    case 4:
        return {8, true, true, 32, 64u << 20, true};
    // Any method other than 1 to 4, 0 included, takes the settings of method 5.
    default:
        return {32, true, true, 64, 64u << 20, true};
    }
}

// Doubles from kMinDictionary until it reaches the file's size or the method's cap. A file three
// times kMinDictionary gets four times it.
std::uint32_t Rar5Encoder::Dictionary(unsigned method, std::uint64_t size) {
    const std::uint32_t most = SettingsOf(method).dictionary;
    auto dictionary = static_cast<std::uint32_t>(format::kMinDictionary);
    while (dictionary < most && dictionary < size)
        dictionary *= 2;
    return dictionary;
}

// The finder's buffer is the smaller of two dictionaries plus slack and the data size plus 8.
// kUnknownSize - 8 keeps that sum from overflowing when the size is unknown. The search depth is
// rounded up to a power of two.
Rar5Encoder::Rar5Encoder(unsigned method, std::uint64_t size, Sink sink, std::uint64_t streamSize)
    : settings_(SettingsOf(method)), sink_(std::move(sink)),
      dictionary_(Dictionary(method, std::min(size, streamSize))),
      finder_(dictionary_,
              static_cast<std::size_t>(
                  std::min<std::uint64_t>(2ull * dictionary_ + kSlack, std::min(size, kUnknownSize - 8) + 8)),
              std::min(size, streamSize), std::bit_ceil(settings_.depth)),
      segment_(std::min(kMaxSegment, dictionary_ / 2)) {
    // One more than a block, because FlushBlocks always holds the last token back.
    tokens_.reserve(kBlockTokens + 1);
    // Nodes reach the span plus the longest match, since a node near the span's end can offer a
    // target up to kMaxMatch further on.
    if (settings_.isOptimal)
        nodes_.resize(kOptimalSpan + symbols::kMaxMatch + 1);
}

common::Status Rar5Encoder::Write(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // A full buffer here means no slide was possible, which only happens when more bytes
        // arrive than the size given.
        const std::size_t room = finder_.capacity() - fill_;
        if (room == 0)
            return common::Status::Error(common::ErrorCode::Failed, "more data than the file's size");
        const std::size_t take = std::min(room, size);
        std::copy_n(data, take, finder_.data() + fill_);
        fill_ += static_cast<std::uint32_t>(take);
        data += take;
        size -= take;
        // Each chunk is processed at once, so the buffer can slide before the next copy.
        common::Status status = Process(false);
        if (!status.ok())
            return status;
    }
    return common::Status::Ok();
}

common::Status Rar5Encoder::Finish() {
    // A final Process parses up to ready_ with no look-ahead held back, then every token is
    // flushed, the last in its own block.
    common::Status status = Process(true);
    if (!status.ok())
        return status;
    return FlushBlocks(true);
}

common::Status Rar5Encoder::Process(bool isFinal) {
    // Filters rewrite bytes in place, so the decision comes before any parsing or hashing reads
    // them.
    DecideFilters(isFinal);
    // Unless final, parsing stops kLookahead short of ready_, so a match or hash never reads bytes
    // whose filter is still undecided.
    const std::uint32_t limit = isFinal ? ready_ : (ready_ > kLookahead ? ready_ - kLookahead : 0);
    if (settings_.isOptimal)
        ParseOptimal(limit);
    else
        Parse(limit);
    if (!isFinal)
        SlideIfFull();
    return FlushBlocks(false);
}

// All buffer offsets drop by one dictionary together; base_ keeps the stream offset of the
// buffer's start, so base_ + offset stays fixed.
void Rar5Encoder::SlideIfFull() {
    // The buffer holds two dictionaries and a slack of more than a segment and the look-ahead, so when it
    // is full the parser has passed the second dictionary.
    if (fill_ == finder_.capacity() && current_ >= 2 * dictionary_) {
        finder_.Slide(dictionary_, fill_ - dictionary_);
        base_ += dictionary_;
        fill_ -= dictionary_;
        ready_ -= dictionary_;
        current_ -= dictionary_;
        inserted_ -= dictionary_;
    }
}

void Rar5Encoder::NextFile(Sink sink) {
    sink_ = std::move(sink);
    SlideIfFull();
    // Filter offsets for the new file count from here, as the decoder counts them from its
    // fileStart_.
    fileStart_ = base_ + fill_;
    // The distance cache is used only once this file has set it, whether a reader keeps it or not.
    newMatches_ = 0;
}

// Only whole segments are judged unless final. ready_ marks how far filter decisions are made, and
// parsing never passes it.
void Rar5Encoder::DecideFilters(bool isFinal) {
    while (ready_ < fill_ && (fill_ - ready_ >= segment_ || isFinal)) {
        const std::uint32_t length = std::min(segment_, fill_ - ready_);
        std::uint8_t* range = finder_.data() + ready_;
        if (settings_.usesX86Filter && length >= 64 && filters::LooksLikeX86(range, length)) {
            // The offset passed is the position within the file, matching filter.start -
            // fileStart_ in the decoder.
            filters::ForwardX86(filters::Type::E8, range, length, base_ + ready_ - fileStart_);
            // Queued with its absolute start, so Emit can place the filter token before the first
            // token that reaches it.
            filters_.push_back({base_ + ready_, length});
        }
        ready_ += length;
    }
}

void Rar5Encoder::InsertRange(std::uint32_t from, std::uint32_t to) {
    // Positions are inserted only up to 3 short of ready_, and inserted_ keeps any position from
    // being inserted twice.
    const std::uint32_t end = std::min(to, ready_ >= 4 ? ready_ - 3 : 0);
    for (std::uint32_t position = std::max(from, inserted_); position < end; ++position)
        finder_.Insert(position);
    inserted_ = std::max(inserted_, end);
}

Rar5Encoder::Choice Rar5Encoder::Choose(std::uint32_t position, unsigned depth) {
    Choice best;
    best.token = Token::Literal(finder_.data()[position]);
    best.length = 1;
    const std::uint32_t available = ready_ - position;
    InsertRange(inserted_, position);
    const MatchFinder::Match found =
        finder_.Longest(position, std::min(available, symbols::kMaxMatch), depth, settings_.nice);
    // A new match must be at least 4 bytes. The coded length is the length minus LengthBonus for
    // its distance, and lengths whose coded form would be too short are skipped.
    if (found.length >= 4) {
        const std::uint32_t bonus = symbols::LengthBonus(found.distance);
        const std::uint32_t length = std::min(found.length, symbols::kMaxCodedLength + bonus);
        if (length >= 2 + bonus && length >= 4 + (bonus > 2 ? 1 : 0)) {
            const int gain =
                kLiteralBits * static_cast<int>(length) - NewMatchCost(length - bonus, found.distance);
            if (gain > best.gain)
                best = {Token::Match(length - bonus, found.distance), length, gain};
        }
    }
    // Only cache entries set by matches of this stream or file are tried: newMatches_ counts new
    // matches, capped at 4.
    const auto safeEntries = static_cast<unsigned>(std::min<std::uint64_t>(newMatches_, 4));
    const std::uint32_t cacheLimit = std::min(available, symbols::kMaxCodedLength);
    for (unsigned entry = 0; entry < safeEntries; ++entry) {
        const std::uint32_t length = finder_.LengthAt(position, cache_[entry], cacheLimit);
        // A repeat copies exactly lastLength_ bytes from cache_[0], so the match there must reach
        // at least that far.
        if (entry == 0 && lastLength_ > 0 && length >= lastLength_) {
            const int gain = kLiteralBits * static_cast<int>(lastLength_) - kRepeatCost;
            if (gain > best.gain)
                best = {Token::Repeat(), lastLength_, gain};
        }
        if (length < 2)
            continue;
        const int gain = kLiteralBits * static_cast<int>(length) - CacheMatchCost(length);
        if (gain > best.gain)
            best = {Token::Cache(entry, length), length, gain};
    }
    return best;
}

void Rar5Encoder::Emit(const Choice& choice) {
    const std::uint64_t start = base_ + current_;
    // A filter starting inside this token's bytes is emitted first, with its start as an offset
    // from the token's start, which the decoder adds to its position.
    while (!filters_.empty() && filters_.front().start < start + choice.length) {
        tokens_.push_back(
            Token::Filter(filters::Type::E8, filters_.front().start - start, filters_.front().length));
        filters_.pop_front();
    }
    tokens_.push_back(choice.token);
    // The cache changes exactly as in the decoder's DecodeSymbol, so both sides agree on every
    // entry.
    switch (choice.token.kind) {
    case Token::Kind::Match:
        std::copy_backward(cache_, cache_ + 3, cache_ + 4);
        cache_[0] = static_cast<std::uint32_t>(choice.token.distance);
        lastLength_ = choice.length;
        ++newMatches_;
        break;
    case Token::Kind::CacheMatch: {
        const std::uint32_t distance = cache_[choice.token.index];
        std::copy_backward(cache_, cache_ + choice.token.index, cache_ + choice.token.index + 1);
        cache_[0] = distance;
        lastLength_ = choice.length;
        break;
    }
    default:
        break;
    }
    current_ += choice.length;
}

void Rar5Encoder::Parse(std::uint32_t limit) {
    while (current_ < limit) {
        const Choice here = hasNext_ ? next_ : Choose(current_, settings_.depth);
        hasNext_ = false;
        // The lazy step applies only to matches shorter than half of nice, and only while the next
        // position is inside the limit.
        if (settings_.isLazy && here.length > 1 && here.length < settings_.nice / 2 && current_ + 1 < limit) {
            // As in deflate: after a good match, a shorter walk looks for a better one.
            const Choice after =
                Choose(current_ + 1, here.length >= kGoodLength ? settings_.depth / 4 : settings_.depth);
            // The shift to the next position must win by more than half a literal (4 bits) to pay
            // for the literal it costs.
            if (after.gain > here.gain + kLiteralBits / 2) {
                Emit(Choice{Token::Literal(finder_.data()[current_]), 1, 0});
                next_ = after;
                hasNext_ = true;
                continue;
            }
        }
        Emit(here);
        // At shallow depths, a long match's inner positions are never hashed: inserted_ jumps to
        // just before the token's end.
        if (settings_.depth <= 4 && here.length > 32)
            inserted_ = std::max(inserted_, current_ - 1);
    }
}

// Offer fills new nodes up to the target as unreached, then keeps the offer if it is cheaper. The
// node copies its path's distance cache and last length, changed by this token, so later offers
// from it use its own cache.
void Rar5Encoder::Offer(std::uint32_t at, std::uint32_t length, const Token& token, int price,
                        std::uint32_t& end) {
    const Node& from = nodes_[at];
    const std::uint32_t target = at + length;
    while (end < target)
        nodes_[++end].price = kUnreached;
    const auto total = from.price + static_cast<std::uint32_t>(price);
    Node& node = nodes_[target];
    if (total >= node.price)
        return;
    node.price = total;
    node.from = at;
    node.length = length;
    node.token = token;
    std::copy_n(from.cache, 4, node.cache);
    node.lastLength = from.lastLength;
    node.cacheEntries = from.cacheEntries;
    if (token.kind == Token::Kind::Match) {
        std::copy_backward(node.cache, node.cache + 3, node.cache + 4);
        node.cache[0] = static_cast<std::uint32_t>(token.distance);
        node.lastLength = length;
        node.cacheEntries = std::min(node.cacheEntries + 1, 4u);
    } else if (token.kind == Token::Kind::CacheMatch) {
        const std::uint32_t distance = node.cache[token.index];
        std::copy_backward(node.cache, node.cache + token.index, node.cache + token.index + 1);
        node.cache[0] = distance;
        node.lastLength = length;
    }
}

// Offers a literal, repeats and cache matches, then new matches. When a cache or new match reaches
// nice, it is returned in taken and the span ends there.
bool Rar5Encoder::Relax(std::uint32_t at, std::uint32_t& end, Choice& taken) {
    const std::uint32_t position = current_ + at;
    const Node node = nodes_[at];
    const std::uint32_t available = ready_ - position;
    if (available > 4)
        finder_.Prefetch(position + 1);
    const std::uint8_t byte = finder_.data()[position];
    Offer(at, 1, Token::Literal(byte), prices_.Literal(byte), end);

    const std::uint32_t cacheLimit = std::min(available, symbols::kMaxCodedLength);
    for (unsigned entry = 0; entry < node.cacheEntries; ++entry) {
        const std::uint32_t length = finder_.LengthAt(position, node.cache[entry], cacheLimit);
        if (entry == 0 && node.lastLength > 0 && length >= node.lastLength)
            Offer(at, node.lastLength, Token::Repeat(), prices_.Repeat(), end);
        if (length >= settings_.nice) {
            taken = {Token::Cache(entry, length), length, 0};
            return true;
        }
        // Every length from the minimum up to the match is offered, since a shorter one can lead
        // to a cheaper path.
        for (std::uint32_t take = symbols::kMinCodedLength; take <= length; ++take)
            Offer(at, take, Token::Cache(entry, take), prices_.Cache(entry, take), end);
    }

    InsertRange(inserted_, position);
    MatchFinder::Match matches[MatchFinder::kMaxRowLength];
    const unsigned count = finder_.Matches(position, std::min(available, symbols::kMaxMatch), settings_.depth,
                                           settings_.nice, matches);
    // Each match offers only lengths above those an earlier match in the list already reached.
    std::uint32_t covered = 1;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t bonus = symbols::LengthBonus(matches[i].distance);
        const std::uint32_t longest = std::min(matches[i].length, symbols::kMaxCodedLength + bonus);
        if (longest >= settings_.nice) {
            taken = {Token::Match(longest - bonus, matches[i].distance), longest, 0};
            return true;
        }
        const int distancePrice = prices_.Distance(matches[i].distance);
        for (std::uint32_t take = std::max(covered + 1, symbols::kMinCodedLength + bonus); take <= longest;
             ++take)
            Offer(at, take, Token::Match(take - bonus, matches[i].distance),
                  prices_.MatchLength(take - bonus) + distancePrice, end);
        covered = std::max(covered, longest);
    }
    return false;
}

// Follows each node's from link back to node 0, then emits forward in stream order; Emit advances
// current_ by each length.
void Rar5Encoder::EmitPathTo(std::uint32_t at) {
    std::vector<std::uint32_t> path;
    for (; at > 0; at = nodes_[at].from)
        path.push_back(at);
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        Emit(Choice{nodes_[*step].token, nodes_[*step].length, 0});
}

void Rar5Encoder::ParseOptimal(std::uint32_t limit) {
    while (current_ < limit) {
        if (!isPriced_ && tokens_.size() >= kFirstPricedTokens) {
            prices_.Update(tokens_.data(), tokens_.size());
            isPriced_ = true;
        }
        Node& start = nodes_[0];
        start.price = 0;
        std::copy_n(cache_, 4, start.cache);
        start.lastLength = lastLength_;
        // A node may use only as many cache entries as new matches have set them, as in Choose.
        start.cacheEntries = static_cast<std::uint32_t>(std::min<std::uint64_t>(newMatches_, 4));
        const std::uint32_t span = std::min(kOptimalSpan, limit - current_);
        std::uint32_t end = 0;
        std::uint32_t at = 0;
        Choice taken;
        bool isTaken = false;
        for (; at < span && !isTaken; ++at)
            isTaken = Relax(at, end, taken);
        // The loop increments at after Relax returned true, so --at gives the node where the taken
        // match starts: the path to it is emitted, then the match.
        if (isTaken)
            --at;
        EmitPathTo(at);
        if (isTaken)
            Emit(taken);
    }
}

common::Status Rar5Encoder::FlushBlocks(bool isFinal) {
    // The last token waits, so that it can go into a block of its own.
    const std::size_t blockTokens = settings_.isOptimal ? kOptimalBlockTokens : kBlockTokens;
    // Blocks are written while more than a block waits. At the end, everything but the last token
    // goes out first.
    while (tokens_.size() > blockTokens || (isFinal && tokens_.size() > 1)) {
        const std::size_t count = std::min(blockTokens, tokens_.size() - 1);
        const std::vector<std::uint8_t> block = EncodeBlock(tokens_.data(), count, false);
        if (settings_.isOptimal) {
            // Prices follow the tokens just coded, so later parsing is priced by the newest code
            // lengths.
            prices_.Update(tokens_.data(), count);
            isPriced_ = true;
        }
        common::Status status = sink_(block.data(), block.size());
        if (!status.ok())
            return status;
        tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (!isFinal)
        return common::Status::Ok();
    // The last token goes out alone, flagged as the last block.
    const std::vector<std::uint8_t> block = EncodeBlock(tokens_.data(), tokens_.size(), true);
    tokens_.clear();
    return sink_(block.data(), block.size());
}

} // namespace rar
