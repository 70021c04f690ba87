// updater/ProgramVersion.cpp: a walk from the PE headers through the resource directory to the version
// resource; every offset is checked against the bytes before it is used.
#include "updater/ProgramVersion.h"

namespace updater {

namespace {

// The resource type id of version resources, matched against the id entries of the root resource
// directory.
constexpr std::uint32_t kVersionResourceType = 16; // RT_VERSION
// The signature that opens a VS_FIXEDFILEINFO; a record without it is taken as no version.
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
// The high bit of a resource directory entry: in the name field it marks a named entry, in the
// offset field an offset to a further directory rather than to a data entry.
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000;
constexpr std::u16string_view kVersionKey = u"VS_VERSION_INFO";

class Bytes {
  public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> U16(std::uint64_t at) const { return Little(at, 2); }
    std::optional<std::uint32_t> U32(std::uint64_t at) const { return Little(at, 4); }

  private:
    // Written as `size <= bytes_.size() - at` after `at <= bytes_.size()` so that no `at + size`
    // is formed, which could wrap for a huge `at`; a zero-size read at the very end passes.
    bool Has(std::uint64_t at, std::uint64_t size) const {
        return at <= bytes_.size() && size <= bytes_.size() - at;
    }

    // Reads `size` bytes little-endian by walking from the highest byte down, e.g. bytes 4D 5A at
    // `at` give 0x5A4D; any read past the end gives none instead of a partial value.
    std::optional<std::uint32_t> Little(std::uint64_t at, int size) const {
        if (!Has(at, static_cast<std::uint64_t>(size)))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at) + i]);
        return value;
    }

    std::string_view bytes_;
};

/// The sections of a PE file, to turn the addresses of the loaded image into file offsets.
class Image {
  public:
    explicit Image(const Bytes& bytes) : bytes_(bytes) {}

    /// Reads the headers; the resource directory's address, or none.
    std::optional<std::uint32_t> ResourceAddress() {
        if (bytes_.U16(0) != 0x5A4D) // "MZ"
            return std::nullopt;
        const std::optional<std::uint32_t> pe = bytes_.U32(0x3C);
        if (!pe || bytes_.U32(*pe) != 0x00004550) // "PE\0\0"
            return std::nullopt;
        const std::uint64_t coff = *pe + 4ull;
        const auto sectionCount = bytes_.U16(coff + 2);
        const auto optionalSize = bytes_.U16(coff + 16);
        const std::uint64_t optional = coff + 20;
        const auto magic = bytes_.U16(optional);
        // 0x10B and 0x20B are the optional header magics of PE32 and PE32+; any other value ends
        // the walk.
        if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B))
            return std::nullopt;
        // The data directories follow the fixed fields of the optional header, 96 bytes in PE32
        // and 112 in PE32+; the count of directories is the four bytes just before them.
        const std::uint64_t directories = optional + (*magic == 0x10B ? 96 : 112);
        const auto directoryCount = bytes_.U32(directories - 4);
        // The resource table is the third data directory, so fewer than three means none.
        if (!directoryCount || *directoryCount < 3)
            return std::nullopt;
        sections_ = optional + *optionalSize;
        sectionCount_ = *sectionCount;
        // Each data directory is 8 bytes (address, size), so index 2 is at +16; a zero address
        // means the image has no resources.
        const auto address = bytes_.U32(directories + 2 * 8);
        return address && *address != 0 ? address : std::nullopt;
    }

    // Maps an address of the loaded image to a file offset through the first section whose raw
    // extent holds it; an unreadable section header ends the search with none.
    std::optional<std::uint64_t> Offset(std::uint64_t address) const {
        for (std::uint32_t i = 0; i < sectionCount_; ++i) {
            const std::uint64_t section = sections_ + i * 40ull;
            const auto virtualSize = bytes_.U32(section + 8);
            const auto virtualAddress = bytes_.U32(section + 12);
            const auto rawSize = bytes_.U32(section + 16);
            const auto rawOffset = bytes_.U32(section + 20);
            if (!virtualSize || !virtualAddress || !rawSize || !rawOffset)
                return std::nullopt;
            const std::uint64_t size = *rawSize;
            if (address >= *virtualAddress && address - *virtualAddress < size)
                return *rawOffset + (address - *virtualAddress);
        }
        return std::nullopt;
    }

  private:
    const Bytes& bytes_;
    std::uint64_t sections_ = 0;
    std::uint32_t sectionCount_ = 0;
};

/// The entry of a resource directory with this id (the first entry when `id` is none): its offset field.
std::optional<std::uint32_t> DirectoryEntry(const Bytes& bytes, std::uint64_t directory,
                                            std::optional<std::uint32_t> id) {
    // A resource directory header is 16 bytes, with the counts of named and id entries at +12 and
    // +14; the 8-byte entries follow, named ones first.
    const auto named = bytes.U16(directory + 12);
    const auto ids = bytes.U16(directory + 14);
    if (!named || !ids)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *named + *ids; ++i) {
        const std::uint64_t entry = directory + 16 + i * 8ull;
        const auto name = bytes.U32(entry);
        const auto offset = bytes.U32(entry + 4);
        if (!name || !offset)
            return std::nullopt;
        // Only an id entry (high bit clear) can match a wanted id; with no id, the first entry of
        // any kind is taken.
        if (!id || ((*name & kSubdirectoryFlag) == 0 && *name == *id))
            return offset;
    }
    return std::nullopt;
}

/// Type, name and language: three levels down to the version resource's data entry; its file offset.
std::optional<std::uint64_t> VersionResource(const Bytes& bytes, const Image& image, std::uint64_t root) {
    std::uint64_t directory = root;
    std::optional<std::uint32_t> wanted = kVersionResourceType;
    // Levels 0 and 1 (type, name) must point to subdirectories and level 2 (language) to a data
    // entry; every offset is relative to the resource root, not to the current directory.
    for (int level = 0; level < 3; ++level) {
        const auto offset = DirectoryEntry(bytes, directory, wanted);
        const bool isSubdirectory = offset && (*offset & kSubdirectoryFlag) != 0;
        if (!offset || isSubdirectory != (level < 2))
            return std::nullopt;
        directory = root + (*offset & ~kSubdirectoryFlag);
        // Only the type is chosen; the first name and the first language under it are taken.
        wanted.reset();
    }
    // The first field of a data entry is the address of the resource bytes in the loaded image,
    // which Offset turns into a file offset.
    const auto dataAddress = bytes.U32(directory);
    return dataAddress ? image.Offset(*dataAddress) : std::nullopt;
}

std::optional<FileVersion> FixedFileVersion(const Bytes& bytes, std::uint64_t info) {
    const auto valueLength = bytes.U16(info + 2);
    // 52 is the size of a VS_FIXEDFILEINFO; a shorter value cannot hold the version fields.
    if (!valueLength || *valueLength < 52)
        return std::nullopt;
    // The key sits after the three 16-bit fields at +6 and must match including its terminating
    // zero.
    for (std::size_t i = 0; i <= kVersionKey.size(); ++i) {
        const char16_t expected = i < kVersionKey.size() ? kVersionKey[i] : u'\0';
        if (bytes.U16(info + 6 + 2 * i) != static_cast<std::uint32_t>(expected))
            return std::nullopt;
    }
    // The fixed record starts on the next 4-byte boundary after the key: at info 0x1000 the 16
    // UTF-16 units end at 0x1026, rounded up to 0x1028.
    const std::uint64_t fixed = (info + 6 + 2 * (kVersionKey.size() + 1) + 3) & ~3ull;
    const auto signature = bytes.U32(fixed);
    const auto high = bytes.U32(fixed + 8);
    const auto low = bytes.U32(fixed + 12);
    if (signature != kFixedInfoSignature || !high || !low)
        return std::nullopt;
    // The high and low 32-bit words each hold two 16-bit parts, most significant first.
    return FileVersion{{static_cast<std::uint16_t>(*high >> 16), static_cast<std::uint16_t>(*high),
                        static_cast<std::uint16_t>(*low >> 16), static_cast<std::uint16_t>(*low)}};
}

} // namespace

// Every stage yields none on the first unreadable or inconsistent field, so the answer is either a
// complete version or none.
std::optional<FileVersion> ReadFileVersion(std::string_view programBytes) {
    const Bytes bytes(programBytes);
    Image image(bytes);
    const std::optional<std::uint32_t> resources = image.ResourceAddress();
    const std::optional<std::uint64_t> root = resources ? image.Offset(*resources) : std::nullopt;
    const std::optional<std::uint64_t> info = root ? VersionResource(bytes, image, *root) : std::nullopt;
    return info ? FixedFileVersion(bytes, *info) : std::nullopt;
}

bool IsRollback(const std::optional<FileVersion>& update, const std::optional<FileVersion>& installed) {
    return installed && (!update || *update < *installed);
}

} // namespace updater
